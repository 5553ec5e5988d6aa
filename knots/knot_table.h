// The built-in knot table: one row per prime knot, filled once at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/checked_array.h"

namespace plicorama {

struct TKnotEntry {
  std::string Name;     // "3_1"
  std::string AltName;  // "3a_1"; stored, not read
  std::string Braid;    // braid word the surfaces are built from
  std::string DTCode;   // "[4;6;2]"
  int32_t Index = 0;    // row number + 1; stored, not read
  int32_t AltIndex = 0; // never filled
  int32_t Crossings = 0;
  int32_t Genus = 0;
};

// Rows 1..KnotCount of KnotTable are in use.
extern FixedArray<TKnotEntry, 1, 300> KnotTable;
extern int32_t KnotCount;

// The items of the knot-table list that the main window shows, item i for row
// i + 1, and the selected item (-1 none).
struct TKnotTableList {
  std::vector<std::string> Items;
  int32_t ItemIndex = -1;
};
extern TKnotTableList KnotTableList;

// Appends one row and its list item "Name, genus G (Braid)". Throws
// BoundsError for a 301st row (after KnotCount has become 301).
void AddKnot(const std::string& Name, int32_t Index, const std::string& AltName, const std::string& DTCode,
             int32_t Crossings, int32_t Genus, const std::string& Braid);

// Sets KnotCount to 0, appends the 249 built-in rows and selects the second
// list item (4_1). Called once; the list items are not cleared first.
void FillKnotTable();

}  // namespace plicorama
