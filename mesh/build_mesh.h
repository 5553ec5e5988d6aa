// The one road from a skeleton to the closed quad mesh with its link lines
// and normals.
#pragma once

#include "layout/build_controls.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Full rebuild of S's mesh from its skeleton: grid sizes, allocation, disks,
// tubes, quads, presmoothing, Catmull-Clark levels, the minimal-surface
// relaxation (MinSurfIterations), edge table, double-knot band, link lines,
// normals. Settings is copied at entry. In smoothed mode only the normals are
// recomputed. On an error S is left with an empty mesh and the error
// propagates.
void BuildMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls);

// Refine: one more Catmull-Clark level on S's current mesh, also in smoothed
// mode, with the knot kept in place (it becomes the same curve sampled twice
// as densely); then the edge table, link lines and normals of the refined
// mesh. The arrays grow for the level. Colours carry over; the double-knot
// band is not applied again. A level the subdivision cannot make (a mesh
// that is not closed) is abandoned silently. A refined mesh too large for
// memory raises RangeError and leaves the mesh as it was; other errors leave
// an empty mesh and propagate.
void RefineMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls);

}  // namespace plicorama
