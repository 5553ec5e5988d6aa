// Skeleton routines that every layout shares, and the layout of a knot text
// without crossings.
#pragma once

#include <cstdint>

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

}  // namespace plicorama
