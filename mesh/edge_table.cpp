#include "mesh/edge_table.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// Sizes every vertex's fan by the quad corners that refer to it (on a
// closed quad mesh a vertex has as many edges as corners) and lays the fans
// out one after the other in FanEdges.
void AllocateVertexEdgeLists(TMesh& mesh) {
  const int32_t nv = mesh.NVerts;
  mesh.FanStart.SetLength(int64_t{nv} + 1);
  mesh.FanFill.SetLength(nv);
  for (int32_t v = 0; v <= nv; ++v) mesh.FanStart[v] = 0;
  for (int32_t f = 0; f < mesh.NFaces; ++f)
    for (const int32_t v : mesh.Faces[f].V) {
      if (v == kNone) continue;
      if (v < 0 || v >= nv) throw BoundsError(v, 0, nv - 1);
      ++mesh.FanStart[int64_t{v} + 1];
    }
  for (int32_t v = 0; v < nv; ++v) {
    mesh.FanStart[int64_t{v} + 1] = CheckedAdd(mesh.FanStart[int64_t{v} + 1], mesh.FanStart[v]);
    mesh.FanFill[v] = 0;
  }
  mesh.FanEdges.SetLength(mesh.FanStart[nv]);
  mesh.FanFar.SetLength(mesh.FanStart[nv]);
}

void AddVertexEdge(TMesh& mesh, int32_t edge, int32_t vertex, int32_t far) {
  const int64_t slot = int64_t{mesh.FanStart[vertex]} + mesh.FanFill[vertex];
  mesh.FanEdges[slot] = edge;
  mesh.FanFar[slot] = far;
  ++mesh.FanFill[vertex];
}

// The edge joining A and B, in either direction, from the fan of B.
int32_t FindEdge(TMesh& mesh, int32_t b, int32_t a) {
  const int32_t n = mesh.FanFill[b];
  if (n == 0) return kNone;
  const int32_t start = mesh.FanStart[b];
  const int32_t* far = mesh.FanFar.Run(start, n);
  for (int32_t j = 0; j < n; ++j)
    if (far[j] == a) return mesh.FanEdges[int64_t{start} + j];
  return kNone;
}

// Room for one more edge in the table and in the fans of A and B (twice in
// the fan of a vertex that is both ends); throws BoundsError, before
// anything changes, when there is none.
void CheckEdgeRoom(TMesh& mesh, int32_t a, int32_t b) {
  if (mesh.NEdges >= mesh.Edges.Length()) throw BoundsError(mesh.NEdges, 0, mesh.Edges.Length() - 1);
  const auto check = [&mesh](int32_t v, int32_t need) {
    const int32_t room = mesh.FanStart[int64_t{v} + 1] - mesh.FanStart[v];
    if (mesh.FanFill[v] + need > room) throw BoundsError(mesh.FanFill[v] + need - 1, 0, room - 1);
  };
  if (a == b) {
    check(a, 2);
  } else {
    check(a, 1);
    check(b, 1);
  }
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
  TEdge& e = mesh.Edges.Renew(index);
  e.FaceA = face;
  e.V0 = a;
  e.V1 = b;
  AddVertexEdge(mesh, index, a, b);
  AddVertexEdge(mesh, index, b, a);
  return index;
}

// Adds the quad's edges in corner order. An edge that does not fit (only on
// a mesh that is not closed) ends the quad: it and the quad's later edges
// stay nil, and every edge added before stays as it is.
void AddFaceEdges(TMesh& mesh, int32_t face) {
  const std::array<int32_t, 4> corners = mesh.Faces[face].V;
  std::array<int32_t, 4> edges{kNone, kNone, kNone, kNone};
  try {
    for (int i = 0; i < 4; ++i) edges[i] = FindOrAddEdge(mesh, face, corners[i], corners[(i + 1) % 4]);
  } catch (const BoundsError&) {
  }
  mesh.Faces[face].E = edges;
}

// Orders the fan so that consecutive edges share a quad: for each i, the
// first later edge j > i+1 that shares a quad with edge i is swapped into
// place i+1 (a missing face counts as a face). The two faces of each edge
// are read once into a small buffer.
void SortVertexEdges(TMesh& mesh, int32_t vertex) {
  const int32_t n = mesh.FanFill[vertex];
  if (n < 3) return;
  int32_t* fan = mesh.FanEdges.Run(mesh.FanStart[vertex], n);
  constexpr int32_t kBuffered = 256;  // a disk pole has one edge per two columns
  int32_t faceA[kBuffered], faceB[kBuffered];
  const bool buffered = n <= kBuffered;
  if (buffered)
    for (int32_t k = 0; k < n; ++k) {
      const TEdge& e = std::as_const(mesh).Edges[fan[k]];
      faceA[k] = e.FaceA;
      faceB[k] = e.FaceB;
    }
  const auto faces = [&](int32_t k, int32_t& a, int32_t& b) {
    if (buffered) {
      a = faceA[k];
      b = faceB[k];
    } else {
      const TEdge& e = std::as_const(mesh).Edges[fan[k]];
      a = e.FaceA;
      b = e.FaceB;
    }
  };
  for (int32_t i = 0; i + 2 <= n; ++i) {
    int32_t ia, ib;
    faces(i, ia, ib);
    for (int32_t j = i + 2; j < n; ++j) {
      int32_t ja, jb;
      faces(j, ja, jb);
      if (ia == ja || ia == jb || ib == ja || ib == jb) {
        std::swap(fan[i + 1], fan[j]);
        if (buffered) {
          std::swap(faceA[i + 1], faceA[j]);
          std::swap(faceB[i + 1], faceB[j]);
        }
      }
    }
  }
}

}  // namespace

void BuildEdges(TMesh& Mesh) {
  Mesh.Edges.SetLength(CheckedMul(int64_t{2}, int64_t{Mesh.NFaces}));
  Mesh.NEdges = 0;
  AllocateVertexEdgeLists(Mesh);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) AddFaceEdges(Mesh, f);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) {
    SortVertexEdges(Mesh, v);
    Mesh.Verts[v].NEdges = Mesh.FanFill[v];
  }
}

}  // namespace plicorama
