// The embedding of the hole records in the cell grid: every hole becomes a
// straight strip of cells, one cell wide, and the cells round each strip
// carry its neighbouring regions in the counterclockwise order of its list.
// One hole starts in the centre of the grid in a fixed pattern; then seen
// holes are stretched and their rings written one by one, until no seen hole
// is left or one cannot be stretched. The final passes make every other cell
// outer region, fill notches of the outline, turn the fullest side of the box
// to the left and give every hole cell its hole's Id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/flat_grid.h"

namespace plicorama {

// The whole embedding, growth and final passes.
void LayoutHolesOnGrid(TFlatGridState& St);

// Records 0..NHoles unplaced (State 0, NCells 0); every cell empty (-1).
void ClearCellGrid(TFlatGridState& St);

// The cell writer: gives cell (Row, Col) to Hole, counts the cell for it when
// it did not already hold it, marks the hole seen and remembers the cell.
void PutHoleInCell(TFlatGridState& St, int32_t Row, int32_t Col, int32_t Hole);

// Chooses the start hole and writes it with its neighbours in the pattern of
// its neighbour count (2 to 6); any other count writes nothing.
void PlaceFirstHole(TFlatGridState& St);

// The seen hole to expand next; NHoles + 1 when none is seen.
int32_t PickNextHole(const TFlatGridState& St);

// Picks, stretches and rings one hole. False when none is left or the hole
// cannot be stretched or its ring has no known neighbour to start from.
bool ExpandNextHole(TFlatGridState& St);

// Measures the hole's strip from its last cell and lengthens it into empty
// cells until its ring can take every neighbour. False when the strip is not
// straight or the ring stays too small.
bool StretchHole(TFlatGridState& St, int32_t Hole);

// Cells sharing an edge with the hole's box: 2 x (area) + 2.
int32_t HoleRingSize(const TFlatGridState& St, int32_t Hole);

// The box of the hole cells; with Fill every cell without a hole (rows and
// columns 1..100) becomes outer region. With no hole the box is (50, 50).
void UpdateCellBounds(TFlatGridState& St, bool Fill);

// Fills notches of the outline: an outer cell of the box whose one side is
// wholly outer and whose other sides continue a hole's straight borders
// takes the hole across from the outer side.
void FillConvexCorners(TFlatGridState& St);

// Cells of the rectangle that are not outer region.
int32_t CountFilledCells(const TFlatGridState& St, int32_t FirstRow, int32_t LastRow, int32_t FirstCol,
                         int32_t LastCol);

// Turns the grid by quarter turns so that the side of the box with the most
// hole cells (left, bottom, right, top; the earlier on a tie) becomes the
// left side. A rotation, never a mirror image.
void TurnGridToFullestSide(TFlatGridState& St);

// Every hole cell of the box takes the Id of its hole.
void RenumberCellsById(TFlatGridState& St);

// The cell box as text: a header, then one line per column from the
// rightmost to the leftmost, rows from the top.
std::vector<std::string> CellGridLines(const TFlatGridState& St);

// Hands CellGridLines to the debug trace, only when the trace keeps text.
void DumpCellGrid(const TFlatGridState& St);

}  // namespace plicorama
