#include "mesh/edge_table.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// The fan arrays of one build as plain pointers: every corner has been
// checked against the vertices once, so the inner loops index them freely.
struct TFanTable {
  const int32_t* Start;  // NVerts + 1 entries
  int32_t* Fill;         // NVerts entries
  int32_t* Edges;        // Start[NVerts] entries
  int32_t* Far;
};

// Sizes every vertex's fan by the quad corners that refer to it (on a
// closed quad mesh a vertex has as many edges as corners) and lays the fans
// out one after the other in FanEdges.
TFanTable AllocateVertexEdgeLists(TMesh& mesh) {
  const int32_t nv = mesh.NVerts;
  mesh.FanStart.SetLength(int64_t{nv} + 1);
  mesh.FanFill.SetLength(nv);
  mesh.FanStart[nv] = 0;  // makes every record
  int32_t* start = mesh.FanStart.Run(0, int64_t{nv} + 1);
  for (int32_t v = 0; v <= nv; ++v) start[v] = 0;
  for (int32_t f = 0; f < mesh.NFaces; ++f)
    for (const int32_t v : std::as_const(mesh).Faces[f].V) {
      if (v == kNone) continue;
      if (v < 0 || v >= nv) throw BoundsError(v, 0, nv - 1);
      ++start[int64_t{v} + 1];
    }
  for (int32_t v = 0; v < nv; ++v) start[int64_t{v} + 1] = CheckedAdd(start[int64_t{v} + 1], start[v]);
  const int32_t total = start[nv];
  mesh.FanEdges.SetLength(total);
  mesh.FanFar.SetLength(total);
  TFanTable fans{start, nullptr, nullptr, nullptr};
  if (nv > 0) {
    mesh.FanFill[nv - 1] = 0;
    fans.Fill = mesh.FanFill.Run(0, nv);
    for (int32_t v = 0; v < nv; ++v) fans.Fill[v] = 0;
  }
  if (total > 0) {
    mesh.FanEdges[total - 1] = 0;
    mesh.FanFar[total - 1] = 0;
    fans.Edges = mesh.FanEdges.Run(0, total);
    fans.Far = mesh.FanFar.Run(0, total);
  }
  return fans;
}

void AddVertexEdge(const TFanTable& fans, int32_t edge, int32_t vertex, int32_t far) {
  const int32_t slot = fans.Start[vertex] + fans.Fill[vertex];
  fans.Edges[slot] = edge;
  fans.Far[slot] = far;
  ++fans.Fill[vertex];
}

// The edge joining A and B, in either direction, from the fan of B.
int32_t FindEdge(const TFanTable& fans, int32_t b, int32_t a) {
  const int32_t n = fans.Fill[b];
  const int32_t start = fans.Start[b];
  for (int32_t j = 0; j < n; ++j)
    if (fans.Far[start + j] == a) return fans.Edges[start + j];
  return kNone;
}

// Room for one more edge in the table and in the fans of A and B (twice in
// the fan of a vertex that is both ends); throws BoundsError, before
// anything changes, when there is none.
void CheckEdgeRoom(const TMesh& mesh, const TFanTable& fans, int32_t a, int32_t b) {
  if (mesh.NEdges >= mesh.Edges.Length()) throw BoundsError(mesh.NEdges, 0, mesh.Edges.Length() - 1);
  const auto check = [&fans](int32_t v, int32_t need) {
    const int32_t room = fans.Start[v + 1] - fans.Start[v];
    if (fans.Fill[v] + need > room) throw BoundsError(fans.Fill[v] + need - 1, 0, room - 1);
  };
  if (a == b) {
    check(a, 2);
  } else {
    check(a, 1);
    check(b, 1);
  }
}

int32_t FindOrAddEdge(TMesh& mesh, const TFanTable& fans, int32_t face, int32_t a, int32_t b) {
  if (a == kNone || b == kNone) return kNone;
  const int32_t found = FindEdge(fans, b, a);
  if (found != kNone) {
    mesh.Edges[found].FaceB = face;
    return found;
  }
  CheckEdgeRoom(mesh, fans, a, b);
  const int32_t index = mesh.NEdges++;
  TEdge& e = mesh.Edges.Renew(index);
  e.FaceA = face;
  e.V0 = a;
  e.V1 = b;
  AddVertexEdge(fans, index, a, b);
  AddVertexEdge(fans, index, b, a);
  return index;
}

// Adds the quad's edges in corner order. An edge that does not fit (only on
// a mesh that is not closed) ends the quad: it and the quad's later edges
// stay nil, and every edge added before stays as it is.
void AddFaceEdges(TMesh& mesh, const TFanTable& fans, int32_t face) {
  TFace& quad = mesh.Faces[face];
  const std::array<int32_t, 4> corners = quad.V;
  std::array<int32_t, 4> edges{kNone, kNone, kNone, kNone};
  try {
    for (int i = 0; i < 4; ++i) edges[i] = FindOrAddEdge(mesh, fans, face, corners[i], corners[(i + 1) % 4]);
  } catch (const BoundsError&) {
  }
  quad.E = edges;
}

// Orders the fan so that consecutive edges share a quad: for each i, the
// first later edge j > i+1 that shares a quad with edge i is swapped into
// place i+1 (a missing face counts as a face). The two faces of each edge
// are read once into a small buffer.
void SortVertexEdges(const TEdge* edgeTable, int32_t* fan, int32_t n) {
  if (n < 3) return;
  constexpr int32_t kBuffered = 256;  // a disk pole has one edge per two columns
  int32_t faceA[kBuffered], faceB[kBuffered];
  const bool buffered = n <= kBuffered;
  if (buffered)
    for (int32_t k = 0; k < n; ++k) {
      const TEdge& e = edgeTable[fan[k]];
      faceA[k] = e.FaceA;
      faceB[k] = e.FaceB;
    }
  const auto faces = [&](int32_t k, int32_t& a, int32_t& b) {
    if (buffered) {
      a = faceA[k];
      b = faceB[k];
    } else {
      const TEdge& e = edgeTable[fan[k]];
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
  const TFanTable fans = AllocateVertexEdgeLists(Mesh);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) AddFaceEdges(Mesh, fans, f);
  // Every fan entry is an edge below NEdges, all of which are made.
  const TEdge* edgeTable = Mesh.Edges.Run(0, Mesh.NEdges);
  for (int32_t v = 0; v < Mesh.NVerts; ++v) {
    SortVertexEdges(edgeTable, fans.Edges + fans.Start[v], fans.Fill[v]);
    Mesh.Verts[v].NEdges = fans.Fill[v];
  }
}

}  // namespace plicorama
