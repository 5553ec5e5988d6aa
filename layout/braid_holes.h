// The holes of a closed braid: the bounded regions of its flat picture, in
// which strands are vertical lines and crossings horizontal bars in braid
// order, the closing arcs left out. The hole of gap g (between strands g and
// g + 1) between two successive crossings of that gap is one hole; all else
// is the outer region 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "layout/flat_grid.h"

namespace plicorama {

// Numbers the holes in St.HoleGrid: row r of column g holds the region of
// gap g just below crossing r; holes go gap by gap, from the top within a
// gap. Sets St.NHoles. Throws BoundsError when NCross + 1 or NStrands + 1
// exceeds the grid's 100.
void BuildBraidHoleGrid(TFlatGridState& St);

// Prepares the hole records (record 0 only marked traced, every hole its own
// Id) and traces every hole. Throws BoundsError for more than 20 holes.
void FindBraidHoles(TFlatGridState& St);

// Fills the record of the hole whose top row is StartRow in column Gap: its
// neighbours counterclockwise (top, left side downwards, bottom, right side
// upwards), runs of one region merged with their twists summed, the last
// entry merged into the first when both name one region. Throws BoundsError
// when the merged record would have more than 20 entries.
void TraceBraidHole(TFlatGridState& St, int32_t StartRow, int32_t Gap);

// The hole records as text: a header line, then per hole "h: " and each
// entry as "neighbour(twist) ".
std::vector<std::string> HoleRecordLines(const TFlatGridState& St);

// Hands HoleRecordLines to the debug trace, line by line.
void DumpHoleRecords(const TFlatGridState& St);

}  // namespace plicorama
