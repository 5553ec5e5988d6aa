/*
 * Runs each row of the knot table through the DT conversion, with disks cut to three sides, and
 * compares the hole count with the genus. The table has to be filled beforehand, since KnotCount
 * sets how many rows are read.
 */
#include "knots/hole_selftest.h"

#include "knots/dt_holes.h"
#include "knots/knot_table.h"
#include "platform/text_file.h"

namespace plicorama {

void DumpKnotTableHoles(const std::string& ReportPath) {
  TextFileWriter report(ReportPath);
  int32_t ok = 0, wrong = 0;
  for (int32_t r = 1; r <= KnotCount; ++r) {
    const TKnotEntry& knot = KnotTable[r];
    THoleTable table;
    int32_t nHoles = 0;
    DTCodeToHoles(knot.DTCode, table, nHoles, true);
    // A genus 2 knot needs 4 holes; the product is widened so that it cannot overflow.
    const bool right = 2 * static_cast<int64_t>(knot.Genus) == nHoles;
    (right ? ok : wrong) += 1;
    report.WriteLine("KNOT " + knot.Name + " Genus " + std::to_string(knot.Genus) + (right ? " OK" : " WRONG") +
                     " nhole = " + std::to_string(nHoles));
    for (int32_t k = 0; k <= nHoles; ++k) {
      const THoleRec& hole = table[k];
      std::string line = "H" + std::to_string(k) + " " + std::to_string(hole.NNeighbors) + ":";
      for (int32_t e = 1; e <= hole.NNeighbors; ++e) line += " " + std::to_string(hole.Neighbors[e]);
      report.WriteLine(line);
    }
  }
  report.WriteLine("OK = " + std::to_string(ok) + "; WRONG = " + std::to_string(wrong));
  report.Commit();
}

}  // namespace plicorama
