#include "mesh/normals.h"

namespace plicorama {

namespace {

void SetRimVertexNormals(TMesh& mesh) {
  for (int32_t i = 0; i < mesh.NEdges; ++i) {
    const TEdge& e = mesh.Edges[i];
    if (e.FaceA == kNone || e.FaceB == kNone || e.V0 == kNone || e.V1 == kNone) continue;
    const TVector& na = mesh.Faces[e.FaceA].Normal;
    if (!(DotProduct(na, mesh.Faces[e.FaceB].Normal) < -0.85)) continue;
    TVector d, n;
    SubVector(mesh.Verts[e.V1].Pos, mesh.Verts[e.V0].Pos, d);
    CrossProduct(na, d, n);
    NormalizeVector(n);
    mesh.Verts[e.V0].Normal = n;
    mesh.Verts[e.V1].Normal = n;
  }
}

}  // namespace

void ComputeFaceNormals(TMesh& Mesh) {
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    TFace& face = Mesh.Faces[f];
    TVector p[4];
    for (int i = 0; i < 4; ++i) p[i] = Mesh.Verts[face.V[i]].Pos;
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
  for (int32_t v = 0; v < Mesh.NVerts; ++v) ZeroVector(Mesh.Verts[v].Normal);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    const TFace& face = Mesh.Faces[f];
    for (const int32_t v : face.V) AddVector(Mesh.Verts[v].Normal, face.Normal, Mesh.Verts[v].Normal);
  }
  if (RimNormals) SetRimVertexNormals(Mesh);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) NormalizeVector(Mesh.Verts[v].Normal);
}

}  // namespace plicorama
