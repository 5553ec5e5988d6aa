// The flat layout: the closed braid laid out in the plane z = 0. Every
// crossing becomes two disks side by side, one on each strand it joins,
// joined by the crossing band; chain bands join the successive disks of each
// strand. Crossings run along x, strands along y, centred on the origin.
#pragma once

#include <cstdint>

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Disk numbers of the flat layout run to 1000: two per crossing.
inline constexpr int32_t kMaxFlatCrossings = 500;

// Builds the flat skeleton of S's braid: 2 NCross disks of 8 slots (slot 0
// towards +x, 2 towards -y, 4 towards -x, 6 towards +y), the crossing bands
// in crossing order, then the chain bands strand by strand. A strand without
// crossings gets no disk. Throws BoundsError for more than 500 crossings,
// before anything of S is changed.
void BuildFlatLayout(TSeiffert& S, const TParams& Settings);

// Gives every disk of S its side through the bands: an odd band joins
// opposite sides, an even one equal sides; the first disk of every group gets
// True. A disk reached again keeps its side, and Orientable is not touched.
void OrientFlatDisks(TSeiffert& S);

}  // namespace plicorama
