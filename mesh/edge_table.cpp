#include "mesh/edge_table.h"

#include <algorithm>
#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// The edges, quads and fan arrays of one build as plain pointers: every
// corner has been checked against the vertices once, and a new edge's index
// against the edge array (HasEdgeRoom), so the inner loops index them freely.
// Through the checked accessors a rebuild takes 25 to 40 % longer. The edge
// records are made once and kept across rebuilds.
struct TFanTable {
  TEdge* Edges;      // Edges.Length() entries
  TFace* Faces;      // NFaces entries
  TFanHead* Heads;   // NVerts + 1 entries
  TFanSlot* Slots;   // Heads[NVerts].Start entries
};

// Sets the length of a scratch array to at least N. It never shrinks, so the
// records made by a larger build stay made and are not made again.
template <class T>
void GrowScratch(ReservedArray<T>& scratch, int64_t n) {
  if (n > scratch.Length()) scratch.SetLength(n);
}

// The first NFaces quads that the face array holds, all made; inArray is
// their count. A pass over the quads throws BoundsError at the first quad
// outside the array, after the corner checks of the quads before it.
TFace* MadeFaces(TMesh& mesh, int32_t& inArray) {
  inArray = std::max(0, std::min(mesh.NFaces, mesh.Faces.Length()));
  return mesh.Faces.MadeRun(inArray);
}

// Sizes every vertex's fan by the quad corners that refer to it (on a
// closed quad mesh a vertex has as many edges as corners) and lays the fans
// out one after the other in FanEdges.
TFanTable AllocateVertexEdgeLists(TMesh& mesh) {
  const int32_t nv = mesh.NVerts;
  mesh.FanStart.SetLength(int64_t{nv} + 1);
  GrowScratch(mesh.FanHeads, int64_t{nv} + 1);
  int32_t* start = mesh.FanStart.MadeRun(int64_t{nv} + 1);
  TFanHead* heads = mesh.FanHeads.MadeRun(int64_t{nv} + 1);
  for (int32_t v = 0; v <= nv; ++v) start[v] = 0;
  int32_t inArray = 0;
  TFace* faces = MadeFaces(mesh, inArray);
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    if (f >= inArray) throw BoundsError(f, 0, int64_t{mesh.Faces.Length()} - 1);
    for (const int32_t v : faces[f].V) {
      if (v == kNone) continue;
      if (v < 0 || v >= nv) throw BoundsError(v, 0, nv - 1);
      ++start[int64_t{v} + 1];
    }
  }
  for (int32_t v = 0; v < nv; ++v) start[int64_t{v} + 1] = CheckedAdd(start[int64_t{v} + 1], start[v]);
  for (int32_t v = 0; v <= nv; ++v) heads[v] = TFanHead{start[v], 0};
  const int32_t total = start[nv];
  mesh.FanEdges.SetLength(total);
  GrowScratch(mesh.FanSlots, total);
  (void)mesh.FanEdges.MadeRun(total);
  return TFanTable{mesh.Edges.MadeRun(mesh.Edges.Length()), faces, heads, mesh.FanSlots.MadeRun(total)};
}

void AddVertexEdge(const TFanTable& fans, int32_t edge, int32_t vertex, int32_t far, int32_t face) {
  TFanHead& head = fans.Heads[vertex];
  fans.Slots[head.Start + head.Fill] = TFanSlot{far, edge, face, kNone};
  ++head.Fill;
}

// The slot of the edge joining A and B, in either direction, in the fan of
// B; nullptr when there is none.
TFanSlot* FindEdge(const TFanTable& fans, int32_t b, int32_t a) {
  const TFanHead head = fans.Heads[b];
  TFanSlot* fan = fans.Slots + head.Start;
  for (int32_t j = 0; j < head.Fill; ++j)
    if (fan[j].Far == a) return fan + j;
  return nullptr;
}

// Records FACE as the second face of EDGE in the fan of VERTEX.
void SetSlotFaceB(const TFanTable& fans, int32_t vertex, int32_t edge, int32_t face) {
  const TFanHead head = fans.Heads[vertex];
  TFanSlot* fan = fans.Slots + head.Start;
  for (int32_t j = 0; j < head.Fill; ++j)
    if (fan[j].Edge == edge) fan[j].FaceB = face;
}

// Room for one more edge in the table and in the fans of A and B (twice in
// the fan of a vertex that is both ends).
bool HasEdgeRoom(const TMesh& mesh, const TFanTable& fans, int32_t a, int32_t b) {
  if (mesh.NEdges >= mesh.Edges.Length()) return false;
  const auto fits = [&fans](int32_t v, int32_t need) {
    const int32_t room = fans.Heads[v + 1].Start - fans.Heads[v].Start;
    return fans.Heads[v].Fill + need <= room;
  };
  return a == b ? fits(a, 2) : fits(a, 1) && fits(b, 1);
}

