#include "layout/junction_bands.h"

#include "knots/debug_trace.h"
#include "layout/hole_embedding.h"
#include "layout/skeleton.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

using Ext = long double;

// An empty cell counts as the outer region.
int32_t RegionAt(const TFlatGridState& St, int32_t Row, int32_t Col) { return std::max(St.CellGrid[Row][Col], 0); }

// The four cells round the lower-right corner of cell (Row, Col),
// counterclockwise: NW, SW, SE, NE.
std::array<int32_t, 4> CornerCells(const TFlatGridState& St, int32_t Row, int32_t Col) {
  return {RegionAt(St, Row, Col), RegionAt(St, Row + 1, Col), RegionAt(St, Row + 1, Col + 1),
          RegionAt(St, Row, Col + 1)};
}

void AddJunctionDisk(TFlatGridState& St, TJunctionLayout& L, int32_t Row, int32_t Col, Ext Pitch, Ext RowOffset,
                     Ext ColOffset) {
  const std::array<int32_t, 4> V = CornerCells(St, Row, Col);
  int32_t changes = 0;
  for (int32_t i = 0; i < 4; ++i) changes += V[i] != V[(i + 1) % 4];
  // Three regions, one of them on two neighbouring cells; four changes are
  // four regions or two meeting diagonally.
  if (changes != 3) return;
  TSeiffert& S = St.Surface;
  const int32_t k = CheckedAdd(S.NDisks, 1);
  TDisk& d = S.Disks[k];  // throws past the disk array
  TJunction& j = L.Junctions[k];
  S.NDisks = k;
  SetHorizontalDiskFrame(d);
  SetVector(d.Center, (Row - St.MinRow) * Pitch + RowOffset, (Col - St.MinCol) * Pitch + ColOffset, 0);
  d.Diameter = St.Settings.Diameter;
  d.Thickness = St.Settings.Height;
  d.NSlots = 8;
  d.NRows = 3;
  d.Side = true;
  j.Row = Row;
  j.Col = Col;
  int32_t n = 0;
  for (int32_t i = 0; i < 4; ++i)
    if (V[i] != V[(i + 1) % 4]) j.Regions[n++] = V[i];
}

void CreateJunctionDisks(TFlatGridState& St, TJunctionLayout& L) {
  TSeiffert& S = St.Surface;
  const int64_t length = CheckedMul<int64_t>(8, S.NCross);
  ResetSkeleton(S, length, 0);
  L.Junctions = DynArray<TJunction>(length);
  const Ext pitch = static_cast<Ext>(St.Settings.Diameter) + St.Settings.Distance;
  const Ext rowOffset = -pitch * (St.MaxRow - St.MinRow) / 2 + pitch / 2;
  const Ext colOffset = -pitch * (St.MaxCol - St.MinCol) / 2 + pitch / 2;
  for (int32_t r = St.MinRow - 1; r <= St.MaxRow + 1; ++r)
    for (int32_t c = St.MinCol - 1; c <= St.MaxCol + 1; ++c) AddJunctionDisk(St, L, r, c, pitch, rowOffset, colOffset);
}

// The border of hole H with region Nb, between Prev and Next in H's list.
// Built once: from the higher-numbered hole, and always from the hole when
// Nb is the outer region.
void AddBorderBand(TFlatGridState& St, TJunctionLayout& L, int32_t H, int32_t Prev, int32_t Nb, int32_t Next,
                   int32_t Twist) {
  if (H < Nb) return;
  TSeiffert& S = St.Surface;
  const int32_t d = FindJunction(L, S.NDisks, H, Prev, Nb), e = FindJunction(L, S.NDisks, H, Nb, Next);
  if (d == 0 || e == 0) {
    ++L.MissingBorders;
    return;
  }
  const int32_t b = CheckedAdd(S.NBands, 1);
  TTube& band = S.Bands[b];  // throws past the band array
  S.NBands = b;
  band.EndA = AddAttachment(S, d, JunctionSlot(St, L.Junctions[d], Nb, H), 0, b);
  band.EndB = AddAttachment(S, e, JunctionSlot(St, L.Junctions[e], H, Nb), 0, b);
  band.Twist = Twist;
  band.DiskSided = true;
  band.LengthFactor = 1.0;
}

void CreateBorderBands(TFlatGridState& St, TJunctionLayout& L) {
  TSeiffert& S = St.Surface;
  S.Bands = DynArray<TTube>(CheckedMul<int64_t>(3, S.NDisks));
  S.NBands = 0;
  for (int32_t h = 1; h <= St.NHoles; ++h) {
    const THoleRec& rec = St.Holes[h];
    const int32_t n = rec.NNeighbors;
    const auto at = [&](int32_t j) { return rec.Neighbors[(j - 1 + n) % n + 1]; };
    for (int32_t step = 1; step <= n; ++step) {  // positions 2, 3, ..., n, 1
      const int32_t j = step % n + 1;
      AddBorderBand(St, L, h, at(j - 1), at(j), at(j + 1), rec.Twists[j]);
    }
  }
  for (int32_t d = 1; d <= S.NDisks; ++d) SortAttachments(S, d);
}

}  // namespace

int32_t FindJunction(const TJunctionLayout& L, int32_t NDisks, int32_t A, int32_t B, int32_t C) {
  for (int32_t k = 1; k <= NDisks; ++k) {
    const std::array<int32_t, 3>& r = L.Junctions[k].Regions;
    for (int32_t j = 0; j < 3; ++j)
      if (r[j] == A && r[(j + 1) % 3] == B && r[(j + 2) % 3] == C) return k;
  }
  return 0;
}

int32_t JunctionSlot(const TFlatGridState& St, const TJunction& K, int32_t X, int32_t Y) {
  const auto [NW, SW, SE, NE] = CornerCells(St, K.Row, K.Col);
  if (SW == X && SE == Y) return 0;
  if (SE == X && NE == Y) return 6;
  if (NE == X && NW == Y) return 4;
  return 2;
}

TJunctionLayout BuildJunctionDisksAndBands(TFlatGridState& St) {
  DumpCellGrid(St);
  TJunctionLayout L;
  CreateJunctionDisks(St, L);
  CreateBorderBands(St, L);
  return L;
}

}  // namespace plicorama
