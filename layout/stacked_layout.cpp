/*
 * Builds the stacked skeleton in stages that depend on each other's order. Strand disks and
 * crossing bands come first; then BuildRing replaces each flipped position by a ring of upright
 * disks, taking over existing crossing bands where it can. Only then are the strand disks of those
 * positions removed, which renumbers disks, and finally attachments are sorted and sides are
 * spread through the bands. The steps share a TStackedContext, whose crossing and ring lists are
 * refilled for each position.
 */
#include "layout/stacked_layout.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "layout/skeleton.h"
#include "platform/checked_int.h"
#include "platform/rounding.h"

namespace plicorama {

namespace {

using Ext = long double;
constexpr Ext kPi = std::numbers::pi_v<long double>;
constexpr int32_t kMaxListEntries = 100;

// Level is -1, 0 or 1 for a crossing on position p - 1, p or p + 1, where p is the position whose
// ring is being built.
struct TCrossingEntry {
  int32_t Crossing = 0;
  int32_t Level = 0;  // |Gens| - p
};

// State shared by the steps of one stacked build.
struct TStackedContext {
  TSeiffert& S;
  Ext H, G, D;
  int32_t C;
  // Current index of each strand disk (0 once removed), so the strand disks
  // of a flipped position are removed whatever index they have moved to.
  DynArray<int32_t> StrandIndex;
  FixedArray<TCrossingEntry, 1, kMaxListEntries> Crossings;
  int32_t NCrossings = 0;
  FixedArray<TRingEntry, 1, kMaxListEntries> Ring;
  int32_t NRing = 0;
};

// A zero entry in the mask marks the position as flipped; a position beyond the end of the mask is
// not flipped. IsOpenChain reads its mask the same way.
bool IsFlipped(const TSeiffert& S, int32_t p) { return p < S.FlipMask.Length() && !S.FlipMask[p]; }
bool IsOpenChain(const TSeiffert& S, int32_t p) { return p < S.BracketMask.Length() && !S.BracketMask[p]; }
// Comparing with 0 rather than 1 matters for negative twists, where -3 % 2 is -1.
bool IsOdd(int32_t v) { return v % 2 != 0; }

TTube& NewBand(TStackedContext& ctx) {
  ctx.S.NBands = CheckedAdd(ctx.S.NBands, 1);
  TTube& band = ctx.S.Bands[ctx.S.NBands];
  band = TTube{};
  return band;
}

// The angle is given as t, a fraction of a full turn. Of the 8 slots, 0 and 4 take the links along
// the ring and 2 or 6 takes a crossing band, so they stay a quarter turn apart.
void AddRingDisk(TStackedContext& ctx, int32_t p, int32_t level, Ext t) {
  TSeiffert& S = ctx.S;
  S.NDisks = CheckedAdd(S.NDisks, 1);
  TDisk& disk = S.Disks[S.NDisks];
  disk = TDisk{};
  disk.NSlots = 8;
  disk.NRows = 3;
  ctx.NRing = CheckedAdd(ctx.NRing, 1);
  TRingEntry& entry = ctx.Ring[ctx.NRing];
  entry = TRingEntry{S.NDisks, level, 0, p, static_cast<double>(2 * kPi * t)};
}

// Moves one end of a neighbouring position's crossing band from a strand disk to the ring disk.
// The old attachment stays in the strand disk's list and goes when RemoveStrandDisk drops that
// disk.
void AttachBandToRingDisk(TStackedContext& ctx, int32_t ringDisk, int32_t bandIndex, int32_t level) {
  TSeiffert& S = ctx.S;
  const TAttachRef end = AddAttachment(S, ringDisk, level == 1 ? 6 : 2, 1, bandIndex);
  TTube& band = S.Bands[bandIndex];
  if (level == 1)
    band.EndA = end;  // the end on strand disk p + 1 moves to the ring
  else
    band.EndB = end;  // the end on strand disk p moves
  band.DiskSided = false;
  // An odd twist sets Flip at level -1, an even twist sets it at level 1.
  band.Flip = (level == -1) == IsOdd(band.Twist);
  band.SideConflict = false;
  band.RingJoin = band.Flip && std::fabs(S.Disks[band.EndA.Disk].Normal.Z) < 1e-4;
  band.LengthFactor = 1.0;
}

// Overwrites both ends of the band. A crossing band on p thereby leaves its two strand disks and
// becomes a link between ring disks, from slot 4 of the previous one to slot 0 of the next.
void ConnectRingDisks(TStackedContext& ctx, int32_t previous, int32_t ringDisk, int32_t bandIndex) {
  TSeiffert& S = ctx.S;
  const TAttachRef a = AddAttachment(S, previous, 4, 2, bandIndex);
  const TAttachRef b = AddAttachment(S, ringDisk, 0, 2, bandIndex);
  TTube& band = S.Bands[bandIndex];
  band.EndA = a;
  band.EndB = b;
  band.DiskSided = false;
  band.SideConflict = false;
  band.RingJoin = false;
  band.LengthFactor = 1.0;
  band.Flip = !IsOdd(band.Twist);
  band.Twist = CheckedNeg(band.Twist);
}

void PlaceRingDisks(TStackedContext& ctx, int32_t p) {
  const int32_t m = ctx.NRing;
  if (m == 0) return;
  // Level-0 disks are spread evenly between the anchors on either side.
  int32_t firstAnchor = 0;
  for (int32_t i = 1; i <= m && !firstAnchor; ++i)
    if (ctx.Ring[i].Level != 0) firstAnchor = i;
  // Without an anchor the disks keep the angles AddRingDisk gave them. Otherwise the walk goes
  // from anchor to anchor around the ring and ends back at the first.
  if (firstAnchor) {
    int32_t i = firstAnchor;
    do {
      int32_t j = i % m + 1;
      while (ctx.Ring[j].Level == 0) j = j % m + 1;
      const Ext start = ctx.Ring[i].Angle;
      // Anchors at entries 2 and 5 with angles 1.0 and 2.5 give a step of 0.5, so entries 3 and 4
      // get 1.5 and 2.0. When j does not lie after i the stretch passes the ring's start and gains
      // a full turn; a single anchor has j equal to i and a step of 2 pi / m.
      const Ext step = j > i ? (ctx.Ring[j].Angle - start) / (j - i) : (ctx.Ring[j].Angle + 2 * kPi - start) / (m + j - i);
      int32_t k = 1;
      for (int32_t e = i % m + 1; e != j; e = e % m + 1, ++k) ctx.Ring[e].Angle = static_cast<double>(start + k * step);
      i = j;
    } while (i != firstAnchor);
  }

  TSeiffert& S = ctx.S;
  for (int32_t e = 1; e <= m; ++e) {
    const TRingEntry& entry = ctx.Ring[e];
    TDisk& disk = S.Disks[entry.DiskIndex];
    const Ext c = std::cos(static_cast<Ext>(entry.Angle)), s = std::sin(static_cast<Ext>(entry.Angle));
    SetVector(disk.Normal, c, -s, 0);  // away from the z axis
    SetVector(disk.AxisU, s, c, 0);
    SetVector(disk.AxisV, 0, 0, -1);
    disk.Diameter = static_cast<double>((ctx.H + ctx.G) / 2);
    // The second term makes the circumference at least 1.5 ring disk diameters per crossing. With
    // D = 10, a ring disk diameter of 2 and C = 60 it gives about 28.6, which outweighs 12.5.
    const Ext r = std::max(1.25L * ctx.D, 1.5L * static_cast<Ext>(disk.Diameter) * ctx.C / (2 * kPi));
    // Halfway between strand disks p and p + 1, which stand at p - 1 and p times (H + G).
    SetVector(disk.Center, c * r, -s * r, (p - 0.5L) * (ctx.H + ctx.G));
    // Keeps the ratio of thickness to diameter that a strand disk of diameter D has.
    disk.Thickness = static_cast<double>(static_cast<Ext>(disk.Diameter) * ctx.H / ctx.D);
  }

  // Links between close ring disks are shortened.
  const bool open = IsOpenChain(S, p);
  for (int32_t e = 1; e <= m; ++e) {
    const TRingEntry& entry = ctx.Ring[e];
    if (entry.LinkBand <= 0) continue;
    const int32_t previous = e > 1 ? e - 1 : (open ? 0 : m);
    if (previous == 0) continue;
    Ext d = static_cast<Ext>(entry.Angle) - ctx.Ring[previous].Angle;
    if (d < 0) d += 2 * kPi;
    // The factor rises linearly from 0.4 at no distance to 1 at a fifth of a turn; 36 degrees
    // gives 0.7.
    if (d < 2 * kPi / 5) S.Bands[entry.LinkBand].LengthFactor = static_cast<double>(0.4L + 0.6L * d / (2 * kPi / 5));
  }
}

void BuildRing(TStackedContext& ctx, int32_t p) {
  TSeiffert& S = ctx.S;
  const bool open = IsOpenChain(S, p);
  // Crossings on p and its two neighbour positions, in crossing order.
  ctx.NCrossings = 0;
  for (int32_t a = 1; a <= S.NCross; ++a) {
    const int32_t level = std::abs(S.Gens[a]) - p;
    if (level < -1 || level > 1) continue;
    ctx.NCrossings = CheckedAdd(ctx.NCrossings, 1);
    ctx.Crossings[ctx.NCrossings] = TCrossingEntry{a, level};
  }
  int32_t first = 1, n = ctx.NCrossings;
  if (open) {  // an open chain drops the bands of its end crossings on p itself
    while (first <= n && ctx.Crossings[first].Level == 0) S.Bands[ctx.Crossings[first++].Crossing].EndA = TAttachRef{};
    while (n >= first && ctx.Crossings[n].Level == 0) S.Bands[ctx.Crossings[n--].Crossing].EndA = TAttachRef{};
  }

  ctx.NRing = 0;
  for (int32_t k = first; k <= n; ++k) {
    const bool prevIsLast = k == first;
    const TCrossingEntry& entry = ctx.Crossings[k];
    const TCrossingEntry& prev = ctx.Crossings[prevIsLast ? n : k - 1];
    const int32_t a = entry.Crossing, b = prev.Crossing;
    if (entry.Level == 0) {
      // No ring disk is needed between an anchor and a crossing on p: that crossing's band becomes
      // the link from the anchor to the next ring disk.
      if (prev.Level != 0) continue;
      // Halfway between the two crossings. With C = 10, crossings 3 and 5 give 6 / 20 = 0.3; for
      // the first entry the previous crossing lies one turn back, so 9 and 1 give 18 / 20 = 0.9.
      const Ext numerator = static_cast<Ext>(b - 1) + (a - 1) + (prevIsLast ? ctx.C : 0);
      AddRingDisk(ctx, p, 0, numerator / (2 * static_cast<Ext>(ctx.C)));
      ctx.Ring[ctx.NRing].LinkBand = b;
    } else {
      AddRingDisk(ctx, p, entry.Level, static_cast<Ext>(a - 1) / ctx.C);
      AttachBandToRingDisk(ctx, S.NDisks, a, entry.Level);
      int32_t link;
      // After a crossing on p its own band serves as link. Between two anchors there is no such
      // band, so an untwisted one is added, except at the start of an open chain.
      if (prev.Level == 0) {
        link = b;
      } else if (open && prevIsLast) {
        link = -1;
      } else {
        TTube& band = NewBand(ctx);
        band.Twist = 0;
        band.LengthFactor = 1.0;
        link = S.NBands;
      }
      ctx.Ring[ctx.NRing].LinkBand = link;
    }
  }

  // Connect each ring disk to the one before it.
  const int32_t m = ctx.NRing;
  // A closed ring starts by linking its last disk to its first; an open chain starts at its second
  // disk.
  int32_t prev = open ? 1 : m;
  for (int32_t j = open ? 2 : 1; j <= m; ++j) {
    if (ctx.Ring[j].LinkBand > 0)
      ConnectRingDisks(ctx, ctx.Ring[prev].DiskIndex, ctx.Ring[j].DiskIndex, ctx.Ring[j].LinkBand);
    prev = j;
  }
  PlaceRingDisks(ctx, p);
}

// Moves the last disk into index d (dropping d), re-pointing the band ends
// and the strand index of the moved disk.
void ReplaceDiskWithLast(TStackedContext& ctx, int32_t d) {
  TSeiffert& S = ctx.S;
  const int32_t last = S.NDisks;
  if (d != last) {
    S.Disks[d] = std::move(S.Disks[last]);
    S.Disks[last] = TDisk{};
    TDisk& disk = S.Disks[d];
    for (int32_t i = 1; i <= disk.NAttach; ++i) {
      TDiskTube& att = disk.Attach[i];
      att.Disk = d;
      TTube& band = S.Bands[att.Band];
      // Comparing disk and attachment index leaves a band alone whose end has already moved to a
      // ring disk.
      const TAttachRef old{last, i};
      if (band.EndA == old)
        band.EndA = TAttachRef{d, i};
      else if (band.EndB == old)
        band.EndB = TAttachRef{d, i};
    }
    // The moved disk may itself be a strand disk that is still to be removed, so its recorded
    // index must follow.
    for (int32_t& index : ctx.StrandIndex)
      if (index == last) index = d;
  }
  S.NDisks = last - 1;
}

void RemoveStrandDisk(TStackedContext& ctx, int32_t strand) {
  const int32_t d = ctx.StrandIndex[strand];
  ctx.StrandIndex[strand] = 0;
  ReplaceDiskWithLast(ctx, d);
}

bool IsHorizontal(const TDisk& d) { return std::fabs(d.Normal.Z - 1.0f) < 1e-6; }

// Gives disk D a side and walks on through its bands. A disk reached again keeps its side, and a
// mismatch is recorded on the band just followed. Band index 0, passed for the start of a group,
// is not written to because that disk is still unvisited.
void OrientStackedDisk(TSeiffert& S, int32_t D, int32_t bandIndex, bool side) {
  TDisk& disk = S.Disks[D];
  if (disk.Visited) {
    if (side != disk.Side) {
      S.Bands[bandIndex].SideConflict = true;
      S.Orientable = false;
    }
    return;
  }
  disk.Visited = true;
  disk.Side = side;
  // Bands to other heights first, then those at the same height.
  for (const bool otherHeight : {true, false}) {
    for (int32_t i = 1; i <= S.Disks[D].NAttach; ++i) {
      const TDisk& here = S.Disks[D];
      const int32_t b = here.Attach[i].Band;
      const TTube& band = S.Bands[b];
      // BuildRing clears EndA on the bands an open chain drops; they join nothing, so no side
      // passes through them.
      if (band.EndA.IsNil()) continue;
      const int32_t O = OtherEnd(band, TAttachRef{D, i}).Disk;
      const TDisk& other = S.Disks[O];
      const double dz = std::fabs(double{here.Center.Z} - other.Center.Z);
      if (otherHeight ? !(dz > 1e-6) : !(dz < 1e-6)) continue;
      // sameSide: the side O gets when the band's twist is odd.
      bool sameSide;
      if (!otherHeight) {
        sameSide = false;
      } else {
        const bool above = other.Center.Z > here.Center.Z;
        const bool h = IsHorizontal(here), ho = IsHorizontal(other);
        if (h && ho) sameSide = true;
        else if (h) sameSide = above;        // horizontal to ring
        else if (ho) sameSide = !above;      // ring to horizontal
        else sameSide = false;               // ring to ring
      }
      const bool odd = IsOdd(band.Twist);
      // An even twist reverses sameSide: stacked strand disks share a side for twist 1 and differ
      // for twist 2, while an untwisted link between ring disks keeps the side. The rule gives the
      // same answer from either end, so walking back over the arriving band raises no conflict.
      OrientStackedDisk(S, O, b, (sameSide == odd) ? side : !side);
    }
  }
}

void OrientStackedDisks(TSeiffert& S) {
  for (int32_t d = 1; d <= S.NDisks; ++d) S.Disks[d].Visited = false;
  for (int32_t d = 1; d <= S.NDisks; ++d)
    if (!S.Disks[d].Visited) OrientStackedDisk(S, d, 0, true);
}

}  // namespace

void BuildStackedLayout(TSeiffert& S, const TParams& Settings) {
  const int32_t N = S.NStrands, C = S.NCross;
  CheckStrandAttachments(S);
  // Beyond the strand disks and crossing bands there is room for two ring disks and two link bands
  // per crossing, as a crossing between two flipped positions anchors a disk in both rings.
  ResetSkeleton(S, int64_t{N} + 2 * int64_t{C} + 1, 3 * int64_t{C} + 1);
  TStackedContext ctx{S, Settings.Height, Settings.Distance, Settings.Diameter, C, DynArray<int32_t>(N + 1), {}, 0, {}, 0};
  const Ext T = Settings.Taper;

  // Strand disks.
  S.NDisks = N;
  for (int32_t i = 1; i <= N; ++i) {
    TDisk& d = S.Disks[i];
    SetHorizontalDiskFrame(d);
    SetVector(d.Center, 0, 0, (i - 1) * (ctx.H + ctx.G));
    // Either sign of the taper widens disks from D: with N = 4 and D = 10, T = 2 gives 16, 14, 12,
    // 10 from the bottom up and T = -2 gives 10, 12, 14, 16.
    d.Diameter = static_cast<double>(T > 0 ? ctx.D + (N - i) * T : ctx.D - (i - 1) * T);
    d.Thickness = Settings.Height;
    d.NSlots = CheckedMul(int32_t{2}, C);
    d.NRows = 3;
    ctx.StrandIndex[i] = i;
  }

  // Crossing bands: crossing j stands at slot 2(j - 1) of both its disks.
  S.NBands = C;
  for (int32_t j = 1; j <= C; ++j) {
    const int32_t g = std::abs(S.Gens[j]);
    if (g == 0) continue;
    const int32_t slot = RoundToInt(static_cast<Ext>(j - 1) * S.Disks[g].NSlots / C);
    TTube& band = S.Bands[j];
    band.EndA = AddAttachment(S, g, slot, 0, j);
    band.EndB = AddAttachment(S, g + 1, slot, 1, j);
    band.Twist = CrossingTwist(S, j);
    band.DiskSided = true;
    band.SideConflict = false;
    band.LengthFactor = 1.0;
  }

  // Rings of the flipped positions, then their strand disks go.
  for (int32_t p = 1; p <= N - 1; ++p)
    if (IsFlipped(S, p)) BuildRing(ctx, p);
  // Removal fills each gap with the last disk, so the DiskIndex values of ring entries can no
  // longer be relied on from here.
  for (int32_t p = 1; p <= N - 1; ++p)
    if (IsFlipped(S, p)) {
      RemoveStrandDisk(ctx, p);
      RemoveStrandDisk(ctx, p + 1);
    }

  // Ring disks receive slot 2 or 6 before their link slots 0 and 4, so their lists are not yet in
  // slot order.
  for (int32_t d = 1; d <= S.NDisks; ++d) SortAttachments(S, d);
  // Must come last, as it compares the heights and normals set by PlaceRingDisks and follows band
  // ends that removal and sorting have re-pointed.
  OrientStackedDisks(S);
}

}  // namespace plicorama
