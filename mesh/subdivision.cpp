#include "mesh/subdivision.h"

#include <algorithm>

#include "mesh/edge_table.h"
#include "mesh/mesh_sizing.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

// Sums of positions, kept in double until they are stored.
struct TSum {
  double X = 0, Y = 0, Z = 0;
  void Add(const TVector& v, double w = 1) {
    X += w * v.X;
    Y += w * v.Y;
    Z += w * v.Z;
  }
  TVector Scaled(double s) const {
    return TVector{static_cast<float>(X * s), static_cast<float>(Y * s), static_cast<float>(Z * s)};
  }
};

// Takes the next free vertex as a new point at Pos. Throws BoundsError when
// the vertex array is full.
int32_t NewPoint(TMesh& mesh, const TVector& pos) {
  const int32_t index = mesh.NVerts;
  TVertex& v = mesh.Verts.Renew(index);
  v.Pos = pos;
  mesh.NVerts = CheckedAdd(index, 1);
  return index;
}

const TVector& PosOf(const TMesh& mesh, int32_t v) { return mesh.Verts[v].Pos; }

const TVector& FacePointOf(const TMesh& mesh, int32_t face) { return PosOf(mesh, mesh.Faces[face].FacePoint); }

void MakeFacePoints(TMesh& mesh) {
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    TSum sum;
    for (const int32_t v : mesh.Faces[f].V) sum.Add(PosOf(mesh, v));
    const int32_t point = NewPoint(mesh, sum.Scaled(0.25));
    mesh.Faces[f].FacePoint = point;
  }
}

// The 4-point rule along the knot from V0 to V1; the midpoint when either
// end has no further knot neighbour.
TVector KnotEdgePoint(const TMesh& mesh, const TEdge& e) {
  const int32_t p = FindKnotNeighbor(mesh, e.V0, e.V1);
  const int32_t q = FindKnotNeighbor(mesh, e.V1, e.V0);
  TSum sum;
  if (p != kNone && q != kNone) {
    sum.Add(PosOf(mesh, e.V0), 9);
    sum.Add(PosOf(mesh, e.V1), 9);
    sum.Add(PosOf(mesh, p), -1);
    sum.Add(PosOf(mesh, q), -1);
    return sum.Scaled(1.0 / 16);
  }
  sum.Add(PosOf(mesh, e.V0));
  sum.Add(PosOf(mesh, e.V1));
  return sum.Scaled(0.5);
}

void MakeEdgePoints(TMesh& mesh, bool standard) {
  for (int32_t i = 0; i < mesh.NEdges; ++i) {
    const TEdge& e = mesh.Edges[i];
    TVector pos;
    if (standard || IsUniformVertex(mesh, e.V0) || IsUniformVertex(mesh, e.V1)) {
      TSum sum;
      sum.Add(FacePointOf(mesh, e.FaceA));
      sum.Add(FacePointOf(mesh, e.FaceB));
      sum.Add(PosOf(mesh, e.V0));
      sum.Add(PosOf(mesh, e.V1));
      pos = sum.Scaled(0.25);
    } else {
      pos = KnotEdgePoint(mesh, e);
    }
    const int32_t point = NewPoint(mesh, pos);
    mesh.Edges[i].EdgePoint = point;
  }
}

// The Catmull-Clark vertex point (F + 2R + (n - 3) P) / n, with the sums
// taken over the fan in its order.
TVector VertexPoint(const TMesh& mesh, int32_t v) {
  const TVertex& vertex = mesh.Verts[v];
  const int32_t n = vertex.NEdges;
  if (n == 0) return vertex.Pos;
  TSum q, r;
  for (const int32_t k : mesh.Fan(v)) {
    const TEdge& e = mesh.Edges[k];
    q.Add(FacePointOf(mesh, e.FaceA), 0.5);
    q.Add(FacePointOf(mesh, e.FaceB), 0.5);
    r.Add(PosOf(mesh, e.V0), 0.5);
    r.Add(PosOf(mesh, e.V1), 0.5);
  }
  TSum p;
  p.X = ((q.X + 2 * r.X) / n + (n - 3) * double{vertex.Pos.X}) / n;
  p.Y = ((q.Y + 2 * r.Y) / n + (n - 3) * double{vertex.Pos.Y}) / n;
  p.Z = ((q.Z + 2 * r.Z) / n + (n - 3) * double{vertex.Pos.Z}) / n;
  return p.Scaled(1);
}

