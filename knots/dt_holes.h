// Seifert disks and the hole table of a knot diagram given by its DT code:
// the regions not covered by Seifert disks, each with its neighbouring
// regions in cyclic order and the twist of the crossings between them.
#pragma once

#include <cstdint>
#include <string_view>

#include "knots/dt_diagram.h"
#include "knots/hole_table.h"

namespace plicorama {

// The swap moves that the disk search may make before it gives up.
inline constexpr int32_t kMaxSwaps = 20;

// What the disk search of one conversion did.
struct TDTConversion {
  int32_t Swaps = 0;  // swap moves made
  int32_t Disks = 0;  // Seifert disks found before the cutting
  // False when the swap limit ended the disk search with circles still to
  // walk: their ports were taken into regions 1 and 2, so the table does not
  // describe the knot's surface.
  bool SearchFinished = true;
};

// Converts a knot-table DT code into records 0..NHoles of Table (record 0 the
// outer region; record NHoles + 1 gets no neighbours). Only NNeighbors,
// Neighbors and Twists are written. SplitToThree cuts every disk of more
// than three crossings into three-sided ones. The diagram is freed on every
// way out. Throws BoundsError with a clear message for a text that is not a
// DT code of a planar knot diagram (ParseDTCode, BuildDiagramFromDT), for
// more than 20 regions and for a region that touches more than 20 crossings.
TDTConversion DTCodeToHoles(std::string_view Text, THoleTable& Table, int32_t& NHoles, bool SplitToThree);

// The stages, in the order DTCodeToHoles runs them, on one diagram.

// Walks Seifert circles from the first one, rewiring the diagram by a swap
// move where a walk meets a change of direction, turns clean circles into
// disks, labels the remaining regions as holes and signs every crossing.
TDTConversion FindSeifertDisks(TDiagram& D);
// Cuts every disk of more than three crossings into three-sided disks by
// untwisted crossings of sign 0.
void SplitDisksToThreeSided(TDiagram& D);
// Makes the region of the longest face cycle region 0 and returns the number
// of regions.
int32_t ChooseOuterHole(TDiagram& D);
// Records 0..NRegions: each region's neighbours round its face cycle, runs
// with the same neighbour merged into one entry with the summed twist.
void BuildHoleTable(TDiagram& D, THoleTable& Table, int32_t NRegions);
// Orders the bounded holes by falling neighbour count (record 0 stays) and
// renumbers every neighbour entry.
void SortHoleTable(THoleTable& Table, int32_t NHoles);

// The swap move at port A0, with new nodes appended to the list as needed.
void SwapMove(TDiagram& D, TPort* A0);
// Cuts the disk of P0 into a three-sided disk and the rest, repeatedly, until
// it has three crossings at most; Next is the last disk number in use.
void SplitSeifertDisk(TDiagram& D, TPort* P0, int32_t& Next);

// Crossings round the disk of P (disk steps back to P).
int32_t DiskCrossings(TDiagram& D, TPort* P);

}  // namespace plicorama
