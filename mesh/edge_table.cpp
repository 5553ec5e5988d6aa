#include "mesh/edge_table.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// Sizes every vertex's fan by the quad corners that refer to it (on a
// closed quad mesh a vertex has as many edges as corners) and lays the fans
// out one after the other in FanEdges.
void AllocateVertexEdgeLists(TMesh& mesh) {
  for (int32_t v = 0; v < mesh.NVerts; ++v) {
    TVertex& vertex = mesh.Verts[v];
    vertex.NEdges = 0;
    vertex.FanRoom = 0;
  }
  for (int32_t f = 0; f < mesh.NFaces; ++f)
    for (const int32_t v : mesh.Faces[f].V) {
      if (v == kNone) continue;
      if (v < 0 || v >= mesh.NVerts) throw BoundsError(v, 0, mesh.NVerts - 1);
      ++mesh.Verts[v].FanRoom;
    }
  int32_t start = 0;
  for (int32_t v = 0; v < mesh.NVerts; ++v) {
    TVertex& vertex = mesh.Verts[v];
    vertex.FanStart = start;
    start = CheckedAdd(start, vertex.FanRoom);
  }
  mesh.FanEdges.SetLength(start);
}

void AddVertexEdge(TMesh& mesh, int32_t edge, int32_t vertex) {
  TVertex& v = mesh.Verts[vertex];
  mesh.FanEdges[int64_t{v.FanStart} + v.NEdges] = edge;
  ++v.NEdges;
}

int32_t FindEdge(const TMesh& mesh, int32_t b, int32_t a) {
  for (const int32_t k : mesh.Fan(b)) {
    const TEdge& e = mesh.Edges[k];
    if ((e.V0 == a && e.V1 == b) || (e.V0 == b && e.V1 == a)) return k;
  }
  return kNone;
}

// Room for one more edge in the table and in the fans of A and B (twice in
// the fan of a vertex that is both ends); throws BoundsError, before
// anything changes, when there is none.
void CheckEdgeRoom(const TMesh& mesh, int32_t a, int32_t b) {
  if (mesh.NEdges >= mesh.Edges.Length()) throw BoundsError(mesh.NEdges, 0, mesh.Edges.Length() - 1);
  const TVertex &va = mesh.Verts[a], &vb = mesh.Verts[b];
  const int32_t need = a == b ? 2 : 1;
  if (va.NEdges + need > va.FanRoom) throw BoundsError(va.NEdges + need - 1, 0, va.FanRoom - 1);
  if (vb.NEdges + 1 > vb.FanRoom) throw BoundsError(vb.NEdges, 0, vb.FanRoom - 1);
}

int32_t FindOrAddEdge(TMesh& mesh, int32_t face, int32_t a, int32_t b) {
  if (a == kNone || b == kNone) return kNone;
  const int32_t found = FindEdge(mesh, b, a);
  if (found != kNone) {
    mesh.Edges[found].FaceB = face;
    return found;
  }
  CheckEdgeRoom(mesh, a, b);
  const int32_t index = mesh.NEdges++;
  TEdge& e = mesh.Edges[index];
  e = TEdge{};
  e.FaceA = face;
  e.V0 = a;
  e.V1 = b;
  AddVertexEdge(mesh, index, a);
  AddVertexEdge(mesh, index, b);
  return index;
}

// Adds the quad's edges in corner order. An edge that does not fit (only on
// a mesh that is not closed) ends the quad: it and the quad's later edges
// stay nil, and every edge added before stays as it is.
void AddFaceEdges(TMesh& mesh, int32_t face) {
  const std::array<int32_t, 4> corners = mesh.Faces[face].V;
  int i = 0;
  try {
    for (; i < 4; ++i) {
      const int32_t e = FindOrAddEdge(mesh, face, corners[i], corners[(i + 1) % 4]);
      mesh.Faces[face].E[i] = e;
    }
  } catch (const BoundsError&) {
    for (; i < 4; ++i) mesh.Faces[face].E[i] = kNone;
  }
}

bool ShareQuad(const TEdge& a, const TEdge& b) {
  return a.FaceA == b.FaceA || a.FaceA == b.FaceB || a.FaceB == b.FaceA || a.FaceB == b.FaceB;
}

void SortVertexEdges(TMesh& mesh, int32_t vertex) {
  const TVertex& v = mesh.Verts[vertex];
  const int32_t n = v.NEdges, start = v.FanStart;
  const auto edge = [&](int32_t k) -> const TEdge& { return mesh.Edges[mesh.FanEdges[int64_t{start} + k]]; };
  for (int32_t i = 0; i + 2 <= n; ++i)
    for (int32_t j = i + 2; j < n; ++j)
      if (ShareQuad(edge(i), edge(j))) std::swap(mesh.FanEdges[int64_t{start} + i + 1], mesh.FanEdges[int64_t{start} + j]);
}

}  // namespace

void BuildEdges(TMesh& Mesh) {
  Mesh.Edges.SetLength(CheckedMul(int64_t{2}, int64_t{Mesh.NFaces}));
  Mesh.NEdges = 0;
  AllocateVertexEdgeLists(Mesh);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) AddFaceEdges(Mesh, f);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) SortVertexEdges(Mesh, v);
}

}  // namespace plicorama
