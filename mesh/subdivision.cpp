#include "mesh/subdivision.h"

#include <algorithm>
#include <utility>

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

// The positions of one step, old vertices and new points alike, in one
// contiguous array (the mesh's vector scratch): the point rules read them at
// random, which the wide vertex records make slow.
struct TStepPoints {
  TMesh& Mesh;
  ReservedArray<TVector>& Pos;  // NVerts + NFaces + NEdges entries
  int32_t FaceBase = 0;  // face point of quad f: FaceBase + f
  int32_t EdgeBase = 0;  // edge point of edge e: EdgeBase + e

  explicit TStepPoints(TMesh& mesh) : Mesh(mesh), Pos(mesh.VectorScratch) {
    const int64_t total =
        CheckedAdd(CheckedAdd(int64_t{mesh.NVerts}, int64_t{mesh.NFaces}), int64_t{mesh.NEdges});
    // Room in the vertex array for every new point, before any is made.
    if (total > mesh.Verts.Length()) throw BoundsError(total - 1, 0, mesh.Verts.Length() - 1);
    Pos.SetLength(total);
    for (int32_t v = 0; v < mesh.NVerts; ++v) Pos[v] = std::as_const(mesh).Verts[v].Pos;
    FaceBase = mesh.NVerts;
    EdgeBase = mesh.NVerts + mesh.NFaces;
  }
  const TVector& At(int32_t v) const { return std::as_const(Pos)[v]; }
  const TVector& FacePoint(int32_t face) const {
    if (face < 0 || face >= Mesh.NFaces) throw BoundsError(face, 0, Mesh.NFaces - 1);
    return std::as_const(Pos)[int64_t{FaceBase} + face];
  }
  // Takes the next free vertex as a new point at P.
  int32_t NewPoint(const TVector& p) {
    const int32_t index = Mesh.NVerts;
    TVertex& v = Mesh.Verts.Renew(index);
    v.Pos = p;
    Pos[index] = p;
    Mesh.NVerts = index + 1;
    return index;
  }
};

void MakeFacePoints(TStepPoints& P) {
  TMesh& mesh = P.Mesh;
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    TSum sum;
    for (const int32_t v : mesh.Faces[f].V) sum.Add(P.At(v));
    const int32_t point = P.NewPoint(sum.Scaled(0.25));
    mesh.Faces[f].FacePoint = point;
  }
}

// The 4-point rule along the knot from V0 to V1; the midpoint when either
// end has no further knot neighbour.
TVector KnotEdgePoint(const TStepPoints& P, const TEdge& e) {
  const int32_t p = FindKnotNeighbor(P.Mesh, e.V0, e.V1);
  const int32_t q = FindKnotNeighbor(P.Mesh, e.V1, e.V0);
  TSum sum;
  if (p != kNone && q != kNone) {
    sum.Add(P.At(e.V0), 9);
    sum.Add(P.At(e.V1), 9);
    sum.Add(P.At(p), -1);
    sum.Add(P.At(q), -1);
    return sum.Scaled(1.0 / 16);
  }
  sum.Add(P.At(e.V0));
  sum.Add(P.At(e.V1));
  return sum.Scaled(0.5);
}

void MakeEdgePoints(TStepPoints& P, bool standard) {
  TMesh& mesh = P.Mesh;
  for (int32_t i = 0; i < mesh.NEdges; ++i) {
    const TEdge e = std::as_const(mesh).Edges[i];
    TVector pos;
    if (standard || IsUniformVertex(mesh, e.V0) || IsUniformVertex(mesh, e.V1)) {
      TSum sum;
      sum.Add(P.FacePoint(e.FaceA));
      sum.Add(P.FacePoint(e.FaceB));
      sum.Add(P.At(e.V0));
      sum.Add(P.At(e.V1));
      pos = sum.Scaled(0.25);
    } else {
      pos = KnotEdgePoint(P, e);
    }
    const int32_t point = P.NewPoint(pos);
    mesh.Edges[i].EdgePoint = point;
  }
}

