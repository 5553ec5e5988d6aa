/*
 * Checks the report that DumpKnotTableHoles writes for the global knot table: a verdict line for
 * each row, its hole records and the closing counts, and which file is on disk after a second or a
 * failed run. The fixture refills the table and makes a scratch directory before each test; the
 * tests write a report there, read it back as bytes and compare it with the table or with the
 * older text.
 */
#include "knots/hole_selftest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "knots/knot_table.h"
#include "platform/errors.h"
#include "tests/support/file_size_limit.h"

namespace plicorama {
namespace {

namespace fs = std::filesystem;

class HoleSelfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("hole_selftest_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    KnotTableList = TKnotTableList{};
    FillKnotTable();
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Read(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> Lines(const fs::path& p) const {
    std::vector<std::string> lines;
    std::string text = Read(p);
    size_t start = 0;
    // Text after the last CR LF is not returned as a line; it leaves start short of the end and
    // fails the check below.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
  }
  fs::path dir_;
};

TEST_F(HoleSelfTest, TheReportGivesEveryRowItsVerdictAndRecords) {
  const fs::path report = dir_ / "aaa.txt";
  DumpKnotTableHoles(report.string());
  const auto lines = Lines(report);
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "KNOT 3_1 Genus 1 OK nhole = 2");
  EXPECT_EQ(lines[1], "H0 2: 1 2");
  EXPECT_EQ(lines[2], "H1 2: 0 2");
  EXPECT_EQ(lines[3], "H2 2: 1 0");
  EXPECT_EQ(lines[4].rfind("KNOT 4_1 Genus 1 ", 0), 0u);

  // One KNOT line per row, followed by its NHoles + 1 records; the counts
  // at the end add up to the rows.
  int rows = 0, ok = 0, wrong = 0;
  for (size_t i = 0; i + 1 < lines.size();) {
    const std::string& head = lines[i];
    ASSERT_EQ(head.rfind("KNOT " + KnotTable[rows + 1].Name + " Genus ", 0), 0u) << head;
    const bool right = head.find(" OK nhole = ") != std::string::npos;
    ASSERT_TRUE(right || head.find(" WRONG nhole = ") != std::string::npos) << head;
    (right ? ok : wrong) += 1;
    const int nHoles = std::stoi(head.substr(head.rfind(' ') + 1));
    // A verdict is right when the holes are twice the genus, as for 3_1 with genus 1 and 2 holes.
    EXPECT_EQ(right, nHoles == 2 * KnotTable[rows + 1].Genus) << head;
    for (int k = 0; k <= nHoles; ++k)
      ASSERT_EQ(lines[i + 1 + k].rfind("H" + std::to_string(k) + " ", 0), 0u) << head;
    // Head line plus nHoles + 1 records: with 2 holes the next KNOT line is 4 further on.
    i += static_cast<size_t>(nHoles) + 2;
    ++rows;
  }
  EXPECT_EQ(rows, KnotCount);
  EXPECT_EQ(lines.back(), "OK = " + std::to_string(ok) + "; WRONG = " + std::to_string(wrong));
  EXPECT_EQ(ok + wrong, 249);
}

TEST_F(HoleSelfTest, ASecondRunOverwritesTheReport) {
  const fs::path report = dir_ / "aaa.txt";
  std::ofstream(report) << "an older report";
  DumpKnotTableHoles(report.string());
  const std::string first = Read(report);
  EXPECT_EQ(first.rfind("KNOT 3_1 ", 0), 0u);
  DumpKnotTableHoles(report.string());
  EXPECT_EQ(Read(report), first);
}

TEST_F(HoleSelfTest, AFailedWriteKeepsTheOldReport) {
  const fs::path report = dir_ / "aaa.txt";
  std::ofstream(report) << "the last good report";
  {
    // The trefoil's four lines alone take 31 + 3 * 11 = 64 bytes, so the whole report cannot fit.
    // The limit ends with this block, before the files are looked at.
    const testing::TFileSizeLimit limit(64);
    EXPECT_THROW(DumpKnotTableHoles(report.string()), IOError);
  }
  EXPECT_EQ(Read(report), "the last good report");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1) << "no temporary file left behind";
  EXPECT_THROW(DumpKnotTableHoles((dir_ / "missing" / "aaa.txt").string()), IOError);
}

}  // namespace
}  // namespace plicorama
