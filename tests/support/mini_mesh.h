// Small meshes written vertex by vertex, for tests of routines that read the
// mesh records directly (no skeleton behind them).
#pragma once

#include <cstdint>
#include <vector>

#include "layout/surface.h"

namespace plicorama::testing {

struct TMiniMesh {
  TSeiffert S;

  // A vertex at (X, Y, Z) with the given knot label (-1 on the knot).
  int32_t Vertex(double X, double Y, double Z, int32_t KnotLabel = 0) {
    TMesh& m = S.Mesh;
    m.Verts.SetLength(m.NVerts + 1);
    TVertex& v = m.Verts[m.NVerts];
    SetVector(v.Pos, X, Y, Z);
    v.KnotLabel = KnotLabel;
    return m.NVerts++;
  }
  // An edge of the table from A to B between quads FaceA and FaceB.
  int32_t Edge(int32_t A, int32_t B, int32_t FaceA = kNone, int32_t FaceB = kNone) {
    TMesh& m = S.Mesh;
    m.Edges.SetLength(m.NEdges + 1);
    m.Edges[m.NEdges] = TEdge{A, B, FaceA, FaceB, kNone};
    return m.NEdges++;
  }
  // A quad of the given colour.
  int32_t Quad(int32_t A, int32_t B, int32_t C, int32_t D, int32_t Color = 0) {
    TMesh& m = S.Mesh;
    m.Faces.SetLength(m.NFaces + 1);
    TFace& f = m.Faces[m.NFaces];
    f.V = {A, B, C, D};
    f.Color = Color;
    return m.NFaces++;
  }
  // A closed link line through Points.
  void Line(const std::vector<int32_t>& Points) {
    S.Links.SetLength(S.NLinks + 1);
    TLinkLine& line = S.Links[S.NLinks++];
    line.NPoints = static_cast<int32_t>(Points.size());
    line.Points = TPVertexArray(line.NPoints);
    for (int32_t i = 0; i < line.NPoints; ++i) line.Points[i] = Points[i];
  }
  TVertex& operator[](int32_t V) { return S.Mesh.Verts[V]; }
};

}  // namespace plicorama::testing
