// The reduced-flat layout ("Reduced flat", and "Flat DT"): the skeleton read
// off a planar picture of the knot's regions. The holes come from the braid,
// or for "Flat DT" from a hole table that the caller fills from a DT code;
// they are embedded in the cell grid, junction disks and border bands are
// read off the grid and the disks get their sides.
#pragma once

#include <cstdint>

#include "layout/build_controls.h"
#include "layout/flat_grid.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Hole records from a knot's DT code: records 0..NHoles with NNeighbors,
// Neighbors and Twists filled.
struct TDTHoleTable {
  int32_t NHoles = 0;
  THoleTable Holes;
};

// Builds the grid skeleton of S. With Settings.Layout 3 and DTHoles given,
// the holes are DTHoles after the small-hole enlargement; otherwise the
// braid's. The enlargement only serves the embedding: the grid shows the
// pieces of a cut hole as one region again, and the bands run along the
// borders of DTHoles' own regions. The result has no disk, so that the
// caller lays the knot out flat instead, when the picture does not show the
// whole knot: a border of a hole finds no junction, a junction disk has other
// than three attachments, or (holes of the braid) the closed braid falls
// apart into separate pieces. Throws BoundsError for grids, hole tables or
// disk arrays that overflow.
void BuildReducedFlatLayout(TSeiffert& S, const TParams& Settings, const TDTHoleTable* DTHoles = nullptr);

// The same, with the holes of layout 3 taken from Controls.DTHoles when
// given, else from the DT code of knot-table row Controls.SelectedKnot when
// that is 1 or more (TableRowDTHoles); a row whose conversion cannot be used
// leaves no disk. Throws BoundsError for a row beyond KnotCount.
void BuildReducedFlatLayout(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls);

// The holes of knot-table row Row's DT code, its Seifert disks cut into
// three-sided ones. False when they do not describe the knot's surface: the
// disk search ended at the swap limit, or the code was rejected. Throws
// BoundsError for a row outside 1..KnotCount.
bool TableRowDTHoles(int32_t Row, TDTHoleTable& Out);

// True for no disk; else whether every disk 1..NDisks has three attachments.
bool AllDisksHaveThreeAttachments(const TSeiffert& S);

// True when a generator position between the lowest and the highest used
// one has no crossing: the closed braid is then a split link.
bool BraidSplits(const TSeiffert& S);

}  // namespace plicorama
