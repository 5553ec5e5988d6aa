// Catmull-Clark steps on small closed meshes built in code, and the
// refinement stages of the mesh build on the table knots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout/shared_flags.h"
#include "mesh/build_mesh.h"
#include "mesh/build_surface.h"
#include "mesh/edge_table.h"
#include "mesh/faces.h"
#include "mesh/link_lines.h"
#include "mesh/normals.h"
#include "mesh/subdivision.h"
#include "tests/support/knot_words.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

// The cube [-1, 1]^3 as six outward quads. Top: the colour and part of the
// quad at z = 1 (the others have colour 0, part 0).
struct Cube {
  // Stands ahead of B because members are initialised in declaration order and B is constructed
  // from S.
  TSeiffert S;
  TMeshBuild B{S, DefaultParams()};
  // Mesh index of corner i. Bit 0 of i picks the sign of x, bit 1 of y and bit 2 of z, so corner 5
  // (binary 101) lies at (1, -1, 1).
  int32_t v[8];
  explicit Cube(int32_t TopColor = 0, uint8_t TopPart = 0, bool Movable = true) {
    S.NDisks = 1;  // a sphere, as one disk would be
    // Room for one split as well: the cube then needs 26 vertices and 24 quads. A step that runs
    // out of room is abandoned, so a test of that case shrinks the array itself.
    S.Mesh.Verts.SetLength(400);
    S.Mesh.Faces.SetLength(400);
    for (int i = 0; i < 8; ++i)
      v[i] = NewVertex(B, TVector{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f}, Movable);
    // Corners run counterclockwise seen from outside, so the two quads at an edge walk it in
    // opposite directions: the top goes 4 to 5, the side at y = -1 goes 5 to 4. Row 1 must stay
    // the top quad, since the colour and part arguments and the face point test pick it by that
    // number.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (int q = 0; q < 6; ++q)
      AddQuad(B, v[quads[q][0]], v[quads[q][1]], v[quads[q][2]], v[quads[q][3]], q == 1 ? TopColor : 0,
              q == 1 ? TopPart : 0);
  }
  TMesh& M() { return S.Mesh; }
  // Looks the corner up afresh at each call, so after a step it gives the new position. This
  // counts on a step keeping the indices of the old vertices.
  const TVector& Pos(int i) { return S.Mesh.Verts[v[i]].Pos; }
};

// The tolerance leaves room for float rounding of values such as 5/9, which have no exact binary
// form.
void ExpectAt(const TVector& p, double x, double y, double z, const std::string& what) {
  EXPECT_NEAR(p.X, x, 1e-6) << what;
  EXPECT_NEAR(p.Y, y, 1e-6) << what;
  EXPECT_NEAR(p.Z, z, 1e-6) << what;
}

// The point the last step made on the edge from vertex A to vertex B.
int32_t EdgePointBetween(const TMesh& m, int32_t a, int32_t b) {
  // Works after a split because the edge table still describes the mesh before it, with the new
  // vertex noted in EdgePoint. Once BuildEdges runs again, the old pairs are no longer joined by
  // an edge.
  for (int32_t i = 0; i < m.NEdges; ++i) {
    const TEdge& e = m.Edges[i];
    if ((e.V0 == a && e.V1 == b) || (e.V0 == b && e.V1 == a)) return e.EdgePoint;
  }
  // Callers index the vertices with the result directly, so they must ask for two corners that
  // shared an edge before the step.
  return kNone;
}

TEST(SubdivideMesh, ALevelMakesFourQuadsOfEachAndAPassKeepsTheCounts) {
  Cube refined;
  // The second argument chooses between splitting the quads and just moving the vertices, the
  // third between the standard rules and those that keep the knot in place.
  SubdivideMesh(refined.M(), true, true);
  EXPECT_EQ(refined.M().NFaces, 24);
  EXPECT_EQ(refined.M().NVerts, 8 + 6 + 12);
  // The step leaves the table of the 12 old edges behind, so it is rebuilt before counting. In a
  // closed mesh each edge belongs to two quads: 24 * 4 / 2 = 48.
  BuildEdges(refined.M());
  EXPECT_EQ(refined.M().NEdges, 48);
  ComputeFaceNormals(refined.M());
  EXPECT_MESH_VALID(refined.S, "one level of the cube");
  // The shape is convex and centred on the origin, so an outward normal has a positive product
  // with the position of a corner of its quad.
  for (int32_t f = 0; f < 24; ++f) EXPECT_GT(DotProduct(refined.M().Faces[f].Normal, refined.M().Verts[refined.M().Faces[f].V[0]].Pos), 0)
      << "child quad " << f << " keeps its parent's outward orientation";

  Cube smoothed;
  SubdivideMesh(smoothed.M(), false, true);
  EXPECT_EQ(smoothed.M().NFaces, 6);
  EXPECT_EQ(smoothed.M().NVerts, 8);
}

