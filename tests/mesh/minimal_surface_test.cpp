#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "mesh/minimal_surface.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/mini_mesh.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

using testing::TMiniMesh;

// A 5 x 5 grid in the plane z = 0: the four quads round the centre of colour
// 0, the ring of quads round them of colour 1, so that the square's rim is a
// colour seam. Vertex (i, j) is 5 i + j; the centre is 12.
TMiniMesh SeamSquare() {
  TMiniMesh m;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) m.Vertex(i, j, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const bool inner = i >= 1 && i <= 2 && j >= 1 && j <= 2;
      m.Quad(5 * i + j, 5 * (i + 1) + j, 5 * (i + 1) + j + 1, 5 * i + j + 1, inner ? 0 : 1);
    }
  return m;
}

void Relax(TMiniMesh& m, int32_t iterations) {
  TMeshBuild B{m.S, DefaultParams()};
  RelaxMinimalSurface(iterations, B);
}

constexpr int32_t kCentre = 12;
const std::vector<int32_t> kRim = {6, 7, 8, 11, 13, 16, 17, 18};

TEST(MinimalSurfaceTest, ARaisedVertexOverASeamSquareComesBackOntoThePlaneInOneIteration) {
  for (const double height : {0.7, -2.0, 0.01}) {
    TMiniMesh m = SeamSquare();
    m[kCentre].Pos.Z = static_cast<float>(height);
    Relax(m, 1);
    EXPECT_NEAR(m[kCentre].Pos.Z, 0, 1e-6) << "raised by " << height;
    EXPECT_EQ(m[kCentre].Pos.X, 2);
    EXPECT_EQ(m[kCentre].Pos.Y, 2);
    for (int32_t v = 0; v < 25; ++v)
      if (v != kCentre) {
        EXPECT_EQ(m[v].Pos.Z, 0) << "vertex " << v << ", raised by " << height;
      }
  }
}

TEST(MinimalSurfaceTest, KnotVerticesFlatVerticesAndZeroDenominatorsStay) {
  // No iteration: nothing moves, the labels are set.
  TMiniMesh m = SeamSquare();
  m[kCentre].Pos.Z = 1;
  Relax(m, 0);
  EXPECT_EQ(m[kCentre].Pos.Z, 1);
  for (const int32_t v : kRim) EXPECT_EQ(m[v].ColorLabel, 2) << "rim vertex " << v;
  EXPECT_EQ(m[0].ColorLabel, 1);
  EXPECT_EQ(m[kCentre].ColorLabel, 0);

  // Flat: every corner triangle lies in the plane normal to its vertex's normal.
  TMiniMesh flat = SeamSquare();
  Relax(flat, 3);
  for (int32_t v = 0; v < 25; ++v) EXPECT_EQ(flat[v].Pos.Z, 0) << "vertex " << v;
  for (int32_t v = 0; v < 25; ++v) EXPECT_EQ(flat.S.Mesh.MinSurface[v].AccA, 0) << "vertex " << v;

  // A raised rim vertex is on the knot and stays raised.
  TMiniMesh rim = SeamSquare();
  rim[7].Pos.Z = 0.5;
  Relax(rim, 2);
  EXPECT_EQ(rim[7].Pos.Z, 0.5f);

  // A vertex whose neighbours in its quad coincide: every d is 0, as is AccB.
  TMiniMesh spike;
  const int32_t a = spike.Vertex(1, 0, 0), b = spike.Vertex(0, 0, 1), c = spike.Vertex(1, 0, 0),
                x = spike.Vertex(2, 2, 0);
  spike.Quad(a, b, c, x);
  Relax(spike, 1);
  EXPECT_EQ(spike.S.Mesh.MinSurface[b].AccB, 0);
  EXPECT_EQ(spike[b].Pos.Z, 1);
  EXPECT_TRUE(testing::Finite(spike[x].Pos));
}

TEST(MinimalSurfaceTest, OneCornerMovesItsCentreOntoTheLineOfItsNeighbours) {
  TMiniMesh m;
  const int32_t a = m.Vertex(1, 0, 1), b = m.Vertex(0, 0, 0), c = m.Vertex(0, 1, 1);
  SetVector(m[b].Normal, 0, 0, 1);
  m.S.Mesh.MinSurface.SetLength(m.S.Mesh.NVerts);
  AccumulateMinSurfaceCorner(m.S.Mesh, a, b, c);
  // The triangle (a, b, c) has the least area with b at height 1, on a c.
  const ReservedArray<TMinSurfaceSums>& sums = m.S.Mesh.MinSurface;
  EXPECT_DOUBLE_EQ(sums[b].AccA, 2);
  EXPECT_DOUBLE_EQ(sums[b].AccB, 2);
  EXPECT_EQ(sums[a].AccA, 0);
}

// Twice the summed areas of the triangles (P0, P1, P2) and (P2, P3, P0) of every quad.
double MeshArea(const TMesh& mesh) {
  double area = 0;
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    const TFace& q = mesh.Faces[f];
    TVector e[4];
    for (int i = 0; i < 4; ++i) SubVector(mesh.Verts[q.V[(i + 1) % 4]].Pos, mesh.Verts[q.V[i]].Pos, e[i]);
    TVector n1, n2;
    CrossProduct(e[0], e[1], n1);
    CrossProduct(e[2], e[3], n2);
    area += VectorLength(n1) + VectorLength(n2);
  }
  return area;
}

TEST(MinimalSurfaceTest, FiftyIterationsOnTableKnotsKeepTheKnotAndTheMesh) {
  SmoothedMode = false;
  for (const std::string word : {"AAA", "AbAb", "AAABaB", "AABacBc"}) {
    TParams plain = testing::StartupSettings(word);
    TParams relaxed = plain;
    relaxed.MinSurfIterations = 50;
    TSeiffert before, after;
    BuildSurface(word, before, plain, TBuildControls{});
    BuildSurface(word, after, relaxed, TBuildControls{});
    EXPECT_MESH_VALID(after, word);
    ASSERT_EQ(after.Mesh.NVerts, before.Mesh.NVerts) << word;
    ASSERT_EQ(after.NLinks, before.NLinks) << word;
    for (int32_t l = 0; l < after.NLinks; ++l) {
      ASSERT_EQ(after.Links[l].NPoints, before.Links[l].NPoints) << word;
      for (int32_t j = 0; j < after.Links[l].NPoints; ++j) {
        const TVector& p = after.Mesh.Verts[after.Links[l].Points[j]].Pos;
        const TVector& q = before.Mesh.Verts[before.Links[l].Points[j]].Pos;
        ASSERT_TRUE(p.X == q.X && p.Y == q.Y && p.Z == q.Z) << word << ": knot vertex moved, line " << l << " point " << j;
      }
    }
    EXPECT_LT(MeshArea(after.Mesh), MeshArea(before.Mesh)) << word << ": the surface shrinks towards a minimal one";
  }
}

}  // namespace
}  // namespace plicorama
