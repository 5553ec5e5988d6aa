// The bounding box of the current mesh, which sizes and places the sky sphere.
#pragma once

#include "layout/mesh_records.h"
#include "layout/vector_math.h"
#include "platform/checked_array.h"

namespace plicorama {

struct TAxisRange {
  double Min = 0;
  double Max = 0;
};
// Per axis: 1 x, 2 y, 3 z; recomputed every time the sky is compiled.
extern FixedArray<TAxisRange, 1, 3> MeshBox;

// MeshBox of the NVerts vertices in use; Extent the largest of the three
// extents (x first, a later axis only when strictly larger) and Center the
// box centre. Returns false, changing nothing, for a mesh without vertices.
bool ComputeMeshBounds(const TMesh& Mesh, double& Extent, TVector& Center);

}  // namespace plicorama
