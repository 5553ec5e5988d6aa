// The hole records of a knot diagram's regions: made from a closed braid by
// the layouts or from a DT code by the knot input, read by the grid layouts.
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace plicorama {

inline constexpr int32_t kMaxHoles = 20;
inline constexpr int32_t kMaxHoleNeighbors = 20;

// One region (hole) of a knot diagram.
struct THoleRec {
  int32_t NNeighbors = 0;  // entries in Neighbors and Twists
  bool Traced = false;     // the braid tracer has filled this record
  int32_t State = 0;       // embedding: 0 not in the grid, 1 seen, 2 expanded; enlargement: 1 split
  int32_t NCells = 0;      // cells the embedding has given this hole
  // The neighbouring regions, counterclockwise round the hole: hole numbers,
  // 0 for the outer region; a region may occur more than once.
  FixedArray<int32_t, 1, kMaxHoleNeighbors> Neighbors;
  // Per neighbour: signed half-twists of the band along that border.
  FixedArray<int32_t, 1, kMaxHoleNeighbors> Twists;
  int32_t LastRow = 0, LastCol = 0;  // the cell last given to this hole
  int32_t MinRow = 0, MaxRow = 0, MinCol = 0, MaxCol = 0;  // its strip while expanded
  int32_t Id = 0;  // the region number its cells carry at the end of the embedding
};

// Record 0 is the outer region, holes are 1..NHoles (at most 20).
using THoleTable = FixedArray<THoleRec, 0, kMaxHoles>;

}  // namespace plicorama
