/*
 * Tests a writer that collects its output in a temporary file and puts it in the target's place
 * only on Commit, so readers see the old content or the complete new one. Each file test works in
 * its own folder and counts the entries there to detect leftovers. The last test covers number
 * formatting under a changed locale.
 */
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"

namespace plicorama {
namespace {

namespace fs = std::filesystem;

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test runs going on at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("plicorama_text_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string Read(const fs::path& p) {
    // Binary mode keeps the line ends as stored, so the CR LF comparison holds on platforms that
    // translate text.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  size_t FilesInDir() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  fs::path dir_;
};

TEST_F(TextFileTest, LinesEndWithCrLfAndTheTargetAppearsOnCommit) {
  // The inner scope destroys the writer before the folder is counted, so its cleanup is part of
  // what is checked.
  const fs::path target = dir_ / "out.txt";
  {
    TextFileWriter w(target.string());
    w.WriteLine("v 1");
    w.Write("f ");
    w.WriteLine("2");
    EXPECT_FALSE(fs::exists(target)) << "target must not appear before the commit";
    w.Commit();
  }
  EXPECT_EQ(Read(target), "v 1\r\nf 2\r\n");
  EXPECT_EQ(FilesInDir(), 1u) << "no temporary file may be left behind";
}

TEST_F(TextFileTest, AnAbandonedWriteLeavesTheOldFileUntouched) {
  const fs::path target = dir_ / "keep.txt";
  std::ofstream(target) << "good";
  {
    TextFileWriter w(target.string());
    w.WriteLine("half written");
    // no Commit: as when an error ends the export midway
  }
  EXPECT_EQ(Read(target), "good");
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST_F(TextFileTest, AFolderThatDoesNotExistGivesAnIOError) {
  EXPECT_THROW(TextFileWriter((dir_ / "missing" / "x.txt").string()), IOError);
}

TEST_F(TextFileTest, AFailedReplaceRaisesAnIOErrorAndRemovesTheTemporaryFile) {
  // A folder in the target's place makes the final rename fail.
  const fs::path target = dir_ / "taken";
  fs::create_directories(target / "inside");
  TextFileWriter w(target.string());
  w.WriteLine("data");
  EXPECT_THROW(w.Commit(), IOError);
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  // The writer is still alive here, so the failed Commit itself must have removed the temporary
  // file, not the destructor. The one entry left is the folder in the target's place.
  EXPECT_EQ(FilesInDir(), 1u);
}

TEST(FormatFixed, UsesAPointWhateverTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string it returned.
  const std::string saved = old ? old : "C";
  const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(FormatFixed(0.5, 10, 7), " 0.5000000");
  // The width is a minimum: this text has 11 characters and is not cut to 10, while 0.5 above has
  // 9 and gets one leading space.
  EXPECT_EQ(FormatFixed(-12.25, 10, 7), "-12.2500000");
  EXPECT_EQ(FormatFixed(3.0, 4, 1), " 3.0");
  EXPECT_EQ(FormatInt(42, 5), "   42");
  // The locale is shared by the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!german) GTEST_LOG_(INFO) << "no German locale installed; formatted in the C locale only";
}

}  // namespace
}  // namespace plicorama
