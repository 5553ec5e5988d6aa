// Band ends: a square hole is cut out of the disk grid at each attachment and
// the ring of grid vertices round it becomes the first or last ring of the
// band's tube, so disk and tube share those vertices and the mesh is closed.
#pragma once

#include <cstdint>

#include "mesh/mesh_build.h"

namespace plicorama {

// Connects the tube ends of band Band, then builds the tube between them.
void BuildTubeMesh(TMeshBuild& B, int32_t Band);

// Sizes the band's grid, sets its Flip, cuts both holes and stores ring 0
// and ring Along-1, each started at the offset that the disks' sides and the
// band's twist call for.
void ConnectTubeEnds(TMeshBuild& B, int32_t Band);

// The 8e vertices round the square hole of half-size E at attachment Ref,
// walked from (Slot - E, rc) towards row 0 and round; the inside of the hole
// is removed from the grid and the attachment's CenterPoint set. On T-joint
// disks the attachment's Ring, with nothing cut.
DynArray<int32_t> CutAttachmentHole(TMeshBuild& B, TAttachRef Ref, int32_t E);

}  // namespace plicorama
