#include "layout/split_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "layout/skeleton.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

using Ext = long double;
constexpr Ext kPi = std::numbers::pi_v<long double>;
constexpr int32_t kMaxSplitBands = 100;

// Slots of one column and the crossings placed in it so far.
struct TColumn {
  int32_t NSlots = 0;
  int32_t Step = 0;
  int32_t Position = 0;
};

struct TSplitContext {
  TSeiffert& S;
  int32_t SplitAt;  // disks below it form the left (low) column
  TColumn Low, High;
  FixedArray<int32_t, 1, kMaxSplitBands> SplitBands;
  int32_t NSplitBands = 0;

  bool InLowColumn(int32_t Disk) const { return Disk < SplitAt; }
  const TColumn& ColumnOf(int32_t Disk) const { return InLowColumn(Disk) ? Low : High; }
};

// A column of fewer than three crossings spreads them over 8 slots.
TColumn SizeColumn(int32_t Crossings) {
  TColumn c;
  c.Step = Crossings < 3 ? 2 : 1;
  c.NSlots = CheckedMul(int32_t{2}, Crossings < 3 ? int32_t{4} : Crossings);
  return c;
}

// The slot of the current crossing on disk D: every second slot in crossing
// order, mirrored onto the odd slots in the high column.
int32_t ColumnSlot(const TSplitContext& ctx, int32_t D) {
  const TColumn& column = ctx.ColumnOf(D);
  const int32_t even = CheckedMul(int32_t{2}, CheckedSub(column.Position, int32_t{1}));
  return ctx.InLowColumn(D) ? even : CheckedSub(CheckedSub(column.NSlots, int32_t{1}), even);
}

// The rim point of attachment A when its disk is turned by R slots.
TVector AttachmentPosition(const TSeiffert& S, TAttachRef A, int32_t R) {
  const TDisk& disk = S.Disks[A.Disk];
  const Ext angle = (static_cast<Ext>(AttachmentAt(S, A).Slot) + R) * 2 * kPi / disk.NSlots;
  const Ext radius = static_cast<Ext>(disk.Diameter) / 2;
  TVector p;
  SetVector(p, disk.Center.X + std::cos(angle) * radius, disk.Center.Y + std::sin(angle) * radius, disk.Center.Z);
  return p;
}

// Every pair of rotations (i of disk SplitAt - 1, j of disk SplitAt) costs
// max |x| of the split band ends on either disk (ends facing the gap between
// the columns are cheap) plus 0.2 times their summed offsets in y. The rim
// points of each rotation are computed once, not once per pair.
void AutoTwistSplit(TSplitContext& ctx, TSplitRotations& Rotations) {
  TSeiffert& S = ctx.S;
  const int32_t s = ctx.SplitAt;
  if (s <= 1 || s > S.NDisks) return;
  for (int32_t b = 1; b <= S.NBands; ++b) {
    const TTube& band = S.Bands[b];
    const int32_t a = band.EndA.Disk, e = band.EndB.Disk;
    if ((a == s - 1 && e == s) || (a == s && e == s - 1)) {
      ctx.NSplitBands = CheckedAdd(ctx.NSplitBands, 1);
      ctx.SplitBands[ctx.NSplitBands] = b;
    }
  }
  const int32_t n1 = S.Disks[s - 1].NSlots, n2 = S.Disks[s].NSlots, m = ctx.NSplitBands;
  DynArray<TVector> endA(int64_t{m} * n1), endB(int64_t{m} * n2);
  for (int32_t k = 0; k < m; ++k) {
    const TTube& band = S.Bands[ctx.SplitBands[k + 1]];
    for (int32_t i = 0; i < n1; ++i) endA[int64_t{k} * n1 + i] = AttachmentPosition(S, band.EndA, i);
    for (int32_t j = 0; j < n2; ++j) endB[int64_t{k} * n2 + j] = AttachmentPosition(S, band.EndB, j);
  }
  const auto splitTwistCost = [&](int32_t i, int32_t j) {
    Ext maxA = -1000, maxB = -1000, sum = 0;
    for (int32_t k = 0; k < m; ++k) {
      const TVector& pa = endA[int64_t{k} * n1 + i];
      const TVector& pb = endB[int64_t{k} * n2 + j];
      maxA = std::max(maxA, static_cast<Ext>(std::fabs(pa.X)));
      maxB = std::max(maxB, static_cast<Ext>(std::fabs(pb.X)));
      sum += std::fabs(static_cast<Ext>(pb.Y) - pa.Y);
    }
    return static_cast<double>(maxA + maxB + 0.2L * sum);
  };
  double best = 1e10;
  int32_t bi = 0, bj = 0;
  for (int32_t i = 0; i < n1; ++i)
    for (int32_t j = 0; j < n2; ++j) {
      const double c = splitTwistCost(i, j);
      if (c < best) {
        best = c;
        bi = i;
        bj = j;
      }
    }
  Rotations.R1 = bi;
  Rotations.R2 = bj;
}

