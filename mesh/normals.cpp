/*
 * Turns vertex positions into quad normals and sums those into vertex normals, so after a move the
 * face pass must run first. Both passes use Mesh.VectorScratch as working space and overwrite its
 * contents. On request, sharp edges replace the sums at their ends before these are normalized and
 * stored.
 */
#include "mesh/normals.h"

#include <utility>

namespace plicorama {

namespace {

void SetRimVertexNormals(const TMesh& mesh, ReservedArray<TVector>& normals) {
  for (int32_t i = 0; i < mesh.NEdges; ++i) {
    const TEdge& e = mesh.Edges[i];
    if (e.FaceA == kNone || e.FaceB == kNone || e.V0 == kNone || e.V1 == kNone) continue;
    if (e.V0 < 0 || e.V0 >= mesh.NVerts) throw BoundsError(e.V0, 0, mesh.NVerts - 1);
    if (e.V1 < 0 || e.V1 >= mesh.NVerts) throw BoundsError(e.V1, 0, mesh.NVerts - 1);
    const TVector& na = mesh.Faces[e.FaceA].Normal;
    // Below -0.85 the two unit normals are more than about 148 degrees apart; a NaN also skips the
    // edge.
    if (!(DotProduct(na, mesh.Faces[e.FaceB].Normal) < -0.85)) continue;
    TVector d, n;
    SubVector(mesh.Verts[e.V1].Pos, mesh.Verts[e.V0].Pos, d);
    CrossProduct(na, d, n);
    NormalizeVector(n);
    // Replaces the sum, so a vertex on several sharp edges keeps the normal of the last one in
    // edge order.
    normals[e.V0] = n;
    normals[e.V1] = n;
  }
}

}  // namespace

void ComputeFaceNormals(TMesh& Mesh) {
  // The positions in one contiguous array first: the quads read them at random.
  ReservedArray<TVector>& pos = Mesh.VectorScratch;
  pos.SetLength(Mesh.NVerts);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) pos[v] = std::as_const(Mesh).Verts[v].Pos;
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    TFace& face = Mesh.Faces[f];
    TVector p[4];
    for (int i = 0; i < 4; ++i) p[i] = pos[face.V[i]];
    TVector e[4];
    for (int i = 0; i < 4; ++i) SubVector(p[(i + 1) % 4], p[i], e[i]);
    TVector a, b;
    CrossProduct(e[0], e[1], a);
    CrossProduct(e[2], e[3], b);
    AddVector(a, b, face.Normal);
    NormalizeVector(face.Normal);
  }
}

void ComputeVertexNormals(TMesh& Mesh, bool RimNormals) {
  // Summed, set on the rims and normalized in one contiguous array, then
  // stored in the vertex records.
  if (Mesh.NVerts == 0) return;
  ReservedArray<TVector>& sum = Mesh.VectorScratch;
  sum.SetLength(Mesh.NVerts);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) ZeroVector(sum[v]);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    const TFace& face = std::as_const(Mesh).Faces[f];
    // Unit normals are added, so a large quad counts no more than a small one.
    for (const int32_t v : face.V) AddVector(sum[v], face.Normal, sum[v]);
  }
  if (RimNormals) SetRimVertexNormals(Mesh, sum);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) {
    NormalizeVector(sum[v]);
    Mesh.Verts[v].Normal = sum[v];
  }
}

}  // namespace plicorama