// A cube corner has valence 3: its vertex point is (F + 2R) / 3 with the
// averages F of the three face centres (1/3 each way) and R of the three
// edge midpoints (2/3 each way), 5/9 each way, whatever the corner was.
TEST(SubdivideMesh, AValence3VertexTakesNoShareOfItsOldPosition) {
  // Splitting and smoothing must give the old vertices the same new places; the face and edge
  // points can be checked just after a split.
  for (const bool split : {true, false}) {
    Cube c;
    SubdivideMesh(c.M(), split, true);
    for (int i = 0; i < 8; ++i) {
      const double s = 5.0 / 9;
      ExpectAt(c.Pos(i), i & 1 ? s : -s, i & 2 ? s : -s, i & 4 ? s : -s, "corner " + std::to_string(i));
    }
    if (split) {
      // Read after the split, when slot 1 holds a child quad, so the slot must still carry the
      // face point of the quad that was split.
      const int32_t f = c.M().Faces[1].FacePoint;  // the top quad's
      ExpectAt(c.M().Verts[f].Pos, 0, 0, 1, "face point");
      // (face points (0,0,1) and (0,-1,0), ends (-1,-1,1) and (1,-1,1)) / 4
      ExpectAt(c.M().Verts[EdgePointBetween(c.M(), c.v[4], c.v[5])].Pos, 0, -0.75, 0.75, "edge point");
    }
  }
}

TEST(SubdivideMesh, ASmoothingPassMovesOnlyMovableVertices) {
  Cube c(0, 0, false);
  // Corner 3 is (1, 1, -1). It must land where it would with the whole cube movable, as its vertex
  // point is worked out from old positions alone.
  c.S.Mesh.Verts[c.v[3]].Movable = true;
  SubdivideMesh(c.M(), false, true);
  for (int i = 0; i < 8; ++i) {
    const double s = i == 3 ? 5.0 / 9 : 1;
    ExpectAt(c.Pos(i), i & 1 ? s : -s, i & 2 ? s : -s, i & 4 ? s : -s, "corner " + std::to_string(i));
  }
}

// The top quad in colour 1: the knot runs round its rim, four seam vertices.
TEST(SubdivideMesh, KnotPreservingRulesKeepSeamVerticesAndPlaceKnotPointsByTheFourPointRule) {
  // Same part but another colour is what makes the rim a knot. With y = -1 at a and b and y = 1 at
  // p and q, the rule gives (-9 - 9 - 1 - 1) / 16 = -1.25, so the new point lies outside the old
  // square.
  Cube c(1, 0);
  // Edges first, then the knot marks, then the step: the knot rules need to know the seam vertices
  // and their knot neighbours. The steps under the standard rules above go without this
  // preparation.
  BuildEdges(c.M());
  MarkKnotVertices(c.M());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(c.M().Verts[c.v[i]].KnotLabel, i & 4 ? -1 : 0) << i;
  SubdivideMesh(c.M(), true, false);
  for (int i = 4; i < 8; ++i)
    ExpectAt(c.Pos(i), i & 1 ? 1 : -1, i & 2 ? 1 : -1, 1, "seam vertex " + std::to_string(i) + " stays exactly");
  // Edge from a = (-1,-1,1) to b = (1,-1,1), knot neighbours p = (-1,1,1)
  // before a and q = (1,1,1) after b: (9a + 9b - p - q) / 16.
  ExpectAt(c.M().Verts[EdgePointBetween(c.M(), c.v[4], c.v[5])].Pos, 0, -1.25, 1, "knot edge point");
  // A vertex off the seam follows the standard rule.
  ExpectAt(c.Pos(0), -5.0 / 9, -5.0 / 9, -5.0 / 9, "uniform vertex");

  // The same colours under the standard rules, to show that the seam stays because of the rules
  // chosen and not because of the colouring itself.
  Cube standard(1, 0);
  SubdivideMesh(standard.M(), true, true);
  ExpectAt(standard.Pos(4), -5.0 / 9, -5.0 / 9, 5.0 / 9, "under the standard rules a seam vertex moves");
}

