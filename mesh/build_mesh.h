// The one road from a skeleton to the closed quad mesh with its link lines
// and normals.
#pragma once

#include "layout/build_controls.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Full rebuild of S's mesh from its skeleton: grid sizes, allocation, disks,
// tubes, quads, the minimal-surface relaxation (MinSurfIterations), edge
// table, double-knot band, link lines, normals. Settings
// is copied at entry. In smoothed mode only the normals are recomputed.
// On an error S is left with an empty mesh and the error propagates.
void BuildMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls);

}  // namespace plicorama
