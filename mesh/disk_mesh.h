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

// The frame of a T-joint disk: the openings at +E1 (attachment A1), +E2
// (A2) and -E1 (A3); N along the disk's axis. E1 and E2 have length
// BandWidth / 2, N length BandHeight / 2.
struct TTJointFrame {
  int32_t A1 = 0, A2 = 0, A3 = 0;
  TVector E1, E2, N;
};

// A1 starts the turn after the widest gap between attachment slots (the
// first such gap on a tie); A2 and A3 follow it in cyclic order.
TTJointFrame ComputeTJointDiskFrame(const TMeshBuild& B, const TDisk& Disk);

// Meshes disk D (three attachments, after the T-joint sizing) as a
// three-way junction piece: a (4a+1) x (8a+1) grid, indexed [across][around],
// whose two corners at the last around index repeat the first, and collects
// its three openings' rings of 8a vertices into the attachments' Ring.
void BuildTJointDiskMesh(TMeshBuild& B, int32_t D);

// The grid entry at ((Row + NRows) mod NRows, (Column + NSlots) mod NSlots);
// the arguments may be up to one period below 0. kNone where a hole was cut.
int32_t DiskGridVertex(const TDisk& Disk, int32_t Column, int32_t Row);

// Half-width hx (in columns) and half-height hy (in rows) of the band's
// cross-section round attachment A of disk D.
void ComputeAttachmentExtent(TMeshBuild& B, const TDisk& D, const TDiskTube& A, double& hx, double& hy);

// The parameter span of an arc of length L of the ellipse (a cos t, b sin t)
// centred at Theta0. Work is bounded by one turn of the ellipse.
double EllipseArcAngle(double L, double Theta0, double A, double Bv);

}  // namespace plicorama