// The top quad in another part as well: its rim is a seam (the colours
// differ) but no knot, so no seam vertex has a knot neighbour.
TEST(SubdivideMesh, ASeamEdgeWithoutKnotNeighboursGetsTheMidpoint) {
  Cube c(1, 1);
  BuildEdges(c.M());
  MarkKnotVertices(c.M());
  EXPECT_FALSE(IsUniformVertex(c.M(), c.v[4]));
  EXPECT_TRUE(IsUniformVertex(c.M(), c.v[0]));
  // With no neighbour to feed the 4-point rule, the edge point falls back to the midpoint of (-1,
  // -1, 1) and (1, -1, 1). The standard rule would have put it at (0, -0.75, 0.75).
  EXPECT_EQ(FindKnotNeighbor(c.M(), c.v[4], c.v[5]), kNone);
  SubdivideMesh(c.M(), true, false);
  ExpectAt(c.M().Verts[EdgePointBetween(c.M(), c.v[4], c.v[5])].Pos, 0, -1, 1, "midpoint");
}

// On the rim of the unknot's disk every knot edge point follows the 4-point
// rule from the knot neighbours of its ends, and the rim stays in place.
TEST(SubdivideMesh, EveryKnotEdgeOfADiskRimGetsItsFourPointValue) {
  // A global flag under which BuildSurface keeps the mesh it finds, so it must be off for a fresh
  // build. This test has no fixture to clear it.
  SmoothedMode = false;
  TSeiffert S;
  TParams settings = testing::StartupSettings("", 2);
  BuildSurface("", S, settings, TBuildControls{});
  TMesh& m = S.Mesh;
  // The step overwrites S.Mesh, to which m refers, so the old positions that the 4-point rule
  // starts from are kept in a copy.
  const TSeiffert before = S;
  // Makes room for the new vertices and quads before the split, which would otherwise be abandoned
  // for lack of space.
  ReserveSubdivisionSpace(m);
  BuildEdges(m);
  MarkKnotVertices(m);
  SubdivideMesh(m, true, false);
  int knotEdges = 0;
  // These are still the edges from before the split, so their ends are valid indices into the copy
  // as well.
  for (int32_t i = 0; i < m.NEdges; ++i) {
    const TEdge& e = m.Edges[i];
    if (!IsKnotEdge(m, e)) continue;
    ++knotEdges;
    // p is the knot neighbour of V0 on the side away from V1, and q that of V1 away from V0. Both
    // are asserted because they serve as indices below.
    const int32_t p = FindKnotNeighbor(m, e.V0, e.V1), q = FindKnotNeighbor(m, e.V1, e.V0);
    ASSERT_NE(p, kNone);
    ASSERT_NE(q, kNone);
    // Takes the coordinate as a pointer to member, so one formula serves X, Y and Z, and widens it
    // to double before the arithmetic.
    const auto at = [&](int32_t v, float TVector::*c) { return double{before.Mesh.Verts[v].Pos.*c}; };
    for (float TVector::*c : {&TVector::X, &TVector::Y, &TVector::Z}) {
      const double expected = (9 * at(e.V0, c) + 9 * at(e.V1, c) - at(p, c) - at(q, c)) / 16;
      EXPECT_NEAR(m.Verts[e.EdgePoint].Pos.*c, expected, 1e-5) << "edge " << i;
    }
    EXPECT_EQ(m.Verts[e.V0].Pos.X, before.Mesh.Verts[e.V0].Pos.X) << "seam vertex " << e.V0;
    EXPECT_EQ(m.Verts[e.V0].Pos.Y, before.Mesh.Verts[e.V0].Pos.Y) << "seam vertex " << e.V0;
  }
  // A closed ring has as many edges as points. The link line was sampled by BuildSurface, before
  // the split, and so matches the old edges.
  EXPECT_EQ(knotEdges, S.Links[0].NPoints) << "the rim is one ring of knot edges";
}

