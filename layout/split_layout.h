// The split layout: the stack of strand disks folded at one generator
// position. Strands below the split stand in a left column, the others in a
// right column, both rising from z = 0; crossing bands run inside a column
// or, at the split, between the two bottom disks. Both columns are turned
// about their axes by the rotations of a TSplitRotations record, which an
// exhaustive search chooses so that the bands at the split stay short.
#pragma once

#include "layout/build_controls.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Builds the split skeleton of S's braid at Settings.SplitAt: NStrands disks
// and NCross bands. With Rotations.AutoTwist and a split between two disks it
// searches the rotations and writes them into R1 and R2; then it turns the
// left column by R1 slots and the right one by R2. Attachments end sorted by
// slot on every disk, and the disks get sides through the bands (inside a
// column an odd band joins equal sides, across the split opposite ones, an
// even band the reverse). Throws BoundsError for a disk with more than 50
// attachments.
void BuildSplitLayout(TSeiffert& S, const TParams& Settings, TSplitRotations& Rotations);

}  // namespace plicorama
