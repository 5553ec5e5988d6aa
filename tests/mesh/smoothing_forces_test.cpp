/*
 * Checks the force terms of a mesh relaxation against values worked out by hand. A typical test
 * fills the global parameters through UseControls, builds a tiny mesh, lets Forces accumulate into
 * a workspace, and reads the result per vertex with ExpectForce. The parameters are globals shared
 * by the tests, so they have to be set up before forces are accumulated, and a test that writes
 * one directly does so after UseControls, which resets them. The bending tests first accumulate
 * with bending off to load positions, then call the bending functions themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "mesh/smoothing_forces.h"
#include "mesh/smoothing_params.h"
#include "platform/random.h"
#include "tests/support/mini_mesh.h"

namespace plicorama {
namespace {

using testing::TMiniMesh;

// Every term off: no attraction, no repulsion, L = AvgEdge = 1.
TSmoothingControls QuietControls() {
  TSmoothingControls c;
  c.ud_krep = 0;
  c.ud_hatr = 0;
  c.ud_rscale = 0;
  return c;
}

// The parameters of C with AvgEdge taken as given rather than measured.
void UseControls(const TSmoothingControls& C, double AvgEdge = 1) {
  // The reset comes first so that nothing set by an earlier test survives. AvgEdgeKnown must be
  // true before ReadSmoothingParams runs, because the mesh passed is empty and measuring it would
  // give 0.01 instead of AvgEdge.
  SmoothingParams = TSmoothingParams{};
  SmoothingParams.AvgEdge = AvgEdge;
  SmoothingParams.AvgEdgeKnown = true;
  ReadSmoothingParams(C, TMesh{});
}

// The forces of the terms switched on, on M.
std::unique_ptr<TSmoothingWorkspace> Forces(TMiniMesh& M, int32_t Threads = 1) {
  // Prepare comes before accumulation. The workspace holds the summed forces, so it is handed to
  // the caller, who reads them with ForceOn.
  auto work = std::make_unique<TSmoothingWorkspace>(Threads);
  work->Prepare(M.S);
  AccumulateSmoothingForces(M.S, *work);
  return work;
}

// The tolerance grows with the expected force: a component expected to be 0 in an otherwise zero
// force may be off by 1e-6, while an expected 256 allows about 2.6e-4, in keeping with single
// precision.
void ExpectForce(const TSmoothingWorkspace& W, int32_t V, double X, double Y, double Z, const char* what) {
  const TVector f = W.ForceOn(V);
  const double tol = 1e-6 * (1 + std::abs(X) + std::abs(Y) + std::abs(Z));
  EXPECT_NEAR(f.X, X, tol) << what << ", vertex " << V;
  EXPECT_NEAR(f.Y, Y, tol) << what << ", vertex " << V;
  EXPECT_NEAR(f.Z, Z, tol) << what << ", vertex " << V;
}

TEST(SmoothingParamsTest, AverageEdgeLengthOfTheTableOrAHundredthWithoutEdges) {
  TMiniMesh m;
  EXPECT_DOUBLE_EQ(ComputeAverageEdgeLength(m.S.Mesh), 0.01);
  const int32_t a = m.Vertex(0, 0, 0), b = m.Vertex(1, 0, 0), c = m.Vertex(1, 3, 0);
  m.Edge(a, b);
  m.Edge(b, c);
  // The edges are 1 and 3 long, so the mean is 4 / 2 = 2; the distance from a to c does not count
  // because no edge joins them.
  EXPECT_NEAR(ComputeAverageEdgeLength(m.S.Mesh), 2.0, 1e-12);
}

TEST(SmoothingParamsTest, DefaultControlsGiveTheDocumentedSimulation) {
  TMiniMesh m;
  m.Edge(m.Vertex(0, 0, 0), m.Vertex(0.5, 0, 0));
  SmoothingParams = TSmoothingParams{};
  // An unusual value, so that a refill which overwrote the step limit would show in the check
  // below.
  SmoothingParams.Iterations = 7;
  ReadSmoothingParams(TSmoothingControls{}, m.S.Mesh);
  // A reference, not a snapshot: the checks after the second refill read the new values through
  // it.
  const TSmoothingParams& p = SmoothingParams;
  EXPECT_TRUE(p.AvgEdgeKnown);
  EXPECT_DOUBLE_EQ(p.AvgEdge, 0.5);
  EXPECT_DOUBLE_EQ(p.Dt, 1.0);
  EXPECT_DOUBLE_EQ(p.DtFactor, 0.99);
  EXPECT_DOUBLE_EQ(p.Damping, 0.2);
  EXPECT_DOUBLE_EQ(p.RefLength, 2.0);  // 4 AvgEdge
  EXPECT_DOUBLE_EQ(p.MaxStep, 0.05);
  EXPECT_DOUBLE_EQ(p.CollisionDist, 0.075);
  EXPECT_DOUBLE_EQ(p.CollisionDistSq, 0.075 * 0.075);
  EXPECT_TRUE(p.CheckCollision);
  EXPECT_TRUE(p.BendOnKnot);
  EXPECT_FALSE(p.NoiseOn || p.PlaneForceOn || p.SphereForceOn);
  EXPECT_EQ(p.Pressure, 0);
  EXPECT_EQ(p.BendForce, 0);
  EXPECT_EQ(p.Iterations, 7) << "the step limit is read when a run starts, not on a refill";
  // Both kinds agree here because the default interior factor is 1. The cutoff follows the average
  // edge: 0.02 * 0.5 = 0.01.
  for (const int32_t kind : {kKnotPair, kInteriorPair}) {
    const TEdgeKindParams& k = EdgeKindParams[kind];
    EXPECT_DOUBLE_EQ(k.Attraction, 1.0);
    EXPECT_DOUBLE_EQ(k.Repulsion, 0.001);
    EXPECT_EQ(k.Alpha, 0);
    EXPECT_EQ(k.Beta, 1);
    EXPECT_DOUBLE_EQ(k.Cutoff, 0.01);
  }

  // Known: a refill keeps the length even on another mesh, and restarts Dt.
  SmoothingParams.Dt = 0.5;
  TSmoothingControls c;
  c.ud_att_interior = 50;
  c.ud_sedt = 250;
  // AvgEdgeKnown is still true from the first fill, so the empty mesh is not measured; otherwise
  // the length would drop to 0.01. The time step control is in hundredths, so 250 gives Dt = 2.5
  // in place of the 0.5 just written.
  ReadSmoothingParams(c, TMesh{});
  EXPECT_DOUBLE_EQ(p.AvgEdge, 0.5);
  EXPECT_DOUBLE_EQ(p.Dt, 2.5);
  EXPECT_DOUBLE_EQ(EdgeKindParams[kKnotPair].Attraction, 1.0);
  // The interior factor of 50 percent scales both the attraction and the repulsion of interior
  // pairs, 1.0 to 0.5 and 0.001 to 0.0005, and leaves the knot pairs alone.
  EXPECT_DOUBLE_EQ(EdgeKindParams[kInteriorPair].Attraction, 0.5);
  EXPECT_DOUBLE_EQ(EdgeKindParams[kInteriorPair].Repulsion, 0.0005);
}

TEST(SmoothingForcesTest, AttractionPullsTheEndsTogetherWithTheLawOfBeta) {
  struct Case {
    int32_t beta;
    double length;
    double strength;  // A (l / L)^(beta + 1) with A = 2, L = 1
  };
  // Worked through: beta 1 at length 2 gives 2 * 2^2 = 8, and beta 3 gives 2 * 2^4 = 32. With beta
  // -1 the exponent is 0, so the pull is 2 at any of the lengths tried.
  for (const Case& c : std::vector<Case>{{1, 2, 8}, {1, 0.5, 0.5}, {-1, 2, 2}, {-1, 0.25, 2}, {0, 3, 6}, {3, 2, 32}}) {
    TSmoothingControls controls = QuietControls();
    // The attraction control is in tenths, so 20 gives A = 2.
    controls.ud_hatr = 20;
    controls.ud_beta = c.beta;
    UseControls(controls);
    TMiniMesh m;
    const int32_t a = m.Vertex(c.length, 0, 0, -1), b = m.Vertex(0, 0, 0, -1);
    m.Edge(a, b);
    const auto w = Forces(m);
    const std::string what = "beta " + std::to_string(c.beta) + ", length " + std::to_string(c.length);
    // Vertex a lies on the positive x side of b, so it is pulled towards negative x, and b gets
    // the same strength the other way.
    ExpectForce(*w, a, -c.strength, 0, 0, what.c_str());
    ExpectForce(*w, b, c.strength, 0, 0, what.c_str());
  }
}

TEST(SmoothingForcesTest, InteriorEdgesDoNotPullOnTheKnotAndVanishWithoutTheInteriorFactor) {
  for (const int32_t interior : {100, 0}) {
    TSmoothingControls controls = QuietControls();
    controls.ud_hatr = 10;
    // Exponent beta + 1 = 0 takes the length out of the law, which leaves the attraction factor
    // itself as the expected force: 1 for the knot edge.
    controls.ud_beta = -1;
    controls.ud_att_interior = interior;
    UseControls(controls);
    TMiniMesh m;
    const int32_t k1 = m.Vertex(0, 0, 0, -1), k2 = m.Vertex(0, 1, 0, -1), inner = m.Vertex(1, 0, 0, 0);
    // This edge is listed before the knot edge and ends on k1. If it pulled on the knot, k1 would
    // show an x component, which the check below expects to be 0.
    m.Edge(inner, k1);
    m.Edge(k1, k2);
    const auto w = Forces(m);
    const double pull = interior / 100.0;
    ExpectForce(*w, inner, -pull, 0, 0, "interior end");
    ExpectForce(*w, k1, 0, 1, 0, "knot vertex: only its knot edge pulls");
    ExpectForce(*w, k2, 0, -1, 0, "knot vertex");
  }
}

TEST(SmoothingForcesTest, RepulsionFallsOffWithTheLawOfAlphaAndStopsAtTheCutoff) {
  struct Case {
    int32_t alpha;
    double distance;
    double strength;  // K (r / L)^-(alpha + 2) with K = 1, L = 1; 0 inside the cutoff 0.02
  };
  // Examples: alpha 2 at distance 2 gives 2^-4 = 1/16, and alpha 6 at 0.5 gives 0.5^-8 = 256. The
  // pair 0.021 and 0.019 brackets the cutoff of 0.02, and distance 0 must give 0 where the plain
  // law would divide by zero.
  for (const Case& c : std::vector<Case>{{0, 2, 0.25}, {0, 4, 1.0 / 16}, {2, 2, 1.0 / 16}, {6, 0.5, 256},
                                         {0, 0.021, 1 / (0.021 * 0.021)}, {0, 0.019, 0}, {0, 0, 0}}) {
    TSmoothingControls controls = QuietControls();
    // The repulsion control is in units of 1/10000, so this gives K = 1.
    controls.ud_krep = 10000;
    controls.ud_alpha = c.alpha;
    UseControls(controls);
    TMiniMesh m;
    const int32_t a = m.Vertex(0, 0, 0, -1), b = m.Vertex(0, 0, c.distance, -1);
    const auto w = Forces(m);
    const std::string what = "alpha " + std::to_string(c.alpha) + ", distance " + std::to_string(c.distance);
    ExpectForce(*w, a, 0, 0, -c.strength, what.c_str());
    ExpectForce(*w, b, 0, 0, c.strength, what.c_str());
  }
}

TEST(SmoothingForcesTest, RepulsionExponentsThatAreNotSmallWholeNumbersFollowTheSameLaw) {
  struct Case {
    double alpha;
    double strength;  // K (r / L)^-(alpha + 2) with K = 1, L = 1, r = 2
  };
  // One exponent is fractional, one is a larger whole number (10 + 2 = 12), and one is so steep
  // that 2^-(1e9 + 2) underflows to 0 and must come out as exactly that, not as NaN.
  for (const Case& c : std::vector<Case>{{0.5, std::pow(2.0, -2.5)}, {10, std::pow(2.0, -12)}, {1e9, 0}}) {
    TSmoothingControls controls = QuietControls();
    controls.ud_krep = 10000;
    UseControls(controls);
    // Written straight into the table, after UseControls, because a refill would replace it with
    // the value from the controls.
    for (const int32_t kind : {kKnotPair, kInteriorPair}) EdgeKindParams[kind].Alpha = c.alpha;
    TMiniMesh m;
    const int32_t a = m.Vertex(0, 0, 0, -1), b = m.Vertex(0, 2, 0, -1);
    const auto w = Forces(m);
    const std::string what = "alpha " + std::to_string(c.alpha);
    ExpectForce(*w, a, 0, -c.strength, 0, what.c_str());
    ExpectForce(*w, b, 0, c.strength, 0, what.c_str());
  }
}

TEST(SmoothingForcesTest, TheKnotPushesInteriorVerticesOfHigherIndexOnlyAndIsNotPushedBack) {
  TSmoothingControls controls = QuietControls();
  controls.ud_krep = 10000;
  UseControls(controls);
  TMiniMesh m;
  // Creation order decides the index, and the rule under test depends on it, so these four
  // vertices must not be reordered.
  const int32_t before = m.Vertex(-1, 0, 0, 0);  // interior, lower index than the knot vertex
  const int32_t knot = m.Vertex(0, 0, 0, -1);
  const int32_t after = m.Vertex(2, 0, 0, 0);     // interior, higher index
  const int32_t other = m.Vertex(0, 0, 0.5, 1);  // interior, near the other interior ones
  const auto w = Forces(m);
  ExpectForce(*w, knot, 0, 0, 0, "the knot vertex is not pushed back");
  ExpectForce(*w, before, 0, 0, 0, "a knot vertex of higher index never pushes");
  // At distance 2 the law gives 1 / 2^2 = 0.25; the vertex checked next is 0.5 away and gets 1 /
  // 0.5^2 = 4.
  ExpectForce(*w, after, 0.25, 0, 0, "pushed away from the knot vertex");
  ExpectForce(*w, other, 0, 0, 4, "pushed by the knot vertex only, not by the interior vertices");

  controls.ud_att_interior = 0;
  // The push of the knot on an interior vertex also counts as an interior pair, so a factor of 0
  // switches it off on the same mesh.
  UseControls(controls);
  const auto w0 = Forces(m);
  ExpectForce(*w0, after, 0, 0, 0, "without the interior factor interior pairs do not repel");
}

TEST(SmoothingForcesTest, CoincidentVerticesAddNothingAndNothingBecomesNaN) {
  // A zero average edge makes the cutoff 0 as well; coincident knot
  // vertices joined by an edge, and an interior vertex on top of them.
  TSmoothingControls controls;
  controls.ud_krep = 10000;
  controls.ud_hatr = 100;
  for (const int32_t beta : {-1, 1}) {
    controls.ud_beta = beta;
    // With 0 the reference length, a multiple of the average edge, is 0 too, so l / L would be 0 /
    // 0. With 1 the lengths are sound but the vertices still have distance 0, which leaves no
    // direction to push or pull in.
    for (const double avgEdge : {0.0, 1.0}) {
      UseControls(controls, avgEdge);
      TMiniMesh m;
      const int32_t a = m.Vertex(1, 1, 1, -1), b = m.Vertex(1, 1, 1, -1), c = m.Vertex(1, 1, 1, 0);
      m.Edge(a, b);
      m.Edge(b, c);
      const auto w = Forces(m);
      // A NaN fails this check as well, since no comparison with NaN holds, so it covers both
      // halves of the test's name.
      for (const int32_t v : {a, b, c}) ExpectForce(*w, v, 0, 0, 0, "coincident");
    }
  }
}

TEST(SmoothingForcesTest, BendingAddsNothingOnAFlatHingeAndUnfoldsAFoldedOne) {
  UseControls(QuietControls());
  // Hinge from x3 to x4 on the x axis; wing x1 at +y, wing x2 placed round it.
  struct Case {
    double y2, z2;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{{-1, 0, "flat"}, {0, 1, "folded up"}, {0, -1, "folded down"},
                                          {0.7, 0.7, "folded to 45 degrees"}, {1, 0, "folded completely back"}}) {
    TMiniMesh m;
    const int32_t x1 = m.Vertex(0.5, 1, 0), x2 = m.Vertex(0.5, c.y2, c.z2), x3 = m.Vertex(0, 0, 0),
                  x4 = m.Vertex(1, 0, 0);
    TSmoothingWorkspace w(1);
    w.Prepare(m.S);
    AccumulateSmoothingForces(m.S, w);  // the positions taken, every force 0
    // It stays 1 for the following cases, but their accumulation still yields 0, since this mesh
    // has neither edges nor quads to bend across.
    SmoothingParams.BendForce = 1;
    AddBendingForce(w, x1, x2, x3, x4);
    double sx = 0, sy = 0, sz = 0, largest = 0;
    for (const int32_t v : {x1, x2, x3, x4}) {
      const TVector f = w.ForceOn(v);
      sx += f.X, sy += f.Y, sz += f.Z;
      largest = std::max(largest, static_cast<double>(VectorLength(f)));
    }
    // Bending acts between the four vertices alone, so their forces must sum to zero; otherwise a
    // fold would push the whole surface along.
    EXPECT_NEAR(std::hypot(sx, sy, sz), 0, 1e-6) << c.what << ": the forces cancel";
    if (c.y2 == -1) {
      EXPECT_EQ(largest, 0) << c.what;
      continue;
    }
    // With the wing folded back onto x1, the edge and both normals have length 1, so the force is
    // 1 / (1 + 1) * 1 / 1 = 0.5.
    if (c.y2 == 1) {
      // Both normals opposite: the factor is 1, the wing gets
      // BendForce |E|^2 / (|N1| + |N2|) |E| / |N1| along its triangle's normal.
      ExpectForce(w, x1, 0, 0, 0.5, c.what);
      continue;
    }
    // A small move along the forces opens the fold.
    const auto cosine = [&](double h) {
      TVector p[4];
      for (int i = 0; i < 4; ++i) {
        const int32_t v = std::vector<int32_t>{x1, x2, x3, x4}[i];
        const TVector f = w.ForceOn(v);
        SetVector(p[i], m[v].Pos.X + h * f.X, m[v].Pos.Y + h * f.Y, m[v].Pos.Z + h * f.Z);
      }
      TVector a, b, n1, n2;
      SubVector(p[0], p[2], a);
      SubVector(p[0], p[3], b);
      CrossProduct(a, b, n1);
      // The second wing takes the hinge ends in the opposite order from the first, so that both
      // normals point the same way when the hinge is flat.
      SubVector(p[1], p[3], a);
      SubVector(p[1], p[2], b);
      CrossProduct(a, b, n2);
      NormalizeVector(n1);
      NormalizeVector(n2);
      return DotProduct(n1, n2);
    };
    EXPECT_GT(cosine(0.01), cosine(0)) << c.what;
    EXPECT_GT(largest, 0.01) << c.what;
  }
}

TEST(SmoothingForcesTest, BendingSparesTheKnotWithoutOnKnotAndFollowsTheQuads) {
  TSmoothingControls controls = QuietControls();
  // Two quads folded along the edge from a to b; a planar quad has no bend
  // across its diagonals.
  for (const bool onKnot : {true, false}) {
    controls.cb_bendknot = onKnot;
    UseControls(controls);
    TMiniMesh m;
    const int32_t a = m.Vertex(0, 0, 0, -1), b = m.Vertex(1, 0, 0, -1);
    const int32_t c = m.Vertex(1, 1, 0), d = m.Vertex(0, 1, 0), e = m.Vertex(0, 0, 1), f = m.Vertex(1, 0, 1);
    // The first quad lies in the plane z = 0 and the second in y = 0, a right-angled fold. They
    // run along the shared edge in opposite directions, a to b and b to a.
    const int32_t q1 = m.Quad(a, b, c, d), q2 = m.Quad(b, a, e, f);
    const int32_t hinge = m.Edge(a, b, q1, q2);
    TSmoothingWorkspace w(1);
    w.Prepare(m.S);
    AccumulateSmoothingForces(m.S, w);  // the positions taken, every force 0
    // Set only now, because this mesh does have a folded edge and accumulation with bending on
    // would already have added its force. On the second pass UseControls puts it back to 0.
    SmoothingParams.BendForce = 1;
    BendAcrossQuad(m.S.Mesh, w, q1);
    for (const int32_t v : {a, b, c, d}) ExpectForce(w, v, 0, 0, 0, "planar quad");
    BendAcrossEdge(m.S.Mesh, w, hinge);
    EXPECT_GT(VectorLength(w.ForceOn(c)), 0.01) << "wing";
    EXPECT_GT(VectorLength(w.ForceOn(e)), 0.01) << "wing";
    // Without bending on the knot the hinge ends get nothing, while the wings, checked above, are
    // still turned.
    EXPECT_EQ(VectorLength(w.ForceOn(a)) > 0.01, onKnot) << "hinge on the knot, on knot " << onKnot;
  }
}

TEST(SmoothingForcesTest, PressurePullsNeighboursTowardsTheTangentPlaneButNotTheKnot) {
  TSmoothingControls controls = QuietControls();
  controls.ud_pressure = 20;  // 2
  UseControls(controls);
  TMiniMesh m;
  // Vertex q is 0.5 above p's tangent plane z = 0, so it gets -2 * 0.5 = -1. It is also 1 away
  // from k's plane, but no edge joins q and k, so that distance must not appear in its force.
  const int32_t p = m.Vertex(0, 0, 0), q = m.Vertex(1, 0, 0.5), k = m.Vertex(0, 1, 0.5, -1);
  SetVector(m[p].Normal, 0, 0, 1);
  SetVector(m[k].Normal, 1, 0, 0);  // q is 1 from k's tangent plane, p 0
  m.Edge(p, q);
  m.Edge(p, k);
  const auto w = Forces(m);
  ExpectForce(*w, q, 0, 0, -1, "q, 0.5 above p's tangent plane");
  ExpectForce(*w, k, 0, 0, 0, "knot vertex");
  ExpectForce(*w, p, 0, 0, 0, "p lies in k's tangent plane, and q has no normal");
}

TEST(SmoothingForcesTest, PlaneAndSphereForces) {
  TSmoothingControls controls = QuietControls();
  controls.cb_planeforceon = true;
  controls.ud_planeforce = 50;
  UseControls(controls);
  // Centre and normal are written after UseControls, which resets them. The knot vertex is at
  // height 3 and the plane at 1, so the force is -0.5 * 2 = -1.
  SetVector(SmoothingParams.ForceCenter, 0, 0, 1);
  SetVector(SmoothingParams.PlaneNormal, 0, 0, 1);
  TMiniMesh m;
  const int32_t knot = m.Vertex(1, 2, 3, -1), inner = m.Vertex(1, 2, 3, 0), center = m.Vertex(0, 0, 1, 0);
  ExpectForce(*Forces(m), knot, 0, 0, -1, "plane: knot vertex 2 above the plane");
  ExpectForce(*Forces(m), inner, 0, 0, 0, "plane: interior vertex");

  controls = QuietControls();
  controls.cb_sphereforceon = true;
  controls.ud_sphereforce = 50;
  UseControls(controls);
  SetVector(SmoothingParams.ForceCenter, 0, 0, 1);
  SmoothingParams.SphereRadius = 1;
  // The vertex is 3 from the centre and so 2 outside the sphere of radius 1. Then s = -0.5 * 2 / 3
  // = -1/3, and s times the offset (1, 2, 2) is a pull of length 1 towards the centre.
  const double r = std::sqrt(1 + 4 + 4);
  const double s = -0.5 * (r - 1) / r;
  const auto w = Forces(m);
  ExpectForce(*w, knot, s, 2 * s, 2 * s, "sphere: knot vertex");
  ExpectForce(*w, inner, s, 2 * s, 2 * s, "sphere: interior vertex");
  // Here the offset is 0 and has no direction, so the result must be 0, not a division by zero.
  ExpectForce(*w, center, 0, 0, 0, "sphere: at the centre");
}

TEST(SmoothingForcesTest, NoiseGivesKnotVerticesVectorsFromTheGenerator) {
  TSmoothingControls controls = QuietControls();
  controls.ud_hatr = 10;
  controls.ud_noise = 50;
  controls.ud_sedt = 200;
  UseControls(controls, 0.4);
  TMiniMesh m;
  const int32_t k1 = m.Vertex(0, 0, 0, -1), inner = m.Vertex(0, 0, 0, 0), k2 = m.Vertex(1, 0, 0, -1);
  m.Edge(k1, k2);  // attraction comes after the noise and adds to it
  // Seeding twice with the same value lets the test replay the very numbers the force code drew.
  RandSeed = 1234;
  const auto w = Forces(m);
  RandSeed = 1234;
  // Noise 0.5 times AvgEdge 0.4 divided by Dt 2 gives 0.1.
  const double scale = 0.5 * 0.4 / 2.0;
  // The replay follows vertex order and skips the interior vertex between the two. Had that one
  // drawn numbers, those expected for k2 would be out of step.
  for (const int32_t v : {k1, k2}) {
    double x, y, z;
    // Points outside the unit ball are drawn again, so the number of draws varies; the replay must
    // reject by the same rule and draw x, y, z in the same order.
    do {
      x = 2.0 * Random(10000) / 10000 - 1;
      y = 2.0 * Random(10000) / 10000 - 1;
      z = 2.0 * Random(10000) / 10000 - 1;
    } while (x * x + y * y + z * z >= 1);
    // Then the knot edge's attraction: A (l / L)^2 = 6.25 with L = AvgEdge.
    ExpectForce(*w, v, x * scale + (v == k1 ? 6.25 : -6.25), y * scale, z * scale, "knot vertex");
  }
  ExpectForce(*w, inner, 0, 0, 0, "interior vertex");
}

TEST(SmoothingForcesTest, ThreadsDoNotChangeTheForces) {
  TSmoothingControls controls;
  controls.ud_krep = 5000;
  controls.ud_alpha = 1;
  UseControls(controls, 0.1);
  TMiniMesh m;
  RandSeed = 99;
  // The three markings are mixed: multiples of 5 are knot vertices, other multiples of 11 get -2,
  // the rest are interior. Vertex 55 counts as knot because the test for 5 comes first.
  for (int i = 0; i < 700; ++i)
    m.Vertex(RandomReal(), RandomReal(), RandomReal(), i % 5 == 0 ? -1 : i % 11 == 0 ? -2 : 0);
  for (int i = 0; i + 1 < 700; ++i) m.Edge(i, i + 1);
  std::vector<TVector> one;
  const auto single = Forces(m, 1);
  for (int32_t v = 0; v < 700; ++v) one.push_back(single->ForceOn(v));
  for (const int32_t threads : {2, 3, 8}) {
    const auto w = Forces(m, threads);
    for (int32_t v = 0; v < 700; ++v) {
      const TVector f = w->ForceOn(v);
      // Compared without a tolerance. Floating-point sums depend on the order of their terms, so
      // this fails if the number of threads changes the order in which contributions are added to
      // a vertex.
      ASSERT_TRUE(f.X == one[v].X && f.Y == one[v].Y && f.Z == one[v].Z) << "vertex " << v << ", threads " << threads;
    }
  }
}

}  // namespace
}  // namespace plicorama