TEST(SubdivideMesh, AMeshThatIsNotClosedIsLeftAsItWas) {
  Cube c;
  // Lowering the count drops the quad at x = 1, which leaves its four edges with a single quad
  // each.
  c.M().NFaces = 5;  // the last side missing
  SubdivideMesh(c.M(), true, true);
  EXPECT_EQ(c.M().NFaces, 5) << "no quad is split";
  for (int i = 0; i < 8; ++i) ExpectAt(c.Pos(i), i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, "corner");
}

TEST(SubdivideMesh, AFullVertexArrayAbandonsTheStepWithoutWritingPastIt) {
  Cube c;
  // The split needs 26 vertices and finds room for 25. Some points may have been added before it
  // gives up, so the vertex count is checked just against the array length, while the quads must
  // be untouched.
  c.M().Verts.SetLength(8 + 6 + 11);  // one edge point short
  SubdivideMesh(c.M(), true, true);
  EXPECT_EQ(c.M().NFaces, 6);
  EXPECT_LE(c.M().NVerts, c.M().Verts.Length());
}

// The table knots at the start-up settings with "Resolution" 1.
class RefinementOfTableKnots : public ::testing::Test {
 protected:
  void SetUp() override { SmoothedMode = false; }
  // Clears the flag after the test too, because a test here turns it on and leaves it on.
  void TearDown() override { SmoothedMode = false; }
  static const std::vector<std::string>& Words() {
    // Built at the first call and then shared by the tests, which index it by table row counted
    // from 0.
    static const std::vector<std::string> words = testing::TableKnotWords();
    return words;
  }
  TParams Settings(const std::string& word, int levels, int presmooth = 0) {
    TParams s = testing::StartupSettings(word, 1);
    s.CCLevels = levels;
    s.Presmooth = presmooth;
    return s;
  }
  TBuildControls controls_;
};

TEST_F(RefinementOfTableKnots, CatmullClarkLevelsKeepTheMeshClosedWithItsLinkLines) {
  for (size_t k = 0; k < Words().size(); ++k) {
    const std::string& word = Words()[k];
    TSeiffert coarse, fine;
    TParams s0 = Settings(word, 0), s1 = Settings(word, 1);
    BuildSurface(word, coarse, s0, controls_);
    BuildSurface(word, fine, s1, controls_);
    const std::string what = "table row " + std::to_string(k + 1) + " \"" + word + "\"";
    ASSERT_EQ(fine.Mesh.NFaces, 4 * coarse.Mesh.NFaces) << what;
    // A closed quad mesh has twice as many edges as quads, so a split adds F face points and 2F
    // edge points. For the cube that is 6 + 12 = 18 = 3 * 6.
    ASSERT_EQ(fine.Mesh.NVerts, coarse.Mesh.NVerts + 3 * coarse.Mesh.NFaces) << what;
    EXPECT_MESH_VALID(fine, what + ", one level");
    EXPECT_EQ(fine.NLinks, coarse.NLinks) << what;
    if (k % 16 == 0 || k + 1 == Words().size()) {
      TParams s2 = Settings(word, 2);
      BuildSurface(word, fine, s2, controls_);
      EXPECT_EQ(fine.Mesh.NFaces, 16 * coarse.Mesh.NFaces) << what;
      EXPECT_MESH_VALID(fine, what + ", two levels");
      EXPECT_EQ(fine.NLinks, coarse.NLinks) << what;
    }
  }
}

