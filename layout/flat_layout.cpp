#include "layout/flat_layout.h"

#include <cstdlib>

#include "layout/skeleton.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

using Ext = long double;

// Where the disks of one flat build lie, by disk number.
struct TFlatDiskPlace {
  int32_t Column = 0;  // the crossing that produced the disk
  int32_t Strand = 0;
  bool Upper = false;  // the disk on the upper strand of its crossing
};

struct TFlatContext {
  TSeiffert& S;
  FixedArray<TFlatDiskPlace, 1, 2 * kMaxFlatCrossings> Places;
};

TTube& NewBand(TSeiffert& S) {
  S.NBands = CheckedAdd(S.NBands, 1);
  TTube& band = S.Bands[S.NBands];
  band.DiskSided = true;
  band.LengthFactor = 1.0;
  return band;
}

// Chain bands between the successive disks of strand T, from slot 0 of the
// earlier disk to slot 4 of the later one.
void ChainStrandDisks(TFlatContext& ctx, int32_t T) {
  TSeiffert& S = ctx.S;
  int32_t previous = 0;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    if (ctx.Places[d].Strand != T) continue;
    if (previous != 0) {
      TTube& band = NewBand(S);
      band.EndA = AddAttachment(S, previous, 0, 0, S.NBands);
      band.EndB = AddAttachment(S, d, 4, 0, S.NBands);
      const bool a = ctx.Places[previous].Upper, b = ctx.Places[d].Upper;
      band.Twist = a == b ? 0 : (b ? 1 : -1);
    }
    previous = d;
  }
}

}  // namespace

void BuildFlatLayout(TSeiffert& S, const TParams& Settings) {
  const int32_t C = S.NCross;
  if (C > kMaxFlatCrossings) throw BoundsError(int64_t{2} * C, 1, 2 * kMaxFlatCrossings);
  TFlatContext ctx{S, {}};

  for (int32_t i = 1; i <= C; ++i) {
    const int32_t g = std::abs(S.Gens[i]);
    ctx.Places[2 * i - 1] = TFlatDiskPlace{i, g, false};
    ctx.Places[2 * i] = TFlatDiskPlace{i, g + 1, true};
  }

  // 3 NCross bands: more than the 3 NCross - 2 that can be used.
  ResetSkeleton(S, int64_t{2} * C + 1, int64_t{3} * C);
  S.NDisks = 2 * C;
  const Ext pitch = static_cast<Ext>(Settings.Diameter) + Settings.Distance;
  const Ext halfX = (C - 1) * pitch / 2, halfY = (S.NStrands - 1) * pitch / 2;
  for (int32_t k = 1; k <= S.NDisks; ++k) {
    TDisk& d = S.Disks[k];
    SetHorizontalDiskFrame(d);
    SetVector(d.Center, (ctx.Places[k].Column - 1) * pitch - halfX, (ctx.Places[k].Strand - 1) * pitch - halfY, 0);
    d.Diameter = Settings.Diameter;
    d.Thickness = Settings.Height;
    d.NSlots = 8;
    d.NRows = 3;
    d.Side = true;
  }

  // Crossing band i from slot 6 of the lower-strand disk to slot 2 of the upper.
  for (int32_t i = 1; i <= C; ++i) {
    TTube& band = NewBand(S);
    band.EndA = AddAttachment(S, 2 * i - 1, 6, 0, i);
    band.EndB = AddAttachment(S, 2 * i, 2, 0, i);
    band.Twist = CrossingTwist(S, i);
  }
  for (int32_t t = 1; t <= S.NStrands; ++t) ChainStrandDisks(ctx, t);

  for (int32_t d = 1; d <= S.NDisks; ++d) SortAttachments(S, d);
  OrientFlatDisks(S);
}

void OrientFlatDisks(TSeiffert& S) {
  OrientDisksThroughBands(
      S, [](int32_t) { return true; }, [](const TTube& band, int32_t, int32_t) { return band.Twist % 2 != 0; });
}

}  // namespace plicorama
