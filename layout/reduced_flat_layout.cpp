#include "layout/reduced_flat_layout.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "knots/debug_trace.h"
#include "knots/dt_holes.h"
#include "knots/knot_table.h"
#include "layout/braid_holes.h"
#include "layout/flat_layout.h"
#include "layout/hole_embedding.h"
#include "layout/junction_bands.h"
#include "layout/small_holes.h"

namespace plicorama {

namespace {

void TraceHoles(const TFlatGridState& St, const char* Heading) {
  if (!DebugTraceKeepsText()) return;
  DebugTrace(Heading);
  DumpHoleRecords(St);
}

// Gives the records of Regions back to St after the embedding, whose grid
// already shows the pieces of a cut hole under the number of the hole they
// came from: the borders of a piece with other regions are then the borders
// of that whole region, and the chord between two pieces is no border.
void JoinSplitPieces(TFlatGridState& St, const TDTHoleTable& Regions) {
  for (int32_t h = 0; h <= St.NHoles; ++h) {
    THoleRec& rec = St.Holes[h];
    if (h > Regions.NHoles) {
      rec.NNeighbors = 0;
      continue;
    }
    const THoleRec& whole = Regions.Holes[h];
    rec.NNeighbors = whole.NNeighbors;
    rec.Neighbors = whole.Neighbors;
    rec.Twists = whole.Twists;
  }
  St.NHoles = Regions.NHoles;
}

}  // namespace

bool AllDisksHaveThreeAttachments(const TSeiffert& S) {
  for (int32_t d = 1; d <= S.NDisks; ++d)
    if (S.Disks[d].NAttach != 3) return false;
  return true;
}

bool BraidSplits(const TSeiffert& S) {
  std::set<int32_t> used;
  for (int32_t i = 1; i <= S.NCross; ++i) used.insert(std::abs(S.Gens[i]));
  if (used.empty()) return false;
  return static_cast<int64_t>(*used.rbegin()) - *used.begin() + 1 != static_cast<int64_t>(used.size());
}

void BuildReducedFlatLayout(TSeiffert& S, const TParams& Settings, const TDTHoleTable* DTHoles) {
  // Zeroed and on the heap: two cell grids are too large for the stack, and
  // with no hole at all the start still reads record 1.
  const auto St = std::make_unique<TFlatGridState>(S, Settings);
  BuildBraidHoleGrid(*St);
  const bool fromDT = Settings.Layout == 3 && DTHoles != nullptr;
  if (fromDT) {
    if (DTHoles->NHoles < 0 || DTHoles->NHoles > kMaxHoles) throw BoundsError(DTHoles->NHoles, 0, kMaxHoles);
    St->NHoles = DTHoles->NHoles;
    St->Holes = DTHoles->Holes;
    TraceHoles(*St, "VOOR DE SPLIT");
    EnlargeSmallHoles(St->Holes, St->NHoles);
    TraceHoles(*St, "NA DE SPLIT");
  } else {
    FindBraidHoles(*St);
  }
  LayoutHolesOnGrid(*St);
  if (fromDT) JoinSplitPieces(*St, *DTHoles);
  S.NDisks = 0;
  S.NBands = 0;
  const TJunctionLayout junctions = BuildJunctionDisksAndBands(*St);
  if (junctions.MissingBorders > 0 || !AllDisksHaveThreeAttachments(S) || (!fromDT && BraidSplits(S))) {
    // The grid shows only part of the knot, or joins regions that its
    // records keep apart: its skeleton would be another knot's surface.
    S.NDisks = 0;
    S.NBands = 0;
    return;
  }
  OrientFlatDisks(S);
}

bool TableRowDTHoles(int32_t Row, TDTHoleTable& Out) {
  if (Row < 1 || Row > KnotCount) throw BoundsError(Row, 1, KnotCount);
  try {
    return DTCodeToHoles(KnotTable[Row].DTCode, Out.Holes, Out.NHoles, true).SearchFinished;
  } catch (const PlicoramaError&) {
    return false;
  }
}

void BuildReducedFlatLayout(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls) {
  if (Settings.Layout != 3 || Controls.DTHoles != nullptr || Controls.SelectedKnot < 1) {
    BuildReducedFlatLayout(S, Settings, Settings.Layout == 3 ? Controls.DTHoles : nullptr);
    return;
  }
  const auto table = std::make_unique<TDTHoleTable>();
  if (TableRowDTHoles(Controls.SelectedKnot, *table)) {
    BuildReducedFlatLayout(S, Settings, table.get());
    return;
  }
  S.NDisks = 0;
  S.NBands = 0;
}

}  // namespace plicorama
