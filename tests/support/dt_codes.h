// DT codes for the tests of the DT conversion: the knot table's and made ones.
#pragma once

#include <string>
#include <vector>

#include "knots/knot_table.h"

namespace plicorama::testing {

// Rows 1..KnotCount of the built-in table, filling it afresh.
inline std::vector<TKnotEntry> TableRows() {
  KnotTableList = TKnotTableList{};
  FillKnotTable();
  std::vector<TKnotEntry> rows;
  for (int r = 1; r <= KnotCount; ++r) rows.push_back(KnotTable[r]);
  return rows;
}

// The code of the standard diagram of the torus knot T(2, K), K odd: odd
// label 2i - 1 meets even label 2i - 1 + K (mod 2K).
inline std::string TorusKnotDTCode(int K) {
  std::string code = "[";
  for (int i = 1; i <= K; ++i) {
    const int even = (2 * i - 1 + K - 1) % (2 * K) + 1;
    code += (i > 1 ? ";" : "") + std::to_string(even);
  }
  return code + "]";
}

}  // namespace plicorama::testing
