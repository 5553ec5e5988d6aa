// The quads of the surface: one per cell of every disk and tube grid, with
// the colour of the surface side (0 or 1) and the part (0 disk, 1 tube).
// The knot is exactly where quads of one part but different colour meet.
#pragma once

#include <cstdint>

#include "mesh/mesh_build.h"

namespace plicorama {

// Appends the quad (A, B, C, D) unless a corner is kNone (a cut hole).
// Throws BoundsError past the face capacity.
void AddQuad(TMeshBuild& B, int32_t A, int32_t Bv, int32_t C, int32_t D, int32_t Color, uint8_t Part);

// The quads of an ordinary disk grid: two pole caps and the rings between.
void MakeDiskFaces(TMeshBuild& B, int32_t Disk);

// The quads of a T-joint disk grid, one per cell of [across][around]; the
// colour changes at the middle around index.
void MakeTJointDiskFaces(TMeshBuild& B, int32_t Disk);

// The quads of a band's tube, coloured in two runs of columns.
void MakeTubeFaces(TMeshBuild& B, int32_t Band);

}  // namespace plicorama
