#include "mesh/minimal_surface.h"

#include <algorithm>
#include <utility>

#include "mesh/link_lines.h"
#include "mesh/normals.h"

namespace plicorama {

void RelaxMinimalSurface(int32_t Iterations, TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  LabelVerticesByColor(mesh);
  for (int32_t i = 0; i < Iterations; ++i) {
    ComputeFaceNormals(mesh);
    ComputeVertexNormals(mesh, false);
    AccumulateMinSurface(B);
    MoveAlongNormals(B);
  }
}

void AccumulateMinSurface(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  mesh.MinSurface.SetLength(mesh.NVerts);
  for (int32_t v = 0; v < mesh.NVerts; ++v) mesh.MinSurface[v] = TMinSurfaceSums{};
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    const TFace& face = mesh.Faces[f];
    for (int i = 0; i < 4; ++i) AccumulateMinSurfaceCorner(mesh, face.V[i], face.V[(i + 1) % 4], face.V[(i + 2) % 4]);
  }
}

void AccumulateMinSurfaceCorner(TMesh& Mesh, int32_t A, int32_t B, int32_t C) {
  TVertex& b = Mesh.Verts[B];
  const TVector& n = b.Normal;
  // Moving b by k n changes the doubled area vector u x w of the triangle
  // into u x w - k (d x n); the sum of its squared lengths over b's corners
  // is least for k = sum (t . d) / sum (|d|^2 - (d . n)^2).
  TVector u, w, d;
  SubVector(Mesh.Verts[A].Pos, b.Pos, u);
  SubVector(Mesh.Verts[C].Pos, b.Pos, w);
  SubVector(u, w, d);
  const double wn = DotProduct(w, n), un = DotProduct(u, n), dn = DotProduct(d, n);
  // t = (w . n) u - (u . n) w, dotted with d.
  TMinSurfaceSums& sums = Mesh.MinSurface[B];
  sums.AccA += wn * DotProduct(u, d) - un * DotProduct(w, d);
  sums.AccB += DotProduct(d, d) - dn * dn;
}

void MoveAlongNormals(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  const int32_t summed = std::min(mesh.NVerts, mesh.MinSurface.Length());
  for (int32_t v = 0; v < summed; ++v) {
    TVertex& vertex = mesh.Verts[v];
    const TMinSurfaceSums& sums = std::as_const(mesh).MinSurface[v];
    if (vertex.ColorLabel == 2 || sums.AccB == 0) continue;
    TVector move;
    ScaleVector(vertex.Normal, move, sums.AccA / sums.AccB);
    AddVector(vertex.Pos, move, vertex.Pos);
  }
}

}  // namespace plicorama
