/*
 * Finds the box in one pass over the vertices in use, keeps it in the shared MeshBox, and derives
 * the largest side and the centre from it.
 */
#include "view/mesh_bounds.h"

namespace plicorama {

FixedArray<TAxisRange, 1, 3> MeshBox;

bool ComputeMeshBounds(const TMesh& Mesh, double& Extent, TVector& Center) {
  if (Mesh.NVerts <= 0) return false;
  const auto coordinate = [&](int32_t V, int Axis) {
    const TVector& p = Mesh.Verts[V].Pos;
    return static_cast<double>(Axis == 1 ? p.X : Axis == 2 ? p.Y : p.Z);
  };
  // Starting from vertex 0 instead of zero keeps the box tight: x values from 5 to 8 give Min 5.
  // It also makes Min <= Max from the start, so one value cannot move both ends.
  for (int axis = 1; axis <= 3; ++axis) MeshBox[axis] = {coordinate(0, axis), coordinate(0, axis)};
  for (int32_t v = 1; v < Mesh.NVerts; ++v)
    for (int axis = 1; axis <= 3; ++axis) {
      const double c = coordinate(v, axis);
      if (c < MeshBox[axis].Min)
        MeshBox[axis].Min = c;
      else if (c > MeshBox[axis].Max)
        MeshBox[axis].Max = c;
    }
  Extent = MeshBox[1].Max - MeshBox[1].Min;
  for (int axis = 2; axis <= 3; ++axis)
    if (MeshBox[axis].Max - MeshBox[axis].Min > Extent) Extent = MeshBox[axis].Max - MeshBox[axis].Min;
  SetVector(Center, (MeshBox[1].Min + MeshBox[1].Max) / 2, (MeshBox[2].Min + MeshBox[2].Max) / 2,
            (MeshBox[3].Min + MeshBox[3].Max) / 2);
  return true;
}

}  // namespace plicorama
