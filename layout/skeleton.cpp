/*
 * Holds the disk-and-band operations that layouts share. A band end is a (disk, index) reference,
 * and the attachment at that place names the band in turn, so both sides must change together.
 * AddAttachment fills the disk side and returns the reference for the caller to store in the band;
 * SwapAttachments, on which SortAttachments relies, updates both. OrientDisksThroughBands follows
 * these links to give each disk its side.
 */
#include "layout/skeleton.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/checked_int.h"

namespace plicorama {

TDiskTube& AttachmentAt(TSeiffert& S, TAttachRef Ref) { return S.Disks[Ref.Disk].Attach[Ref.Index]; }

const TDiskTube& AttachmentAt(const TSeiffert& S, TAttachRef Ref) { return S.Disks[Ref.Disk].Attach[Ref.Index]; }

TAttachRef AddAttachment(TSeiffert& S, int32_t Disk, int32_t Slot, uint8_t EndKind, int32_t Band) {
  TDisk& d = S.Disks[Disk];
  const int32_t index = d.NAttach + 1;
  TDiskTube& a = d.Attach[index];  // throws for a 51st attachment
  // Raised only after the access above has succeeded, so a full disk keeps a valid count.
  d.NAttach = index;
  a = TDiskTube{};
  a.Slot = Slot;
  a.EndKind = EndKind;
  a.Disk = Disk;
  a.Band = Band;
  return TAttachRef{Disk, index};
}

// Only EndA is compared, so Ref must be one of the band's two ends.
TAttachRef OtherEnd(const TTube& Band, TAttachRef Ref) { return Band.EndA == Ref ? Band.EndB : Band.EndA; }

void ResetSkeleton(TSeiffert& S, int64_t DiskArrayLength, int64_t BandArrayLength) {
  S.Disks = DynArray<TDisk>(DiskArrayLength);
  S.Bands = DynArray<TTube>(BandArrayLength);
  S.NDisks = 0;
  S.NBands = 0;
}

void SetHorizontalDiskFrame(TDisk& D) {
  SetVector(D.Normal, 0, 0, 1);
  SetVector(D.AxisU, 1, 0, 0);
  SetVector(D.AxisV, 0, -1, 0);
}

int32_t CrossingTwist(const TSeiffert& S, int32_t J) {
  return CheckedMul(S.Gens[J] > 0 ? int32_t{1} : int32_t{-1}, S.Mults[J]);
}

// Counts without building: a crossing of generator g takes one attachment on disk g and one on g +
// 1. Generators 1, 1, -2 give disks 1, 2 and 3 the counts 2, 3 and 1.
void CheckStrandAttachments(const TSeiffert& S) {
  DynArray<int32_t> count(int64_t{S.NStrands} + 1);
  for (int32_t j = 1; j <= S.NCross; ++j) {
    const int32_t g = std::abs(S.Gens[j]);
    if (g == 0) continue;
    for (const int32_t disk : {g, g + 1})
      if (++count[disk] > kMaxAttachments) throw BoundsError(kMaxAttachments + 1, 1, kMaxAttachments);
  }
}

void BuildSingleDiskLayout(TSeiffert& S, const TParams& Settings) {
  // Lengths include index 0, which stays unused: room for disk 1 and for no band.
  ResetSkeleton(S, 2, 1);
  S.NDisks = 1;
  TDisk& d = S.Disks[1];
  SetHorizontalDiskFrame(d);
  ZeroVector(d.Center);
  d.Diameter = Settings.Diameter;
  d.Thickness = Settings.Height;
  d.NAttach = 0;
  d.NSlots = 4;
  d.NRows = 3;
  d.Side = true;
}

void SwapAttachments(TSeiffert& S, int32_t D, int32_t A, int32_t B) {
  const TAttachRef refA{D, A}, refB{D, B};
  TDisk& disk = S.Disks[D];
  // Re-point every end that names A or B, each end once.
  const auto repoint = [&](TAttachRef& end) {
    if (end == refA)
      end = refB;
    else if (end == refB)
      end = refA;
  };
  TTube& bandA = S.Bands[disk.Attach[A].Band];
  repoint(bandA.EndA);
  repoint(bandA.EndB);
  TTube& bandB = S.Bands[disk.Attach[B].Band];
  // A band with both ends in this swap was fully re-pointed above; a second pass would undo it.
  if (&bandB != &bandA) {
    repoint(bandB.EndA);
    repoint(bandB.EndB);
  }
  // Comes last because the band lookups above read the attachments at their old places.
  std::swap(disk.Attach[A], disk.Attach[B]);
}

// The strict comparison keeps attachments with equal slots in their existing order.
void SortAttachments(TSeiffert& S, int32_t D) {
  const int32_t n = S.Disks[D].NAttach;
  for (int32_t pass = 1; pass < n; ++pass)
    for (int32_t i = 1; i < n; ++i)
      if (S.Disks[D].Attach[i].Slot > S.Disks[D].Attach[i + 1].Slot) SwapAttachments(S, D, i, i + 1);
}

// The first band to reach a disk decides its side; later bands to it are skipped. StartSide is
// asked once per connected group, for its lowest-numbered disk.
void OrientDisksThroughBands(TSeiffert& S, const std::function<bool(int32_t Disk)>& StartSide,
                             const std::function<bool(const TTube& Band, int32_t Near, int32_t Far)>& ChangesSide) {
  for (int32_t d = 1; d <= S.NDisks; ++d) S.Disks[d].Visited = false;
  // The walk keeps its own stack of (disk, next attachment), so a long chain
  // of disks costs no call depth; the order is that of a recursive walk.
  struct TStep {
    int32_t Disk;
    int32_t Next;
  };
  std::vector<TStep> path;
  const auto reach = [&](int32_t d, bool side) {
    S.Disks[d].Visited = true;
    S.Disks[d].Side = side;
    path.push_back(TStep{d, 1});
  };
  for (int32_t first = 1; first <= S.NDisks; ++first) {
    if (S.Disks[first].Visited) continue;
    reach(first, StartSide(first));
    while (!path.empty()) {
      TStep& step = path.back();
      const int32_t near = step.Disk;
      if (step.Next > S.Disks[near].NAttach) {
        path.pop_back();
        continue;
      }
      // Advanced before reach is called, since its push_back can move the stack and leave step
      // dangling.
      const int32_t k = step.Next++;
      const TTube& band = S.Bands[S.Disks[near].Attach[k].Band];
      if (band.EndA.IsNil()) continue;
      const int32_t far = OtherEnd(band, TAttachRef{near, k}).Disk;
      if (S.Disks[far].Visited) continue;
      reach(far, S.Disks[near].Side != ChangesSide(band, near, far));
    }
  }
}

}  // namespace plicorama
