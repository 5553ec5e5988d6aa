// The self-test of the hole tables: every knot-table row's DT code turned
// into a hole table, its hole count checked against the row's genus.
#pragma once

#include <string>

namespace plicorama {

// Writes the report to ReportPath (CR LF lines) through the safe text
// writer: per row "KNOT name Genus g OK|WRONG nhole = n" and the lines
// "Hk count: neighbours..." of records 0..n, then "OK = a; WRONG = b". A row
// is OK when its table has 2 x genus holes; a row whose disk search hit the
// swap limit is written as the conversion left it. Throws IOError when the
// report cannot be written and the error of a failed conversion; either way
// an earlier report at ReportPath stays as it was.
void DumpKnotTableHoles(const std::string& ReportPath);

}  // namespace plicorama
