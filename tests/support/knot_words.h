// The knot words that the sweeps over every knot build: the knot buttons'
// words and the braid words of the built-in table.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "knots/knot_table.h"

namespace plicorama::testing {

// The eighteen knot buttons' words, "Unknot" (the empty text) first.
inline std::vector<std::string> KnotButtonWords() {
  return {"",       "AAA",    "AbAb",   "AAABaB", "AAAAA",  "AAAAAAA", "AABacBc", "AAAbAb", "AAbAbb",
          "Aa",     "AA",     "AbAbb",  "AAAA",   "AAAAAA", "AbAbAb",  "A2A2A2",  "AA3A5",  "Aa3A5"};
}

// The braid words of table rows 1..KnotCount, filling the table afresh.
inline std::vector<std::string> TableKnotWords() {
  KnotTableList = TKnotTableList{};
  FillKnotTable();
  std::vector<std::string> words;
  for (int row = 1; row <= KnotCount; ++row) words.push_back(KnotTable[row].Braid);
  return words;
}

// The button words followed by the table's.
inline std::vector<std::string> ButtonAndTableWords() {
  std::vector<std::string> words = KnotButtonWords();
  for (std::string& w : TableKnotWords()) words.push_back(std::move(w));
  return words;
}

}  // namespace plicorama::testing