void MoveVertexPoints(TMesh& mesh, int32_t oldVerts, bool split, bool standard) {
  for (int32_t v = 0; v < oldVerts; ++v) {
    const bool seam = !standard && !IsUniformVertex(mesh, v);
    const TVector point = seam ? mesh.Verts[v].Pos : VertexPoint(mesh, v);
    mesh.Verts[v].NewPos = point;
  }
  for (int32_t v = 0; v < oldVerts; ++v) {
    TVertex& vertex = mesh.Verts[v];
    if (split || vertex.Movable) vertex.Pos = vertex.NewPos;
  }
}

void AddRefinedQuad(TMesh& mesh, const std::array<int32_t, 4>& corners, int32_t color, uint8_t part) {
  for (const int32_t c : corners)
    if (c == kNone) return;
  TFace& f = mesh.Faces.Renew(mesh.NFaces);  // throws past the capacity
  f.V = corners;
  f.Color = color;
  f.Part = part;
  mesh.NFaces = CheckedAdd(mesh.NFaces, 1);
}

void SplitQuads(TMesh& mesh) {
  const int32_t oldFaces = mesh.NFaces;
  // Room for every child first, so that a mesh is never left half split.
  if (CheckedMul(int64_t{4}, int64_t{oldFaces}) > mesh.Faces.Length())
    throw BoundsError(CheckedMul(int64_t{4}, int64_t{oldFaces}) - 1, 0, mesh.Faces.Length() - 1);
  for (int32_t f = 0; f < oldFaces; ++f)
    for (const int32_t e : mesh.Faces[f].E)
      if (e == kNone) throw BoundsError("A quad without its edges cannot be split");
  for (int32_t f = 0; f < oldFaces; ++f) {
    const TFace face = mesh.Faces[f];
    int32_t ep[4];
    for (int i = 0; i < 4; ++i) ep[i] = mesh.Edges[face.E[i]].EdgePoint;
    const int32_t fp = face.FacePoint;
    const auto& v = face.V;
    AddRefinedQuad(mesh, {ep[0], v[1], ep[1], fp}, face.Color, face.Part);
    AddRefinedQuad(mesh, {fp, ep[1], v[2], ep[2]}, face.Color, face.Part);
    AddRefinedQuad(mesh, {ep[3], fp, ep[2], v[3]}, face.Color, face.Part);
    mesh.Faces[f].V = {v[0], ep[0], fp, ep[3]};
  }
}

}  // namespace

bool IsUniformVertex(const TMesh& Mesh, int32_t V) {
  const TFanView fan = Mesh.Fan(V);
  if (fan.Length() == 0) return true;
  const int32_t color = Mesh.Faces[Mesh.Edges[fan[0]].FaceA].Color;
  for (const int32_t k : fan) {
    const TEdge& e = Mesh.Edges[k];
    if (Mesh.Faces[e.FaceA].Color != color || Mesh.Faces[e.FaceB].Color != color) return false;
  }
  return true;
}

int32_t FindKnotNeighbor(const TMesh& Mesh, int32_t V, int32_t Other) {
  for (const int32_t k : Mesh.Fan(V)) {
    const TEdge& e = Mesh.Edges[k];
    const int32_t far = e.V0 == V ? e.V1 : e.V0;
    if (far != Other && Mesh.Verts[far].KnotLabel == -1) return far;
  }
  return kNone;
}

void SubdivideMesh(TMesh& Mesh, bool Split, bool Standard) {
  const int32_t oldVerts = Mesh.NVerts;
  try {
    BuildEdges(Mesh);
    MakeFacePoints(Mesh);
    MakeEdgePoints(Mesh, Standard);
    MoveVertexPoints(Mesh, oldVerts, Split, Standard);
    if (Split)
      SplitQuads(Mesh);
    else
      Mesh.NVerts = oldVerts;
  } catch (const PlicoramaError&) {
    // The step is abandoned where it stands; the mesh stays usable.
  }
}

void ReserveSubdivisionSpace(TMesh& Mesh) {
  const int64_t verts = CheckedAdd(CheckedAdd(int64_t{Mesh.NVerts}, int64_t{Mesh.NEdges}), int64_t{Mesh.NFaces});
  const int64_t faces = CheckedMul(int64_t{4}, int64_t{Mesh.NFaces});
  CheckMeshMemory(std::max(verts, faces), "the mesh is too fine to refine further");
  for (int32_t v = 0; v < Mesh.NVerts; ++v) Mesh.Verts[v].KnotLabel = v;
  for (int32_t f = 0; f < Mesh.NFaces; ++f) Mesh.Faces[f].SavedIndex = Mesh.Faces[f].V;
  Mesh.Faces.SetLength(faces);
  Mesh.Verts.SetLength(verts);
  for (int32_t f = 0; f < Mesh.NFaces; ++f) Mesh.Faces[f].V = Mesh.Faces[f].SavedIndex;
}

}  // namespace plicorama
