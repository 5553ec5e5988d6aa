#include "mesh/edge_table.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

void AllocateVertexEdgeLists(TMesh& mesh) {
  DynArray<int32_t> corners(mesh.NVerts);
  for (int32_t f = 0; f < mesh.NFaces; ++f)
    for (const int32_t v : mesh.Faces[f].V)
      if (v != kNone) ++corners[v];
  for (int32_t v = 0; v < mesh.NVerts; ++v) {
    mesh.Verts[v].Edges = DynArray<int32_t>(corners[v]);
    mesh.Verts[v].NEdges = 0;
  }
}

void AddVertexEdge(TMesh& mesh, int32_t edge, int32_t vertex) {
  if (vertex == kNone) return;
  TVertex& v = mesh.Verts[vertex];
  v.Edges[v.NEdges] = edge;  // throws when the fan is full
  ++v.NEdges;
}

int32_t FindEdge(const TMesh& mesh, int32_t b, int32_t a) {
  const TVertex& vb = mesh.Verts[b];
  for (int32_t k = 0; k < vb.NEdges; ++k) {
    const TEdge& e = mesh.Edges[vb.Edges[k]];
    if ((e.V0 == a && e.V1 == b) || (e.V0 == b && e.V1 == a)) return vb.Edges[k];
  }
  return kNone;
}

int32_t FindOrAddEdge(TMesh& mesh, int32_t face, int32_t a, int32_t b) {
  if (a == kNone || b == kNone) return kNone;
  const int32_t found = FindEdge(mesh, b, a);
  if (found != kNone) {
    mesh.Edges[found].FaceB = face;
    return found;
  }
  const int32_t index = mesh.NEdges;
  TEdge& e = mesh.Edges[index];  // throws when the table is full
  mesh.NEdges = index + 1;
  AddVertexEdge(mesh, index, a);
  AddVertexEdge(mesh, index, b);
  e.FaceA = face;
  e.V0 = a;
  e.V1 = b;
  return index;
}

void AddFaceEdges(TMesh& mesh, int32_t face) {
  for (int i = 0; i < 4; ++i) {
    const TFace& f = mesh.Faces[face];
    const int32_t e = FindOrAddEdge(mesh, face, f.V[i], f.V[(i + 1) % 4]);
    mesh.Faces[face].E[i] = e;
  }
}

bool ShareQuad(const TEdge& a, const TEdge& b) {
  return a.FaceA == b.FaceA || a.FaceA == b.FaceB || a.FaceB == b.FaceA || a.FaceB == b.FaceB;
}

void SortVertexEdges(TMesh& mesh, TVertex& v) {
  const int32_t n = v.NEdges;
  for (int32_t i = 0; i + 2 <= n; ++i)
    for (int32_t j = i + 2; j < n; ++j)
      if (ShareQuad(mesh.Edges[v.Edges[i]], mesh.Edges[v.Edges[j]])) std::swap(v.Edges[i + 1], v.Edges[j]);
}

}  // namespace

void BuildEdges(TMesh& Mesh) {
  Mesh.Edges = DynArray<TEdge>(CheckedMul(int64_t{2}, int64_t{Mesh.NFaces}));
  Mesh.NEdges = 0;
  AllocateVertexEdgeLists(Mesh);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    try {
      AddFaceEdges(Mesh, f);
    } catch (const BoundsError&) {
      Mesh.NEdges = 0;
    }
  }
  for (int32_t v = 0; v < Mesh.NVerts; ++v) SortVertexEdges(Mesh, Mesh.Verts[v]);
}

}  // namespace plicorama
