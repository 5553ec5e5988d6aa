/*
 * Tests one smoothing step from the bottom up: the distance and collision tests between segments,
 * the motion of knot and interior vertices, steps that are not finite, and whole surfaces. Small
 * cases have results worked out by hand; larger ones are compared with a slower method, a search
 * for segment distances and PlainSmoothingStep for surfaces. A step reads the global parameters,
 * moves the vertices in place and leaves its longest movement in the global MaxStepLength, so
 * parameters are set before each step and that length is read before another step replaces it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mesh/smoothing_params.h"
#include "mesh/smoothing_step.h"
#include "platform/random.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/mini_mesh.h"
#include "tests/support/plain_smoothing_step.h"
#include "tests/support/smoothing_surface.h"

namespace plicorama {
namespace {

using testing::Finite;
using testing::TMiniMesh;

TVector Vec(double x, double y, double z) {
  TVector v;
  SetVector(v, x, y, z);
  return v;
}

// The distance from a point to a segment, and by a ternary search over the
// first segment (the distance to a convex set is convex along a line) the
// distance of two segments.
double PointSegmentDistance(const TVector& q, const TVector& a, const TVector& b) {
  // Widened to double before subtracting, so that the reference value does not suffer from
  // single-precision rounding.
  const double ux = double{b.X} - a.X, uy = double{b.Y} - a.Y, uz = double{b.Z} - a.Z;
  const double len2 = ux * ux + uy * uy + uz * uz;
  // The parameter of the foot of the perpendicular, 0 at a and 1 at b. A segment of length 0 would
  // divide by zero, so it takes t = 0, the point a; clamping then keeps the foot within the
  // segment.
  double t = len2 > 0 ? ((double{q.X} - a.X) * ux + (double{q.Y} - a.Y) * uy + (double{q.Z} - a.Z) * uz) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a.X + t * ux - q.X, a.Y + t * uy - q.Y, a.Z + t * uz - q.Z);
}
double SearchedDistance(const TVector& p, const TVector& c, const TVector& a, const TVector& b) {
  const auto at = [&](double s) {
    const TVector q = Vec(p.X + s * (double{c.X} - p.X), p.Y + s * (double{c.Y} - p.Y), p.Z + s * (double{c.Z} - p.Z));
    return PointSegmentDistance(q, a, b);
  };
  double lo = 0, hi = 1;
  // Each pass keeps two thirds of the interval, so 200 passes shrink it far below double
  // precision.
  for (int i = 0; i < 200; ++i) {
    const double m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (at(m1) < at(m2))
      hi = m2;
    else
      lo = m1;
  }
  // The ends are tried directly as well, since the search only closes in on them and the minimum
  // often lies there.
  return std::min({at(lo), at(0), at(1)});
}

TEST(SegmentTest, ClosestPointsAtAnEndOfOneAndInsideTheOtherGiveTheTrueDistance) {
  struct Case {
    TVector p, c, a, b;
    double distance;
    const char* what;
  };
  // Second case by hand: from (1.1, -1) to the end (1, 0) is (-0.1, 1), and the second segment
  // runs along (1, 2). The cross product is -1.2, so the squared distance is 1.44 / 5 = 0.288. The
  // cases at a hundredth would expose a fixed epsilon too coarse for small meshes.
  const std::vector<Case> cases = {
      {Vec(0, 0, 0), Vec(1, 0, 0), Vec(2, -1, 0), Vec(4, 1, 0), std::sqrt(2.0), "an end of each nearest"},
      {Vec(0, 0, 0), Vec(1, 0, 0), Vec(1.1, -1, 0), Vec(2.1, 1, 0), std::sqrt(0.288), "end of the first, inside the second"},
      {Vec(0, 0, 0), Vec(2, 0, 0), Vec(1, 0.3, 0), Vec(3, 5, 0), 0.3, "inside the first, end of the second"},
      {Vec(0, 0, 0), Vec(1, 0, 0), Vec(0.9, 0.01, 0), Vec(1.9, 0.0101, 0), 0.01, "nearly parallel, overlapping"},
      {Vec(0, 0, 0), Vec(1, 0, 0), Vec(0.5, 0.02, 0), Vec(3, 0.02, 0), 0.02, "parallel, overlapping"},
      {Vec(0, 0, 0), Vec(1, 0, 0), Vec(1.5, 0.02, 0), Vec(3, 0.02, 0), std::hypot(0.5, 0.02), "parallel, apart"},
      {Vec(0, 0, 0), Vec(0.01, 0, 0), Vec(0.012, 0.003, 0), Vec(0.022, 0.0031, 0), std::hypot(0.002, 0.003),
       "an edge's length apart, at a hundredth"},
      {Vec(0, 0, 0), Vec(0.01, 0, 0), Vec(0.005, -0.004, 0.001), Vec(0.006, 0.004, 0.001), 0.001,
       "crossing at a hundredth"},
      {Vec(1, 1, 1), Vec(1, 1, 1), Vec(0, 0, 0), Vec(2, 0, 0), std::sqrt(2.0), "a point and a segment"},
      {Vec(1, 1, 1), Vec(1, 1, 1), Vec(1, 1, 3), Vec(1, 1, 3), 2.0, "two points"},
  };
  for (const Case& c : cases) {
    const double d = std::sqrt(SegmentDistanceSquared(c.p, c.c, c.a, c.b));
    EXPECT_NEAR(d, c.distance, 1e-6 * (1 + c.distance)) << c.what;
    // The distance is symmetric, but the computation need not treat both segments alike, so each
    // case also runs with them swapped.
    EXPECT_NEAR(std::sqrt(SegmentDistanceSquared(c.a, c.b, c.p, c.c)), c.distance, 1e-6 * (1 + c.distance))
        << c.what << ", segments swapped";
    // Brackets the limit by one percent: a distance of 0.3 must collide at 0.303 and not at 0.297.
    EXPECT_TRUE(SegmentsCollide(c.p, c.c, c.a, c.b, c.distance * 1.01 + 1e-9)) << c.what;
    EXPECT_FALSE(SegmentsCollide(c.p, c.c, c.a, c.b, c.distance * 0.99)) << c.what;
  }
}

TEST(SegmentTest, DistanceAgreesWithASearchOnRandomAndNearlyParallelPairs) {
  RandSeed = 7;
  for (int i = 0; i < 3000; ++i) {
    // One pair in three is at a hundredth of the size and every second pair is nearly parallel, so
    // both conditions also occur together.
    const double scale = i % 3 == 0 ? 0.01 : 1;
    const auto point = [&] { return Vec(scale * RandomReal(), scale * RandomReal(), scale * RandomReal()); };
    const TVector p = point(), c = point(), a = point();
    TVector b = point();
    if (i % 2 == 0) {
      // Nearly parallel to the first segment, shifted and stretched.
      const double k = 0.3 + RandomReal();
      b = Vec(a.X + k * (double{c.X} - p.X) + 1e-6 * scale * RandomReal(), a.Y + k * (double{c.Y} - p.Y),
              a.Z + k * (double{c.Z} - p.Z));
    }
    const double expected = SearchedDistance(p, c, a, b);
    EXPECT_NEAR(std::sqrt(SegmentDistanceSquared(p, c, a, b)), expected, 1e-5 * scale) << "pair " << i;
  }
}

TEST(SegmentTest, IntervalsApartByMoreThanTheDistanceNeverCollide) {
  EXPECT_TRUE(IntervalsApart(0, 1, 1.2, 3, 0.1));
  // The ends of an interval may come in either order; this is the previous pair with both reversed
  // and swapped, and the gap is still 0.2.
  EXPECT_TRUE(IntervalsApart(3, 1.2, 1, 0, 0.1));
  EXPECT_FALSE(IntervalsApart(0, 1, 1.05, 3, 0.1));
  EXPECT_FALSE(IntervalsApart(1, 0, 0.5, -2, 0.1));
  // Close in x and y, apart in z.
  EXPECT_FALSE(SegmentsCollide(Vec(0, 0, 0), Vec(1, 1, 0), Vec(0, 1, 0.2), Vec(1, 0, 0.2), 0.15));
  // The diagonals cross above each other at (0.5, 0.5), so their distance is the gap in z: 0.2 is
  // outside the limit of 0.15 and 0.1 is inside.
  EXPECT_TRUE(SegmentsCollide(Vec(0, 0, 0), Vec(1, 1, 0), Vec(0, 1, 0.1), Vec(1, 0, 0.1), 0.15));
}

// Every force off, AvgEdge 1: MaxStep 0.1, CollisionDist 0.15, Dt 1.
void QuietParams(double Damping = 0.5) {
  TSmoothingControls c;
  c.ud_krep = 0;
  c.ud_hatr = 0;
  c.ud_rscale = 0;
  // The control is in hundredths, and the velocity is multiplied by the factor: 0.5 halves it, 1.0
  // leaves it whole. The cast truncates, which loses nothing for the values used here.
  c.ud_damp = static_cast<int32_t>(Damping * 100);
  SmoothingParams = TSmoothingParams{};
  SmoothingParams.AvgEdge = 1;
  SmoothingParams.AvgEdgeKnown = true;
  ReadSmoothingParams(c, TMesh{});
}

// A ring of N knot vertices of radius 1 in the plane z = 0, as one link line.
std::vector<int32_t> Ring(TMiniMesh& m, int n, double z = 0) {
  std::vector<int32_t> points;
  for (int i = 0; i < n; ++i) {
    // Point 0 lies at (1, 0, z). With 12 points, neighbours are about 0.52 apart, well beyond the
    // collision distance of 0.15.
    const double a = 2 * 3.14159265358979 * i / n;
    points.push_back(m.Vertex(std::cos(a), std::sin(a), z, -1));
  }
  m.Line(points);
  return points;
}

TEST(KnotMotionTest, AKnotVertexMovesWithItsDampedVelocityAndItsStepLimited) {
  QuietParams(0.5);
  TMiniMesh m;
  const std::vector<int32_t> ring = Ring(m, 12);
  SetVector(m[ring[0]].Velocity, 0, 0, 0.1);    // step 0.05 after damping
  SetVector(m[ring[6]].Velocity, 0, 0, -10.0);  // limited to 0.1
  const TVector before0 = m[ring[0]].Pos, before6 = m[ring[6]].Pos;
  TSmoothingWorkspace w(1);
  SmoothingStep(m.S, w);
  EXPECT_NEAR(m[ring[0]].Velocity.Z, 0.05, 1e-7);
  EXPECT_NEAR(m[ring[0]].Pos.Z - before0.Z, 0.05, 1e-7);
  // After a step NewPos holds the displacement, not a position.
  EXPECT_NEAR(m[ring[0]].NewPos.Z, 0.05, 1e-7) << "the step is kept";
  // The damped velocity is -10 * 0.5 = -5 and stays so; the limit of 0.1 applies to the
  // displacement alone.
  EXPECT_NEAR(m[ring[6]].Velocity.Z, -5.0, 1e-6) << "the velocity itself is not limited";
  EXPECT_NEAR(m[ring[6]].Pos.Z - before6.Z, -0.1, 1e-7);
  EXPECT_EQ(m[ring[6]].Pos.X, before6.X);
  EXPECT_NEAR(MaxStepLength, 0.1, 1e-7) << "the longest step after limiting";
  EXPECT_EQ(m[ring[3]].Pos.Z, 0) << "no velocity, no force";
}

TEST(KnotMotionTest, AVertexThatWouldComeTooCloseToTheKnotStaysAndKeepsItsVelocity) {
  for (const bool check : {true, false}) {
    QuietParams(1.0);
    TMiniMesh m;
    const std::vector<int32_t> ring = Ring(m, 12);
    // A second line crossing above ring point 0 at height 0.2.
    const std::vector<int32_t> bar = {m.Vertex(1, -1, 0.2, -1), m.Vertex(1, 1, 0.2, -1), m.Vertex(3, 1, 0.2, -1),
                                      m.Vertex(3, -1, 0.2, -1)};
    // The first piece of this line runs through (1, 0, 0.2), straight above ring point 0. The gap
    // is 0.2 before the step and would be 0.1 after it.
    m.Line(bar);
    SetVector(m[ring[0]].Velocity, 0, 0, 0.1);  // to 0.1, within 0.15 of the bar
    SmoothingParams.CheckCollision = check;
    TSmoothingWorkspace w(1);
    SmoothingStep(m.S, w);
    EXPECT_EQ(m[ring[0]].Pos.Z, check ? 0.0f : 0.1f) << "check " << check;
    // Being blocked does not stop the vertex for good: it keeps its velocity and can try again in
    // a later step.
    EXPECT_NEAR(m[ring[0]].Velocity.Z, 0.1, 1e-7) << "check " << check;
    EXPECT_NEAR(MaxStepLength, check ? 0 : 0.1, 1e-7) << "check " << check;
  }
}

TEST(KnotMotionTest, ALaterVertexSeesWhereTheEarlierOnesMovedInTheSameStep) {
  // Ring point 0 (line 0, moved first) rises by MaxStep towards a vertex of
  // line 1 that comes down by MaxStep: only the risen point is close enough.
  QuietParams(1.0);
  // The four values are set by hand in the usual proportions, 0.1 and 0.15 of the average edge,
  // because the refill has already derived them for a length of 1.
  SmoothingParams.AvgEdge = 1.2;
  SmoothingParams.MaxStep = 0.12;
  SmoothingParams.CollisionDist = 0.18;
  SmoothingParams.CollisionDistSq = 0.18 * 0.18;
  TMiniMesh m;
  const std::vector<int32_t> ring = Ring(m, 40);
  // The ring point rises to 0.12. Lowering this vertex to 0.29 would then leave 0.17, less than
  // 0.18, so it is blocked. Against the ring point's old place the gap would be 0.29 and the move
  // would go through.
  const int32_t q = m.Vertex(1, 0, 0.41, -1);
  m.Line({q, m.Vertex(1, 0.5, 0.41, -1), m.Vertex(3, 0, 0.41, -1), m.Vertex(1, -0.5, 0.41, -1)});
  SetVector(m[ring[0]].Velocity, 0, 0, 1);
  SetVector(m[q].Velocity, 0, 0, -1);
  // Taken before the step, so that the plain computation starts from the same state.
  TSeiffert plain = m.S;
  TSmoothingWorkspace w(1);
  SmoothingStep(m.S, w);
  EXPECT_NEAR(m[ring[0]].Pos.Z, 0.12, 1e-7);
  EXPECT_EQ(m[q].Pos.Z, 0.41f) << "blocked by the risen ring point";
  testing::PlainSmoothingStep(plain);
  EXPECT_EQ(plain.Mesh.Verts[q].Pos.Z, 0.41f);
}

TEST(KnotMotionTest, ALineOfFewerThanTenPointsIsNotTestedAgainstItself) {
  for (const int n : {8, 9, 10, 12}) {
    QuietParams(1.0);
    TMiniMesh m;
    // A line whose first point moves up to just below its middle segment.
    std::vector<int32_t> points;
    for (int i = 0; i < n; ++i) {
      // The two middle points form a segment from x = -1 to 1 at height 0.2, and the rest lie far
      // away at z = -5. The first point, put at the origin below, would rise to within 0.1 of that
      // segment.
      const bool middle = i == n / 2 || i == n / 2 + 1;
      points.push_back(m.Vertex(middle ? (i == n / 2 ? -1 : 1) : 10 + i, middle ? 0 : 5 * (i % 2), middle ? 0.2 : -5, -1));
    }
    SetVector(m[points[0]].Pos, 0, 0, 0);
    m.Line(points);
    SetVector(m[points[0]].Velocity, 0, 0, 0.1);
    TSmoothingWorkspace w(1);
    SmoothingStep(m.S, w);
    // With 8 or 9 points the move goes through although it comes too close; from 10 on, the line
    // is tested against itself and blocks it.
    EXPECT_EQ(m[points[0]].Pos.Z, n < 10 ? 0.1f : 0.0f) << n << " points";
  }
}

TEST(InteriorMotionTest, AnInteriorVertexStepsByItsForceTimesDtSquaredUpToMaxStep) {
  // Two interior vertices pulled by a knot edge's end... kept simple: the
  // sphere force acts on everything and nothing else is on.
  for (const double radius : {1.9, 1.0}) {
    QuietParams();
    SmoothingParams.SphereForceOn = true;
    SmoothingParams.SphereForce = 0.5;
    SmoothingParams.SphereRadius = radius;
    SmoothingParams.Dt = 0.5;
    TMiniMesh m;
    const int32_t v = m.Vertex(2, 0, 0, 0);
    // Marked -2. The sphere force would pull it just as it pulls v, yet it has to stay at 3.
    const int32_t fixed = m.Vertex(3, 0, 0, -2);
    TSmoothingWorkspace w(1);
    SmoothingStep(m.S, w);
    // Radius 1.9 gives 0.5 * 0.1 * 0.25 = 0.0125, below the limit. Radius 1 gives 0.125, which is
    // cut to 0.1.
    const double step = 0.5 * (2 - radius) * 0.25;  // force times Dt^2
    EXPECT_NEAR(m[v].Pos.X, 2 - std::min(step, 0.1), 1e-7) << "radius " << radius;
    EXPECT_NEAR(m[v].NewPos.X, -std::min(step, 0.1), 1e-7) << "radius " << radius;
    // Unlike a knot vertex, an interior one reports its length before the cut, so radius 1 leaves
    // 0.125 here though the vertex moved 0.1.
    EXPECT_NEAR(MaxStepLength, step, 1e-7) << "the length before limiting, radius " << radius;
    EXPECT_EQ(m[fixed].Pos.X, 3) << "a vertex without edges never moves";
  }
}

TEST(NonFiniteStepTest, AnInfiniteForceLeavesTheVertexWhereItIsAndStopsAKnotVertex) {
  // A vertex far out with the steepest attraction at the smallest scale: the
  // pull (l / L)^7 leaves double precision.
  TSmoothingControls c;
  c.ud_krep = 0;
  c.ud_hatr = 10000;
  c.ud_beta = 6;
  c.ud_rscale = -100;
  SmoothingParams = TSmoothingParams{};
  SmoothingParams.AvgEdge = 1;
  SmoothingParams.AvgEdgeKnown = true;
  ReadSmoothingParams(c, TMesh{});
  TMiniMesh m;
  const std::vector<int32_t> ring = Ring(m, 12);
  // The coordinates are huge but still fit single precision, so the overflow comes from the force
  // and not from the input.
  const int32_t far = m.Vertex(1e30, 0, 0, 0), near = m.Vertex(2, 0, 0, 0), far2 = m.Vertex(0, 3e37, 0, -1);
  m.Edge(far, ring[0]);
  m.Edge(near, far);
  m.Edge(ring[3], far2);
  m.Edge(ring[4], far2);
  // Puts the distant vertex on a link line, so that it moves as a knot vertex with a velocity,
  // while far and near take the interior path.
  m.Line({far2, ring[3], ring[4]});
  SetVector(m[ring[0]].Velocity, 0, 0, 1);
  SetVector(m[far2].Velocity, 1, 0, 0);
  const TVector nearBefore = m[near].Pos, farBefore = m[far].Pos;
  TSmoothingWorkspace w(1);
  // Several steps, because a value that is not finite, once stored in a position or velocity,
  // would spread to neighbours in the next one.
  for (int step = 0; step < 3; ++step) SmoothingStep(m.S, w);
  for (int32_t v = 0; v < m.S.Mesh.NVerts; ++v) {
    EXPECT_TRUE(Finite(m[v].Pos)) << "vertex " << v;
    EXPECT_TRUE(Finite(m[v].NewPos)) << "vertex " << v;
    EXPECT_TRUE(Finite(m[v].Velocity)) << "vertex " << v;
  }
  EXPECT_EQ(m[near].Pos.X, nearBefore.X) << "an interior vertex whose force is infinite stays";
  EXPECT_EQ(m[far].Pos.X, farBefore.X);
  EXPECT_EQ(m[far2].Velocity.X, 0) << "a knot vertex whose step is not finite loses its velocity";
  // A run compares this length with a threshold to decide whether to go on, so one bad vertex must
  // not spoil it.
  EXPECT_TRUE(std::isfinite(MaxStepLength));
}

TEST(NonFiniteStepTest, ExtremeSettingsWithinTheirRangesKeepATableKnotFinite) {
  struct Case {
    int alpha, beta, attraction, scale;
  };
  // Pairs the steepest repulsion and attraction used here with both ends of the scale, since a
  // high power of a very large or very small ratio is where the forces overflow.
  for (const Case& k : std::vector<Case>{{6, 1, 10, 100}, {0, 6, 10000, -100}, {6, 6, 10000, 100}, {6, -1, 10000, -100}}) {
    TSeiffert S = testing::SmoothingSurface("AAA");
    TSmoothingControls c;
    c.ud_alpha = k.alpha;
    c.ud_beta = k.beta;
    c.ud_hatr = k.attraction;
    c.ud_rscale = k.scale;
    c.ud_krep = 10000;
    SmoothingParams = TSmoothingParams{};
    ReadSmoothingParams(c, S.Mesh);
    TSmoothingWorkspace w(2);
    for (int step = 0; step < 10; ++step) SmoothingStep(S, w);
    const std::string what = "alpha " + std::to_string(k.alpha) + " beta " + std::to_string(k.beta) + " scale " +
                             std::to_string(k.scale);
    EXPECT_MESH_VALID(S, what);
    EXPECT_TRUE(std::isfinite(MaxStepLength)) << what;
  }
}

// Every force term on, as strong as makes the surface move visibly.
TSmoothingControls BusyControls() {
  TSmoothingControls c;
  c.ud_krep = 2000;
  c.ud_alpha = 1;
  c.ud_pressure = 10;
  c.ud_BendForce = 30;
  c.cb_planeforceon = true;
  c.cb_sphereforceon = true;
  return c;
}

void ReadBusyParams(const TSeiffert& S) {
  // Starts from fresh parameters, which also restarts Dt. The centre, normal and radius are
  // written after the refill; the normal has length 1, as 0.36 + 0.64 = 1.
  SmoothingParams = TSmoothingParams{};
  ReadSmoothingParams(BusyControls(), S.Mesh);
  SetVector(SmoothingParams.ForceCenter, 0, 0, 0.3);
  SetVector(SmoothingParams.PlaneNormal, 0, 0.6, 0.8);
  SmoothingParams.SphereRadius = 0.5;
}

TEST(SmoothingStepTest, TheResultDoesNotDependOnTheNumberOfThreads) {
  const TSeiffert start = testing::SmoothingSurface("AbAb");
  std::vector<TSeiffert> results;
  for (const int32_t threads : {1, 3, 8}) {
    TSeiffert S = start;
    // Needed again for each thread count, because the previous pass has decayed the global Dt.
    ReadBusyParams(S);
    TSmoothingWorkspace w(threads);
    for (int step = 0; step < 5; ++step) {
      SmoothingStep(S, w);
      SmoothingParams.Dt *= SmoothingParams.DtFactor;
    }
    results.push_back(S);
  }
  for (size_t r = 1; r < results.size(); ++r)
    for (int32_t v = 0; v < start.Mesh.NVerts; ++v) {
      const TVector &a = results[0].Mesh.Verts[v].Pos, &b = results[r].Mesh.Verts[v].Pos;
      // Exact equality, not closeness: after five steps even a difference in rounding order
      // between thread counts would show.
      ASSERT_TRUE(a.X == b.X && a.Y == b.Y && a.Z == b.Z) << "vertex " << v << ", result " << r;
    }
}

TEST(SmoothingStepTest, StepsMatchThePlainComputationAndKeepTheMeshSound) {
  for (const std::string word : {"AbAb", "AAA", "AAbAbb"}) {
    TSeiffert ours = testing::SmoothingSurface(word);
    TSeiffert plain = ours;
    ReadBusyParams(ours);
    const double avgEdge = SmoothingParams.AvgEdge;
    TSmoothingWorkspace w;
    double moved = 0;
    for (int step = 0; step < 4; ++step) {
      SmoothingStep(ours, w);
      // Saved now, because the plain step writes the same global.
      const double oursLongest = MaxStepLength;
      testing::PlainSmoothingStep(plain);
      EXPECT_NEAR(oursLongest, MaxStepLength, 1e-5 * MaxStepLength) << word << " step " << step;
      // Decayed after both versions have taken their step, so that they use the same Dt.
      SmoothingParams.Dt *= SmoothingParams.DtFactor;
    }
    for (int32_t v = 0; v < ours.Mesh.NVerts; ++v) {
      TVector d;
      SubVector(ours.Mesh.Verts[v].Pos, plain.Mesh.Verts[v].Pos, d);
      ASSERT_LT(VectorLength(d), 1e-4 * avgEdge) << word << " vertex " << v;
      TVector m;
      SubVector(ours.Mesh.Verts[v].Pos, testing::SmoothingSurface(word).Mesh.Verts[v].Pos, m);
      moved = std::max(moved, static_cast<double>(VectorLength(m)));
      // The start surface is built anew for each vertex looked at, so the loop ends after vertex
      // 51; the comparison with the plain result covers the same vertices.
      if (v > 50) break;
    }
    // Guards against an empty success: two versions that both left the surface alone would agree
    // perfectly.
    EXPECT_GT(moved, 0.05 * avgEdge) << word << ": the forces did move the surface";
    EXPECT_MESH_VALID(ours, word);
  }
}

}  // namespace
}  // namespace plicorama
