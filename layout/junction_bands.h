// The skeleton of the grid layouts, read off the finished cell grid: a
// junction disk at every grid vertex where exactly three regions meet, and a
// band along every border between a hole and a neighbouring region, from the
// junction where the border begins to the one where it ends.
#pragma once

#include <array>
#include <cstdint>

#include "layout/flat_grid.h"

namespace plicorama {

// One junction: the vertex at the lower-right corner of cell (Row, Col) and
// its three regions counterclockwise.
struct TJunction {
  int32_t Row = 0;
  int32_t Col = 0;
  std::array<int32_t, 3> Regions{};
};

// What the junction layout found. Junction k belongs to disk k.
struct TJunctionLayout {
  DynArray<TJunction> Junctions;
  int32_t MissingBorders = 0;  // borders whose start or end junction is not in the grid
};

// Junction disks, then border bands, of St.Surface (whose NDisks and NBands
// the caller has set to 0). The disk array holds 8 NCross disks counting
// index 0: one junction more throws BoundsError, as does a 51st attachment.
TJunctionLayout BuildJunctionDisksAndBands(TFlatGridState& St);

// The junction of L whose regions read A, B, C counterclockwise; 0 if none.
int32_t FindJunction(const TJunctionLayout& L, int32_t NDisks, int32_t A, int32_t B, int32_t C);

// The slot of junction K's disk that faces the border between regions X and
// Y (X before Y counterclockwise round the vertex): 0 down, 6 right, 4 up,
// else 2 (left).
int32_t JunctionSlot(const TFlatGridState& St, const TJunction& K, int32_t X, int32_t Y);

}  // namespace plicorama
