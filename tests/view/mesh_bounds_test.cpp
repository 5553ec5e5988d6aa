/*
 * Checks the box around a mesh and the size and centre derived from it. ComputeMeshBounds leaves
 * the box in the global MeshBox, whose entries 1 to 3 are x, y and z.
 */
#include "view/mesh_bounds.h"

#include <gtest/gtest.h>

namespace plicorama {
namespace {

TMesh MeshOf(std::initializer_list<std::array<float, 3>> Points) {
  TMesh m;
  m.Verts.SetLength(static_cast<int64_t>(Points.size()) + 2);  // room beyond the vertices in use
  for (const auto& p : Points) SetVector(m.Verts[m.NVerts++].Pos, p[0], p[1], p[2]);
  // A box taken over the array's length instead of NVerts would reach out to 100.
  SetVector(m.Verts[m.NVerts].Pos, 100, 100, 100);  // not in use
  return m;
}

TEST(MeshBounds, TheBoxOfTheVerticesInUseGivesTheSkysSizeAndCentre) {
  double extent = -1;
  TVector centre;
  ASSERT_TRUE(ComputeMeshBounds(MeshOf({{1, 2, 3}, {-1, 0, 3.5f}, {0, 5, 3}}), extent, centre));
  EXPECT_EQ(MeshBox[1].Min, -1);
  EXPECT_EQ(MeshBox[1].Max, 1);
  EXPECT_EQ(MeshBox[2].Min, 0);
  EXPECT_EQ(MeshBox[2].Max, 5);
  EXPECT_EQ(MeshBox[3].Max, 3.5);
  // The extents are 2, 5 and 0.5; the centre is the middle of the box, not the mean of the points.
  EXPECT_EQ(extent, 5) << "the largest extent, y";
  EXPECT_FLOAT_EQ(centre.X, 0);
  EXPECT_FLOAT_EQ(centre.Y, 2.5f);
  EXPECT_FLOAT_EQ(centre.Z, 3.25f);

  // One place: a sky of radius 0. No vertex: no sky.
  ASSERT_TRUE(ComputeMeshBounds(MeshOf({{2, 2, 2}, {2, 2, 2}}), extent, centre));
  EXPECT_EQ(extent, 0);
  EXPECT_FALSE(ComputeMeshBounds(TMesh{}, extent, centre));
  EXPECT_EQ(extent, 0) << "unchanged";
}

}  // namespace
}  // namespace plicorama