// The Catmull-Clark vertex point (F + 2R + (n - 3) P) / n, with the sums
// taken over the fan in its order.
TVector VertexPoint(const TStepPoints& P, int32_t v) {
  const TMesh& mesh = P.Mesh;
  const TFanView fan = mesh.Fan(v);
  const int32_t n = fan.Length();
  const TVector& pos = P.At(v);
  if (n == 0) return pos;
  TSum q, r;
  for (const int32_t k : fan) {
    const TEdge& e = mesh.Edges[k];
    q.Add(P.FacePoint(e.FaceA), 0.5);
    q.Add(P.FacePoint(e.FaceB), 0.5);
    r.Add(P.At(e.V0), 0.5);
    r.Add(P.At(e.V1), 0.5);
  }
  TSum p;
  p.X = ((q.X + 2 * r.X) / n + (n - 3) * double{pos.X}) / n;
  p.Y = ((q.Y + 2 * r.Y) / n + (n - 3) * double{pos.Y}) / n;
  p.Z = ((q.Z + 2 * r.Z) / n + (n - 3) * double{pos.Z}) / n;
  return p.Scaled(1);
}

void MoveVertexPoints(TStepPoints& P, int32_t oldVerts, bool split, bool standard) {
  TMesh& mesh = P.Mesh;
  // The points are made from the step's copy of the positions, so each
  // vertex can move as soon as its point is known.
  for (int32_t v = 0; v < oldVerts; ++v) {
    const bool seam = !standard && !IsUniformVertex(mesh, v);
    const TVector point = seam ? P.At(v) : VertexPoint(P, v);
    TVertex& vertex = mesh.Verts[v];
    vertex.NewPos = point;
    if (split || vertex.Movable) vertex.Pos = point;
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

namespace {

// One step on a mesh whose edge table is current.
void SubdivideBuiltMesh(TMesh& Mesh, bool Split, bool Standard) {
  const int32_t oldVerts = Mesh.NVerts;
  TStepPoints points(Mesh);
  MakeFacePoints(points);
  MakeEdgePoints(points, Standard);
  MoveVertexPoints(points, oldVerts, Split, Standard);
  if (Split)
    SplitQuads(Mesh);
  else
    Mesh.NVerts = oldVerts;
}

}  // namespace

void SubdivideMesh(TMesh& Mesh, bool Split, bool Standard) {
  try {
    BuildEdges(Mesh);
    SubdivideBuiltMesh(Mesh, Split, Standard);
  } catch (const PlicoramaError&) {
    // The step is abandoned where it stands; the mesh stays usable.
  }
}

void SmoothMesh(TMesh& Mesh, int32_t Passes, bool Standard) {
  bool tableCurrent = false;
  for (int32_t i = 0; i < Passes; ++i) {
    try {
      if (!tableCurrent) BuildEdges(Mesh);
      tableCurrent = false;
      SubdivideBuiltMesh(Mesh, false, Standard);
      tableCurrent = true;  // a whole pass moves vertices only
    } catch (const PlicoramaError&) {
      // As SubdivideMesh: this pass is abandoned, the next starts afresh.
    }
  }
}

void ReserveSubdivisionSpace(TMesh& Mesh) {
  const int64_t verts = CheckedAdd(CheckedAdd(int64_t{Mesh.NVerts}, int64_t{Mesh.NEdges}), int64_t{Mesh.NFaces});
  const int64_t faces = CheckedMul(int64_t{4}, int64_t{Mesh.NFaces});
  CheckMeshMemory(std::max(verts, faces), "the mesh is too fine to refine further");
  // Corners, edge ends and fans are indices, which stay valid while the
  // arrays grow; the records in use keep their values.
  Mesh.Faces.SetLength(faces);
  Mesh.Verts.SetLength(verts);
}

}  // namespace plicorama
