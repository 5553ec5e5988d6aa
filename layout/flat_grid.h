// Records shared by the grid layouts (reduced flat and flat DT): the cell
// grid, the hole records of a knot diagram's regions and the working state of
// one grid build. Rows grow downwards and columns to the right in every grid.
#pragma once

#include <cstdint>

#include "knots/hole_table.h"
#include "layout/params.h"
#include "layout/surface.h"
#include "platform/checked_array.h"

namespace plicorama {

inline constexpr int32_t kMaxGridIndex = 100;

// Integers indexed [row][column], 0..100 each.
using TCellGrid = FixedArray<FixedArray<int32_t, 0, kMaxGridIndex>, 0, kMaxGridIndex>;

// The working state of one reduced-flat or flat-DT build.
struct TFlatGridState {
  TFlatGridState(TSeiffert& S, const TParams& P) : Surface(S), Settings(P) {}

  TSeiffert& Surface;
  TParams Settings;
  TCellGrid HoleGrid;  // hole number per (crossing row, gap column); later scratch space
  int32_t NHoles = 0;
  THoleTable Holes;
  TCellGrid CellGrid;  // the embedding: -1 empty, 0 outer region, else a hole
  int32_t MinRow = 0, MaxRow = 0, MinCol = 0, MaxCol = 0;  // box of the cells that hold holes
};

}  // namespace plicorama
