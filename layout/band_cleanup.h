// Two optional simplifications of a finished skeleton before it is meshed:
// opposite half-twists cancelled at a disk of two bands, and disks of two
// bands removed by fusing their bands into one. Both work in place and keep
// the skeleton's references consistent (every record move re-points the
// band ends and attachments that name it).
#pragma once

#include <cstdint>

#include "layout/surface.h"

namespace plicorama {

// Repeats CancelTwistPairs until a pass changes nothing.
void ReduceTwists(TSeiffert& S);

// One pass over disks 1..NDisks: at a disk with exactly two attachments of
// two different bands whose twists are opposite and not 0, both twists
// become 0. An odd pair also inverts the disk's Side (the untwisted bands
// then join opposite sides); an even twist keeps the relation of the sides,
// so the side stays. True when something changed.
bool CancelTwistPairs(TSeiffert& S);

// Repeats MergeBandsAtDisk while it removes a disk, then turns band ends that
// point straight away from their far disk (AdjustAllAttachmentSlots).
void MergeMultiTwistBands(TSeiffert& S);

// Removes the highest disk with exactly two attachments of different bands:
// its two bands become one with the summed twists, running between their far
// ends. False when there is no such disk. Throws OverflowError when the
// summed twist does not fit.
bool MergeBandsAtDisk(TSeiffert& S);

// Removes band Band (1..NBands; nothing happens otherwise) and moves the
// bands above it down one place, re-pointing their attachments.
void DeleteBand(TSeiffert& S, int32_t Band);

// Removes disk D and moves the disks above it down one place, re-pointing
// their attachments' Disk and the band ends that refer to them. D's own
// attachments must no longer be ends of any band.
void DeleteDisk(TSeiffert& S, int32_t D);

// AdjustAttachmentSlots for every disk 1..NDisks.
void AdjustAllAttachmentSlots(TSeiffert& S);

// Moves every attachment of D whose slot lies exactly opposite the direction
// of its band's far disk two slots back, or else two forward, when that slot
// is not taken by its neighbouring attachments.
void AdjustAttachmentSlots(TSeiffert& S, int32_t D);

}  // namespace plicorama
