// The stacked layout: one horizontal disk per strand, stacked along z, and one
// band per crossing. Flipped generator positions become rings of small
// upright disks between their two strand disks. Finally the disks get sides
// by a 2-colouring through the bands; a conflict clears S.Orientable.
#pragma once

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// One ring disk of a flipped position.
struct TRingEntry {
  int32_t DiskIndex = 0;  // index in Disks when it was added
  int32_t Level = 0;      // -1 / +1 anchor of a band to that neighbour position, 0 between crossings on p
  int32_t LinkBand = 0;   // band from the previous ring disk; -1 none (open chain), 0 not yet set
  int32_t Gen = 0;
  double Angle = 0;       // on the ring circle, radians
};

// Builds the stacked skeleton of S's braid. Throws BoundsError for a disk
// with more than 50 attachments or a flipped position with more than 100
// crossings or ring disks.
void BuildStackedLayout(TSeiffert& S, const TParams& Settings);

}  // namespace plicorama
