/*
 * Shortens a skeleton in place, either by zeroing opposite twists that meet at a two-band disk or
 * by removing such disks and fusing their bands. Disks and bands refer to each other by number, so
 * each deletion renumbers both sides while it closes the gap. A merge therefore joins the
 * surviving band to its new end first, then deletes the spare band, then the disk. Slots are
 * adjusted only after the last merge, when the far disks are final.
 */
#include "layout/band_cleanup.h"

#include <cmath>

#include "layout/skeleton.h"
#include "platform/checked_int.h"
#include "platform/rounding.h"

namespace plicorama {

void ReduceTwists(TSeiffert& S) {
  // Ends because each changing pass turns non-zero twists into 0 and none back.
  while (CancelTwistPairs(S)) {
  }
}

bool CancelTwistPairs(TSeiffert& S) {
  bool changed = false;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    TDisk& disk = S.Disks[d];
    if (disk.NAttach != 2) continue;
    const int32_t b1 = disk.Attach[1].Band, b2 = disk.Attach[2].Band;
    if (b1 == b2) continue;
    TTube& t1 = S.Bands[b1];
    TTube& t2 = S.Bands[b2];
    // Widened to 64 bits because negating the smallest 32-bit twist would overflow.
    if (t1.Twist == 0 || static_cast<int64_t>(t1.Twist) != -static_cast<int64_t>(t2.Twist)) continue;
    const bool odd = t1.Twist % 2 != 0;
    t1.Twist = 0;
    t2.Twist = 0;
    if (odd) disk.Side = !disk.Side;
    changed = true;
  }
  return changed;
}

void MergeMultiTwistBands(TSeiffert& S) {
  // Each successful merge removes one disk, which bounds the loop.
  while (MergeBandsAtDisk(S)) {
  }
  AdjustAllAttachmentSlots(S);
}

bool MergeBandsAtDisk(TSeiffert& S) {
  int32_t a = 0;
  for (int32_t d = S.NDisks; d >= 1 && a == 0; --d) {
    const TDisk& disk = S.Disks[d];
    if (disk.NAttach == 2 && disk.Attach[1].Band != disk.Attach[2].Band) a = d;
  }
  if (a == 0) return false;
  const TAttachRef att1{a, 1}, att2{a, 2};
  const int32_t b1 = S.Disks[a].Attach[1].Band, b2 = S.Disks[a].Attach[2].Band;
  TTube& band1 = S.Bands[b1];
  const TTube& band2 = S.Bands[b2];
  const TAttachRef far1 = OtherEnd(band1, att1), far2 = OtherEnd(band2, att2);
  band1.Twist = CheckedAdd(band1.Twist, band2.Twist);
  // Both far ends on one disk make the fused band a loop, so the offset between the centres is
  // taken while the removed disk still exists.
  if (far1.Disk == far2.Disk) SubVector(S.Disks[a].Center, S.Disks[far1.Disk].Center, band1.MergedFrom);
  // Must precede DeleteBand, which may renumber b1: with b1 = 5 and b2 = 3, this attachment ends
  // up naming band 4.
  AttachmentAt(S, far2).Band = b1;
  if (band1.EndA == far1)
    band1.EndB = far2;
  else
    band1.EndA = far2;
  DeleteBand(S, b2);
  DeleteDisk(S, a);
  return true;
}

void DeleteBand(TSeiffert& S, int32_t Band) {
  if (Band < 1 || Band > S.NBands) return;
  for (int32_t i = Band; i < S.NBands; ++i) {
    const TTube& above = S.Bands[i + 1];
    // A band without ends has no attachments to re-point.
    if (!above.EndA.IsNil()) {
      AttachmentAt(S, above.EndA).Band = i;
      AttachmentAt(S, above.EndB).Band = i;
    }
    S.Bands[i] = above;
  }
  S.Bands[S.NBands] = TTube{};
  --S.NBands;
}

void DeleteDisk(TSeiffert& S, int32_t D) {
  if (D < 1 || D > S.NDisks) return;
  for (int32_t i = D + 1; i <= S.NDisks; ++i) {
    TDisk& disk = S.Disks[i];
    for (int32_t k = 1; k <= disk.NAttach; ++k) {
      TDiskTube& att = disk.Attach[k];
      att.Disk = i - 1;
      TTube& band = S.Bands[att.Band];
      // Ascending order keeps an end already moved to disk i - 1 from matching again.
      const TAttachRef here{i, k};
      // Both ends of a band that joins the disk to itself move with it.
      if (band.EndA == here)
        band.EndA = TAttachRef{i - 1, k};
      else if (band.EndB == here)
        band.EndB = TAttachRef{i - 1, k};
    }
    S.Disks[i - 1] = disk;
  }
  S.Disks[S.NDisks] = TDisk{};
  --S.NDisks;
}

void AdjustAllAttachmentSlots(TSeiffert& S) {
  for (int32_t d = 1; d <= S.NDisks; ++d) AdjustAttachmentSlots(S, d);
}

void AdjustAttachmentSlots(TSeiffert& S, int32_t D) {
  TDisk& disk = S.Disks[D];
  const int32_t n = disk.NAttach, slots = disk.NSlots;
  if (n == 0 || slots <= 0) return;
  constexpr long double kTwoPi = 6.28318530717958647692528676655900577L;
  FixedArray<int32_t, 1, kMaxAttachments> target;
  for (int32_t k = 1; k <= n; ++k) {
    const TTube& band = S.Bands[disk.Attach[k].Band];
    const int32_t far = band.EndA.Disk == D ? band.EndB.Disk : band.EndA.Disk;
    const long double dx = static_cast<long double>(S.Disks[far].Center.X) - disk.Center.X;
    const long double dy = static_cast<long double>(S.Disks[far].Center.Y) - disk.Center.Y;
    // Negated because slots count clockwise from +x: with 8 slots, a far disk towards -y gives 8 *
    // 1/4 = slot 2.
    long double angle = -std::atan2(dy, dx);
    if (angle < 0) angle += kTwoPi;
    int32_t t = RoundToInt(slots * angle / kTwoPi);
    // An angle just below a full turn rounds up to slots, which is slot 0.
    if (t >= slots) t -= slots;
    target[k] = t;
  }
  for (int32_t k = 1; k <= n; ++k) {
    TDiskTube& att = disk.Attach[k];
    if (std::abs(target[k] - att.Slot) != slots / 2) continue;
    const int32_t before = disk.Attach[k == 1 ? n : k - 1].Slot, after = disk.Attach[k == n ? 1 : k + 1].Slot;
    for (const int32_t step : {-2, 2}) {
      // The second modulo lifts negatives: slot 1 - 2 of 8 gives 7.
      const int32_t candidate = ((att.Slot + step) % slots + slots) % slots;
      if (candidate != before && candidate != after) {
        att.Slot = candidate;
        break;
      }
    }
  }
}

}  // namespace plicorama
