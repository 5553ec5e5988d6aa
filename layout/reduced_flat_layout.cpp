#include "layout/reduced_flat_layout.h"

#include <cstdlib>
#include <memory>
#include <set>

#include "knots/debug_trace.h"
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

}  // namespace plicorama
