// Skeleton routines that every layout shares, and the layout of a knot text
// without crossings.
#pragma once

#include <cstdint>
#include <functional>

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Gives S fresh, cleared disk and band arrays of the given lengths (index 0
// included), so nothing of an earlier build survives. NDisks and NBands are 0.
void ResetSkeleton(TSeiffert& S, int64_t DiskArrayLength, int64_t BandArrayLength);

// One disk with 4 slots, no attachment and no band.
void BuildSingleDiskLayout(TSeiffert& S, const TParams& Settings);

// Orders the attachments of disk D by slot (stable) and re-points the band ends.
void SortAttachments(TSeiffert& S, int32_t D);

// Exchanges attachments A and B of disk D; every band end keeps referring to
// the attachment that holds its data, also when both belong to one band.
void SwapAttachments(TSeiffert& S, int32_t D, int32_t A, int32_t B);

// The frame of a horizontal disk: Normal +z, slot 0 towards +x, slot angles
// running towards -y (clockwise seen from above).
void SetHorizontalDiskFrame(TDisk& D);

// The signed half-twists of crossing J's band: sign(Gens[J]) * Mults[J].
// Throws OverflowError when that does not fit.
int32_t CrossingTwist(const TSeiffert& S, int32_t J);

// For layouts that put both ends of crossing j on strand disks |Gens[j]| and
// |Gens[j]| + 1: throws BoundsError when a strand disk would get more than 50
// attachments. Counting first keeps a long word from allocating skeleton
// arrays that the 51st attachment would reject anyway.
void CheckStrandAttachments(const TSeiffert& S);

// Gives every disk 1..NDisks a side by a depth-first walk through the bands:
// the lowest-numbered disk not yet reached starts a group with
// StartSide(disk); from a disk, its attachments are followed in order, and
// the disk at a band's far end gets the near disk's side, inverted when
// ChangesSide(band, near disk, far disk). A disk reached again keeps its side:
// no conflict is looked for. Leaves Visited set on every disk.
void OrientDisksThroughBands(TSeiffert& S, const std::function<bool(int32_t Disk)>& StartSide,
                             const std::function<bool(const TTube& Band, int32_t Near, int32_t Far)>& ChangesSide);

}  // namespace plicorama
