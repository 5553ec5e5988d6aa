// Meshing of ordinary (not T-joint) disks: a closed grid of vertices on an
// ellipsoid, re-spread round every attachment so that the square ring of grid
// vertices bordering the band's hole lies on the band's cross-section ellipse.
#pragma once

#include <cstdint>

#include "mesh/mesh_build.h"

namespace plicorama {

// Creates and places the grid of disk D (after the grid sizing): NRows rows of
// NSlots columns, one shared vertex for each pole row. Sets TopPole and
// BottomPole; in the reduced mesh also NSlots and the attachment slots.
void BuildDiskMesh(TMeshBuild& B, int32_t D);

// The grid entry at ((Row + NRows) mod NRows, (Column + NSlots) mod NSlots);
// the arguments may be up to one period below 0. kNone where a hole was cut.
int32_t DiskGridVertex(const TDisk& Disk, int32_t Column, int32_t Row);

// Half-width hx (in columns) and half-height hy (in rows) of the band's
// cross-section round attachment A of disk D.
void ComputeAttachmentExtent(const TMeshBuild& B, const TDisk& D, const TDiskTube& A, double& hx, double& hy);

// The parameter span of an arc of length L of the ellipse (a cos t, b sin t)
// centred at Theta0. Work is bounded by one turn of the ellipse.
double EllipseArcAngle(double L, double Theta0, double A, double Bv);

}  // namespace plicorama