TEST_F(RefinementOfTableKnots, PresmoothingKeepsTheCountsAndTheMeshClosed) {
  for (size_t k = 0; k < Words().size(); k += 12) {
    const std::string& word = Words()[k];
    TSeiffert plain, smoothed;
    TParams s0 = Settings(word, 0), s3 = Settings(word, 0, 3);
    BuildSurface(word, plain, s0, controls_);
    BuildSurface(word, smoothed, s3, controls_);
    const std::string what = "table row " + std::to_string(k + 1);
    EXPECT_EQ(smoothed.Mesh.NFaces, plain.Mesh.NFaces) << what;
    EXPECT_EQ(smoothed.Mesh.NVerts, plain.Mesh.NVerts) << what;
    EXPECT_MESH_VALID(smoothed, what);
    EXPECT_EQ(smoothed.NLinks, plain.NLinks) << what;
    bool moved = false;
    // Stops at the first vertex that differs. Without this check a presmoothing that did nothing
    // would pass, since the counts above are meant to stay equal.
    for (int32_t v = 0; v < plain.Mesh.NVerts && !moved; ++v) moved = plain.Mesh.Verts[v].Pos.X != smoothed.Mesh.Verts[v].Pos.X;
    EXPECT_TRUE(moved) << what;
  }
}

TEST_F(RefinementOfTableKnots, RepeatedSmoothingPassesGiveEveryBitOfSinglePasses) {
  const std::string word = Words().back();
  TSeiffert S;
  TParams s = Settings(word, 0);
  BuildSurface(word, S, s, controls_);
  for (const bool standard : {true, false}) {
    // Both runs start from copies of the same built mesh, so the second round is not affected by
    // the first. The comparison below is exact: one call with three passes must do the same float
    // arithmetic as three calls.
    TMesh once = S.Mesh, each = S.Mesh;
    BuildEdges(once);
    MarkKnotVertices(once);
    BuildEdges(each);
    MarkKnotVertices(each);
    SmoothMesh(once, 3, standard);
    for (int i = 0; i < 3; ++i) SubdivideMesh(each, false, standard);
    ASSERT_EQ(once.NVerts, each.NVerts);
    for (int32_t v = 0; v < once.NVerts; ++v) {
      const TVector &a = once.Verts[v].Pos, &b = each.Verts[v].Pos;
      ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.Z == b.Z) << "vertex " << v << (standard ? "" : ", knot kept");
    }
  }
}

TEST_F(RefinementOfTableKnots, RebuildsKeepTheReservedStorageUnlessItIsFarTooLarge) {
  const std::string word = Words()[10];
  TSeiffert S;
  TParams s2 = Settings(word, 2), s1 = Settings(word, 1), s0 = Settings(word, 0);
  BuildSurface(word, S, s2, controls_);
  // By the rule in the message below, levels 2, 1 and 0 ask for 64, 16 and 4 places per cell.
  // Going from 64 to 16 is a factor of 4 and keeps the storage; going from 64 to 4 is a factor of
  // 16 and releases it.
  const int64_t reserved = S.Mesh.Verts.Capacity();
  EXPECT_EQ(reserved, S.Mesh.Verts.Length()) << "the capacity rule: 4^(levels + 1) x cells";
  BuildSurface(word, S, s1, controls_);
  EXPECT_EQ(S.Mesh.Verts.Capacity(), reserved) << "one level less keeps the storage";
  EXPECT_EQ(S.Mesh.Verts.Length() * 4, reserved);
  BuildSurface(word, S, s0, controls_);
  EXPECT_EQ(S.Mesh.Verts.Capacity(), S.Mesh.Verts.Length()) << "storage sixteen times too large is released";
  EXPECT_MESH_VALID(S, "after the smaller rebuilds");
}