// Turns every disk of the low column by R1 slots and of the high column by R2.
void RotateSplitDisks(TSplitContext& ctx, int32_t R1, int32_t R2) {
  TSeiffert& S = ctx.S;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    TDisk& disk = S.Disks[d];
    const int64_t r = ctx.InLowColumn(d) ? R1 : R2, n = disk.NSlots;
    for (int32_t k = 1; k <= disk.NAttach; ++k) {
      TDiskTube& a = disk.Attach[k];
      a.Slot = static_cast<int32_t>(((a.Slot + r) % n + n) % n);
    }
  }
}

// Inside a column the disks are stacked, so an odd band joins equal sides;
// the two bottom disks stand side by side, so across the split an odd band
// joins opposite sides. Each group starts from its lowest disk's column side.
void OrientSplitDisks(TSplitContext& ctx) {
  OrientDisksThroughBands(
      ctx.S, [&](int32_t d) { return ctx.InLowColumn(d); },
      [&](const TTube& band, int32_t near, int32_t far) {
        const bool odd = band.Twist % 2 != 0;
        return odd == (ctx.InLowColumn(near) != ctx.InLowColumn(far));
      });
}

}  // namespace

void BuildSplitLayout(TSeiffert& S, const TParams& Settings, TSplitRotations& Rotations) {
  const int32_t N = S.NStrands, C = S.NCross, s = Settings.SplitAt;
  CheckStrandAttachments(S);
  ResetSkeleton(S, int64_t{N} + 1, int64_t{C} + 1);
  TSplitContext ctx{S, s, {}, {}, {}, 0};

  int32_t lowCount = 0, highCount = 0;
  for (int32_t j = 1; j <= C; ++j) {
    const int32_t g = std::abs(S.Gens[j]);
    if (g < s) ++lowCount;
    if (g + 1 >= s) ++highCount;
  }
  ctx.Low = SizeColumn(lowCount);
  ctx.High = SizeColumn(highCount);

  const Ext H = Settings.Height, G = Settings.Distance, D = Settings.Diameter;
  S.NDisks = N;
  for (int32_t i = 1; i <= N; ++i) {
    TDisk& d = S.Disks[i];
    SetHorizontalDiskFrame(d);
    if (ctx.InLowColumn(i))
      SetVector(d.Center, -(D + G) / 2, 0, static_cast<Ext>(int64_t{s} - i - 1) * (H + G));  // rises as i falls
    else
      SetVector(d.Center, (D + G) / 2, 0, static_cast<Ext>(int64_t{i} - s) * (H + G));
    d.Diameter = Settings.Diameter;
    d.Thickness = Settings.Height;
    d.NSlots = ctx.ColumnOf(i).NSlots;
    d.NRows = 3;
    d.Side = ctx.InLowColumn(i);
  }

  S.NBands = C;
  for (int32_t j = 1; j <= C; ++j) {
    const int32_t g = std::abs(S.Gens[j]);
    if (g < s) ctx.Low.Position = CheckedAdd(ctx.Low.Position, ctx.Low.Step);
    if (g + 1 >= s) ctx.High.Position = CheckedAdd(ctx.High.Position, ctx.High.Step);
    if (g == 0) continue;  // no parser makes generator 0; it would have no disk
    TTube& band = S.Bands[j];
    band.EndA = AddAttachment(S, g, ColumnSlot(ctx, g), 0, j);
    band.EndB = AddAttachment(S, g + 1, ColumnSlot(ctx, g + 1), 1, j);
    band.Twist = CrossingTwist(S, j);
    band.DiskSided = true;
    band.LengthFactor = 1.0;
  }

  if (Rotations.AutoTwist) AutoTwistSplit(ctx, Rotations);
  RotateSplitDisks(ctx, Rotations.R1, Rotations.R2);
  // The disk meshing needs every disk's attachments in increasing slot
  // order; the high column's mirrored slots run the other way.
  for (int32_t d = 1; d <= S.NDisks; ++d) SortAttachments(S, d);
  OrientSplitDisks(ctx);
}

}  // namespace plicorama