// What FindOrAddEdge returns for an edge that does not fit.
constexpr int32_t kNoRoom = -2;

int32_t FindOrAddEdge(TMesh& mesh, const TFanTable& fans, int32_t face, int32_t a, int32_t b) {
  if (a == kNone || b == kNone) return kNone;
  if (TFanSlot* found = FindEdge(fans, b, a)) {
    const int32_t edge = found->Edge;
    fans.Edges[edge].FaceB = face;
    // The edge's other slot is in the fan of A (both are, when A is B).
    found->FaceB = face;
    SetSlotFaceB(fans, a, edge, face);
    return edge;
  }
  if (!HasEdgeRoom(mesh, fans, a, b)) return kNoRoom;
  const int32_t index = mesh.NEdges++;
  TEdge e;
  e.FaceA = face;
  e.V0 = a;
  e.V1 = b;
  fans.Edges[index] = e;
  AddVertexEdge(fans, index, a, b, face);
  AddVertexEdge(fans, index, b, a, face);
  return index;
}

// Adds the quad's edges in corner order. An edge that does not fit (only on
// a mesh that is not closed) ends the quad: it and the quad's later edges
// stay nil, and every edge added before stays as it is.
void AddFaceEdges(TMesh& mesh, const TFanTable& fans, int32_t face) {
  TFace& quad = fans.Faces[face];
  const std::array<int32_t, 4> corners = quad.V;
  // Filled in place: copying a local array filled entry by entry stalls on
  // the store forwarding.
  quad.E = {kNone, kNone, kNone, kNone};
  for (int i = 0; i < 4; ++i) {
    const int32_t edge = FindOrAddEdge(mesh, fans, face, corners[i], corners[(i + 1) % 4]);
    if (edge == kNoRoom) break;
    quad.E[i] = edge;
  }
}

// True when the two slots' edges share a quad (a missing face counts as a
// face).
bool ShareQuad(const TFanSlot& p, const TFanSlot& q) {
  return p.FaceA == q.FaceA || p.FaceA == q.FaceB || p.FaceB == q.FaceA || p.FaceB == q.FaceB;
}

// Orders the fan so that consecutive edges share a quad: for each i, every
// later edge j > i+1 that shares a quad with edge i is swapped into place
// i+1 in turn.
void SortVertexEdges(TFanSlot* fan, int32_t n) {
  for (int32_t i = 0; i + 2 < n; ++i)
    for (int32_t j = i + 2; j < n; ++j)
      if (ShareQuad(fan[i], fan[j])) std::swap(fan[i + 1], fan[j]);
}

}  // namespace

void BuildEdges(TMesh& Mesh) {
  Mesh.Edges.SetLength(CheckedMul(int64_t{2}, int64_t{Mesh.NFaces}));
  Mesh.NEdges = 0;
  const TFanTable fans = AllocateVertexEdgeLists(Mesh);
  // The fans a quad reads are scattered over the table and each read waits
  // for the one before: the heads of the quads a little ahead, and then
  // their slots, are fetched early (a rebuild with two refinement levels
  // 10 to 15 % faster; without refinement the tables are small and it gains
  // nothing).
  constexpr int32_t kAhead = 8;
  const auto corners = [&fans](int32_t f) -> const std::array<int32_t, 4>& { return fans.Faces[f].V; };
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    if (f + 2 * kAhead < Mesh.NFaces)
      for (const int32_t v : corners(f + 2 * kAhead))
        if (v != kNone) __builtin_prefetch(fans.Heads + v);
    if (f + kAhead < Mesh.NFaces)
      for (const int32_t v : corners(f + kAhead))
        if (v != kNone) __builtin_prefetch(fans.Slots + fans.Heads[v].Start, 1);
    AddFaceEdges(Mesh, fans, f);
  }
  int32_t* fanEdges = Mesh.FanEdges.MadeRun(Mesh.FanEdges.Length());
  for (int32_t v = 0; v < Mesh.NVerts; ++v) {
    const TFanHead head = fans.Heads[v];
    TFanSlot* fan = fans.Slots + head.Start;
    SortVertexEdges(fan, head.Fill);
    for (int32_t k = 0; k < head.Fill; ++k) fanEdges[head.Start + k] = fan[k].Edge;
    Mesh.Verts[v].NEdges = head.Fill;
  }
}

}  // namespace plicorama