// Each refined link line runs through the old knot vertices, unmoved and in
// their cyclic order, with one new point between each two.
std::string RefinedLinkFault(const TSeiffert& before, const TSeiffert& after) {
  if (after.NLinks != before.NLinks) return "the number of link lines changed";
  const int32_t oldVerts = before.Mesh.NVerts;
  for (int l = 0; l < before.NLinks; ++l) {
    const TLinkLine& old = before.Links[l];
    const int32_t first = old.Points[0];
    // Refinement may list the lines in another order and start them at another point, so the old
    // first point is searched for in the new lines.
    int found = -1, at = -1;
    for (int m = 0; m < after.NLinks && found < 0; ++m)
      for (int i = 0; i < after.Links[m].NPoints; ++i)
        if (after.Links[m].Points[i] == first) found = m, at = i;
    if (found < 0) return "link line " + std::to_string(l) + " lost its first point";
    const TLinkLine& line = after.Links[found];
    if (line.NPoints != 2 * old.NPoints) return "link line " + std::to_string(l) + " is not sampled twice as densely";
    const int n = line.NPoints;
    // The new line may also run backwards. Old points sit two places apart, so if the one two
    // places on is not the old second point, the line is read the other way. The remainder keeps
    // the index valid for a line of one point.
    const int dir = line.Points[(at + 2) % n] == old.Points[1 % old.NPoints] ? 1 : -1;
    for (int i = 0; i < old.NPoints; ++i) {
      // The remainder of a negative number is negative in C++, hence the added n: with n = 6, at =
      // 1, dir = -1 and i = 1 the offset -1 becomes 5.
      const int32_t kept = line.Points[((at + dir * 2 * i) % n + n) % n];
      const int32_t added = line.Points[((at + dir * (2 * i + 1)) % n + n) % n];
      if (kept != old.Points[i]) return "link line " + std::to_string(l) + " runs another way";
      // New vertices are appended behind the old ones, so an index below the old count would be an
      // old vertex.
      if (added < oldVerts) return "link line " + std::to_string(l) + " has no new point after point " + std::to_string(i);
      const TVector &p = before.Mesh.Verts[kept].Pos, &q = after.Mesh.Verts[kept].Pos;
      if (p.X != q.X || p.Y != q.Y || p.Z != q.Z) return "knot vertex " + std::to_string(kept) + " moved";
    }
  }
  return {};
}

TEST_F(RefinementOfTableKnots, RefineKeepsTheKnotAndSamplesItTwiceAsDensely) {
  for (size_t k = 0; k < Words().size(); k += 10) {
    const std::string& word = Words()[k];
    TSeiffert S;
    TParams s = Settings(word, (k / 10) % 2);  // every second one from one Catmull-Clark level
    BuildSurface(word, S, s, controls_);
    const TSeiffert before = S;
    RefineMesh(S, s, controls_);
    const std::string what = "table row " + std::to_string(k + 1) + " \"" + word + "\"";
    EXPECT_EQ(S.Mesh.NFaces, 4 * before.Mesh.NFaces) << what;
    EXPECT_EQ(S.Mesh.NVerts, before.Mesh.NVerts + 3 * before.Mesh.NFaces) << what;
    EXPECT_MESH_VALID(S, what);
    EXPECT_EQ(RefinedLinkFault(before, S), "") << what;
    // k = 0, 40, 80 and so on have an even k / 10, so the second refinement is tried on meshes
    // built without a Catmull-Clark level.
    if (k % 40 == 0) {
      const TSeiffert once = S;
      RefineMesh(S, s, controls_);
      EXPECT_MESH_VALID(S, what + ", refined twice");
      EXPECT_EQ(RefinedLinkFault(once, S), "") << what << ", refined twice";
    }
  }
}

TEST_F(RefinementOfTableKnots, RefineAddsALevelInSmoothedModeAndKeepsTheBandColours) {
  const std::string word = Words()[3];
  TSeiffert S;
  TParams s = Settings(word, 0);
  s.KnotWidth = 1;
  BuildSurface(word, S, s, controls_);
  const TSeiffert before = S;
  // Turned on after the build, which needs the flag off to make a fresh mesh. The refinement alone
  // runs in smoothed mode.
  SmoothedMode = true;
  RefineMesh(S, s, controls_);
  EXPECT_EQ(S.Mesh.NFaces, 4 * before.Mesh.NFaces);
  EXPECT_MESH_VALID(S, "refined in smoothed mode");
  for (int32_t f = 0; f < before.Mesh.NFaces; ++f)
    ASSERT_EQ(S.Mesh.Faces[f].Color, before.Mesh.Faces[f].Color) << "quad " << f;
  // The first child takes over its parent's slot and the other three are appended in parent order.
  // With 100 old quads, quad 104 gives (104 - 100) / 3 = 1, a child of quad 1.
  for (int32_t f = before.Mesh.NFaces; f < S.Mesh.NFaces; ++f)
    ASSERT_EQ(S.Mesh.Faces[f].Color, before.Mesh.Faces[(f - before.Mesh.NFaces) / 3].Color) << "child quad " << f;
}

}  // namespace
}  // namespace plicorama
