#include "layout/skeleton.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

TDiskTube& AttachmentAt(TSeiffert& S, TAttachRef Ref) { return S.Disks[Ref.Disk].Attach[Ref.Index]; }

const TDiskTube& AttachmentAt(const TSeiffert& S, TAttachRef Ref) { return S.Disks[Ref.Disk].Attach[Ref.Index]; }

TAttachRef AddAttachment(TSeiffert& S, int32_t Disk, int32_t Slot, uint8_t EndKind, int32_t Band) {
  TDisk& d = S.Disks[Disk];
  const int32_t index = d.NAttach + 1;
  TDiskTube& a = d.Attach[index];  // throws for a 51st attachment
  d.NAttach = index;
  a = TDiskTube{};
  a.Slot = Slot;
  a.EndKind = EndKind;
  a.Disk = Disk;
  a.Band = Band;
  return TAttachRef{Disk, index};
}

TAttachRef OtherEnd(const TTube& Band, TAttachRef Ref) { return Band.EndA == Ref ? Band.EndB : Band.EndA; }

void ResetSkeleton(TSeiffert& S, int64_t DiskArrayLength, int64_t BandArrayLength) {
  S.Disks = DynArray<TDisk>(DiskArrayLength);
  S.Bands = DynArray<TTube>(BandArrayLength);
  S.NDisks = 0;
  S.NBands = 0;
}

void BuildSingleDiskLayout(TSeiffert& S, const TParams& Settings) {
  ResetSkeleton(S, 2, 1);
  S.NDisks = 1;
  TDisk& d = S.Disks[1];
  SetVector(d.Normal, 0, 0, 1);
  SetVector(d.AxisU, 1, 0, 0);
  SetVector(d.AxisV, 0, -1, 0);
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
  if (&bandB != &bandA) {
    repoint(bandB.EndA);
    repoint(bandB.EndB);
  }
  std::swap(disk.Attach[A], disk.Attach[B]);
}

void SortAttachments(TSeiffert& S, int32_t D) {
  const int32_t n = S.Disks[D].NAttach;
  for (int32_t pass = 1; pass < n; ++pass)
    for (int32_t i = 1; i < n; ++i)
      if (S.Disks[D].Attach[i].Slot > S.Disks[D].Attach[i + 1].Slot) SwapAttachments(S, D, i, i + 1);
}

}  // namespace plicorama
