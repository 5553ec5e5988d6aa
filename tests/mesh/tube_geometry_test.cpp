#include "mesh/tube_geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "layout/params.h"
#include "layout/surface.h"
#include "mesh/mesh_build.h"

namespace plicorama {
namespace {

constexpr double kPi = std::numbers::pi;

// Plain double vectors for the test's own geometry.
struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
double Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Length(V3 a) { return std::sqrt(Dot(a, a)); }
V3 Unit(V3 a) { return (1 / Length(a)) * a; }
V3 FromT(const TVector& v) { return {v.X, v.Y, v.Z}; }
TVector ToT(V3 v) { return TVector{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
// V turned by Angle about the unit vector N (right-handed).
V3 Rotate(V3 v, V3 n, double angle) {
  return std::cos(angle) * v + std::sin(angle) * Cross(n, v) + (1 - std::cos(angle)) * Dot(n, v) * n;
}
// Some unit vector perpendicular to N.
V3 Perpendicular(V3 n) {
  const V3 c = Cross(n, std::abs(n.z) < 0.9 ? V3{0, 0, 1} : V3{1, 0, 0});
  return Unit(c);
}
bool Finite(const TVector& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// A band-end ring: an ellipse round Center, running counter-clockwise about
// Normal (its area normal) and starting at Center + A * Start.
struct TRingShape {
  V3 Center;
  V3 Normal;
  V3 Start;  // unit, perpendicular to Normal
  double A = 0.06;
  double B = 0.04;
};

V3 RingPoint(const TRingShape& r, int32_t j, int32_t n) {
  const double a = 2 * kPi * j / n;
  const V3 side = Cross(Unit(r.Normal), r.Start);
  return r.Center + (r.A * std::cos(a)) * r.Start + (r.B * std::sin(a)) * side;
}

struct TTubeSetup {
  TRingShape First;
  TRingShape Last;  // its normal points along the tube, into the disk it enters
  int32_t Around = 8;
  int32_t Along = 16;
  int32_t Twist = 0;
};

// A surface with one band (band 1) whose end rings are filled, and room in the
// vertex array for Spare vertices beyond the end rings.
TSeiffert MakeBand(const TTubeSetup& T, int64_t Spare) {
  TSeiffert s;
  s.NBands = 1;
  s.Bands.SetLength(2);
  TTube& band = s.Bands[1];
  band.Around = T.Around;
  band.Along = T.Along;
  band.Twist = T.Twist;
  s.Mesh.Verts.SetLength(2 * T.Around + Spare);
  band.Grid.SetLength(std::max(T.Along, 1));
  TParams settings = DefaultParams();
  TMeshBuild b{s, settings};
  const auto fill = [&](int32_t ring, const TRingShape& shape) {
    band.Grid[ring].SetLength(T.Around);
    for (int32_t j = 0; j < T.Around; ++j) band.Grid[ring][j] = NewVertex(b, ToT(RingPoint(shape, j, T.Around)), true);
  };
  fill(0, T.First);
  if (T.Along > 1) fill(T.Along - 1, T.Last);
  return s;
}

int64_t InnerCount(const TTubeSetup& T) { return int64_t{T.Around} * std::max(T.Along - 2, 0); }

TSeiffert BuildTube(const TTubeSetup& T, const TParams& P) {
  TSeiffert s = MakeBand(T, InnerCount(T));
  TMeshBuild b{s, P};
  BuildTubeGeometry(b, 1);
  return s;
}

V3 At(const TSeiffert& S, int32_t Ring, int32_t J) { return FromT(S.Mesh.Verts[S.Bands[1].Grid[Ring][J]].Pos); }

V3 RingCenter(const TSeiffert& S, int32_t Ring) {
  const int32_t n = S.Bands[1].Around;
  V3 c;
  for (int32_t j = 0; j < n; ++j) c = c + At(S, Ring, j);
  return (1.0 / n) * c;
}

// The smallest cosine, over all positions j, between the directions from the
// ring centres to position j of rings Ra and Rb. Near 1 when one ring follows
// on from the other; a ring turned by a wrong angle gives 0 or below.
double WorstAlignment(const TSeiffert& S, int32_t Ra, int32_t Rb) {
  const V3 ca = RingCenter(S, Ra), cb = RingCenter(S, Rb);
  double worst = 1;
  for (int32_t j = 0; j < S.Bands[1].Around; ++j) {
    const double c = Dot(Unit(At(S, Ra, j) - ca), Unit(At(S, Rb, j) - cb));
    worst = std::isnan(c) ? -2 : std::min(worst, c);
  }
  return worst;
}

TParams Settings(double TubeCurve = 0.6) {
  TParams p = DefaultParams();
  p.TubeCurve = TubeCurve;
  return p;
}

// ---- Band shapes ----

// First ring at the origin facing +x, last ring at (L, 0, 0) facing +x; the
// start points are turned by Beta0 and Beta1 about +x from (0, -1, 0).
TTubeSetup Straight(double L, double Beta0, double Beta1) {
  const V3 x{1, 0, 0}, start{0, -1, 0};
  TTubeSetup t;
  t.First = {{0, 0, 0}, x, Rotate(start, x, Beta0)};
  t.Last = {{L, 0, 0}, x, Rotate(start, x, Beta1)};
  return t;
}

// Leaves the rim of a lower disk outwards (+x) and comes back into the rim of
// the disk 0.45 above it: the stacked layout's crossing band.
TTubeSetup UTurn(double Beta0, double Beta1) {
  const V3 out{1, 0, 0}, in{-1, 0, 0}, start{0, 0, -1};
  TTubeSetup t;
  t.First = {{0.5, 0, 0}, out, Rotate(start, out, Beta0)};
  t.Last = {{0.5, 0, 0.45}, in, Rotate(start, in, Beta1)};
  return t;
}

// Both ends face +x but are offset sideways: the axis turns one way, then the
// other, and its turning-plane normal changes sign in the middle.
TTubeSetup SCurve(double Beta0, double Beta1) {
  const V3 x{1, 0, 0}, start{0, 0, 1};
  TTubeSetup t;
  t.First = {{0, 0, 0}, x, Rotate(start, x, Beta0)};
  t.Last = {{1, 0.5, 0}, x, Rotate(start, x, Beta1)};
  return t;
}

// A straight band along a direction off every axis, or along -z.
TTubeSetup StraightAlong(V3 Dir, double Beta0, double Beta1) {
  const V3 n = Unit(Dir), start = Perpendicular(n);
  TTubeSetup t;
  t.First = {{0.1, 0.2, 0.3}, n, Rotate(start, n, Beta0)};
  t.Last = {V3{0.1, 0.2, 0.3} + 0.7 * n, n, Rotate(start, n, Beta1)};
  return t;
}

// A link between two ring disks: the axis turns in a plane that is not a
// coordinate plane and leaves and enters at an angle.
TTubeSetup Skewed(double Beta0, double Beta1) {
  const V3 a = Unit({1, 0.3, 0.2}), b = Unit({0.2, 1, -0.4});
  TTubeSetup t;
  t.First = {{0, 0, 0}, a, Rotate(Perpendicular(a), a, Beta0)};
  t.Last = {{0.4, 0.6, 0.1}, b, Rotate(Perpendicular(b), b, Beta1)};
  return t;
}

// ---- Axis maths ----

TTubeControls Controls(V3 C0, V3 C1, V3 C2, V3 C3) {
  TTubeControls c;
  c[0].Origin = ToT(C0);
  c[1].Origin = ToT(C1);
  c[2].Origin = ToT(C2);
  c[3].Origin = ToT(C3);
  return c;
}

TEST(TubeAxis, PointRunsFromFirstToLastCentreAndDerivativeIsItsSlope) {
  const std::vector<TTubeControls> cases = {
      Controls({0, 0, 0}, {0.2, 0, 0}, {0.8, 0, 0}, {1, 0, 0}),
      Controls({0.5, 0, 0}, {0.77, 0, 0}, {0.77, 0, 0.45}, {0.5, 0, 0.45}),
      Controls({1, -2, 3}, {0.4, 1, -1}, {-3, 0.5, 2}, {2, 2, 2}),
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const TTubeControls& c = cases[k];
    const V3 p0 = FromT(BezierPoint(c, 0)), p1 = FromT(BezierPoint(c, 1));
    EXPECT_LT(Length(p0 - FromT(c[0].Origin)), 1e-6) << "case " << k;
    EXPECT_LT(Length(p1 - FromT(c[3].Origin)), 1e-6) << "case " << k;
    for (double t : {0.0, 0.13, 0.5, 0.81, 1.0}) {
      const double h = 1e-3;
      const V3 slope = (1 / (2 * h)) * (FromT(BezierPoint(c, t + h)) - FromT(BezierPoint(c, t - h)));
      EXPECT_LT(Length(FromT(BezierDerivative(c, t)) - slope), 1e-3 * (1 + Length(slope))) << "case " << k << " t " << t;
    }
  }
}

TEST(TubeAxis, HandlesGrowFromAThirdToTheWholeDistanceAsTheEndsTurnApart) {
  struct Case {
    const char* what;
    V3 a, b;
    double curve;
    double handle;  // expected handle length over the distance of the centres
  };
  const Case cases[] = {
      {"straight", {1, 0, 0}, {1, 0, 0}, 0.6, 0.2},
      {"U turn", {1, 0, 0}, {-1, 0, 0}, 0.6, 0.6},
      {"right angle", {1, 0, 0}, {0, 1, 0}, 0.6, 0.4},
      {"full curve, straight", {0, 0, 1}, {0, 0, 1}, 1.0, 1.0 / 3},
      {"no curve", {1, 0, 0}, {-1, 0, 0}, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    TTubeControls c;
    c[0].Origin = ToT({1, 2, 3});
    c[3].Origin = ToT({1 + 3, 2 + 4, 3});  // 5 apart
    c[0].Axis3 = ToT(k.a);
    c[3].Axis3 = ToT(k.b);
    ComputeBezierHandles(c, k.curve);
    const V3 h1 = FromT(c[1].Origin) - FromT(c[0].Origin);
    const V3 h2 = FromT(c[3].Origin) - FromT(c[2].Origin);
    EXPECT_LT(Length(h1 - (5 * k.handle) * k.a), 1e-5) << k.what;
    EXPECT_LT(Length(h2 - (5 * k.handle) * k.b), 1e-5) << k.what;
  }
}

TEST(TubeAxis, ABandFromADiskToItselfRunsRoundTheDisk) {
  // A disk of radius 1 at the origin in the xy plane, the band's holes on
  // its rim: opposite each other (the plain handles run straight through
  // the disk) and a quarter turn apart. A band that merging made runs out to
  // the side where the disk merged away lay, above or below, wherever its
  // holes are; another band's loop goes either way.
  TDisk disk;
  disk.Center = ToT({0, 0, 0});
  disk.Normal = ToT({0, 0, 1});
  const struct {
    const char* what;
    V3 p, a, q, b, mergedFrom;
    int side;  // of the loop's middle: +1 above the disk, -1 below, 0 either
  } cases[] = {
      {"opposite holes", {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 0}, 0},
      {"a quarter turn apart", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 0}, 0},
      {"opposite holes, merged from below", {1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, -3}, -1},
      {"a quarter turn apart, merged from above", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 3}, 1},
      {"a quarter turn apart, merged from below", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0.2, 0, -3}, -1},
  };
  for (const auto& k : cases) {
    TTubeControls c;
    c[0].Origin = ToT(k.p);
    c[3].Origin = ToT(k.q);
    c[0].Axis3 = ToT(k.a);
    c[3].Axis3 = ToT(k.b);
    ComputeBezierHandles(c, 0.6);
    RouteRoundOwnDisk(c, disk, ToT(k.mergedFrom), 0.25);
    // Clear of the disk (and of a ring's reach above it) between the ends.
    for (int i = 1; i < 20; ++i) {
      const V3 x = FromT(BezierPoint(c, i / 20.0L));
      const double radial = std::hypot(x.x, x.y);
      EXPECT_TRUE(radial > 1.25 || std::abs(x.z) > 0.25) << k.what << " at " << i / 20.0 << ": " << x.x << ", "
                                                          << x.y << ", " << x.z;
    }
    if (k.side != 0) {
      EXPECT_GT(k.side * FromT(BezierPoint(c, 0.5L)).z, 1) << k.what;
    }
    // Still leaving and entering along the ends' directions, outwards.
    EXPECT_GT(Dot(FromT(c[1].Origin) - k.p, k.a), 0) << k.what;
    EXPECT_GT(Dot(k.q - FromT(c[2].Origin), k.b), 0) << k.what;
  }
}

void ExpectFrameValid(const TTubeFrame& f, const std::string& what) {
  const V3 a1 = FromT(f.Axis1), a2 = FromT(f.Axis2), a3 = FromT(f.Axis3);
  EXPECT_NEAR(Length(a1), 1, 1e-5) << what;
  EXPECT_NEAR(Length(a2), 1, 1e-5) << what;
  EXPECT_NEAR(Length(a3), 1, 1e-5) << what;
  EXPECT_NEAR(Dot(a1, a3), 0, 1e-5) << what;
  EXPECT_NEAR(Dot(a2, a3), 0, 1e-5) << what;
  EXPECT_LT(Length(Cross(a1, a2) + a3), 1e-5) << what << ": Axis1 x Axis2 must be -Axis3";
}

TEST(TubeFrame, StraightAxisTakesAFixedDirectionOffTheAxis) {
  struct Case {
    const char* what;
    V3 dir;
    V3 axis1;  // {0, 0, 0}: only checked to be a valid frame
  };
  const Case cases[] = {
      {"along x", {1, 0, 0}, {0, -1, 0}},
      {"along z", {0, 0, 1}, {0, 1, 0}},  // x cross-multiplied instead of z
      {"along -z", {0, 0, -1}, {0, 0, 0}},
      {"along -x", {-1, 0, 0}, {0, 1, 0}},
      {"oblique", {1, 2, 3}, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    const V3 d = Unit(k.dir);
    const TTubeControls c = Controls({0, 0, 0}, 0.2 * d, 0.8 * d, d);
    for (double t : {0.0, 0.3, 1.0}) {
      TTubeFrame f;
      ComputeBezierFrame(c, f, t);
      const std::string what = std::string(k.what) + " t " + std::to_string(t);
      ExpectFrameValid(f, what);
      EXPECT_LT(Length(FromT(f.Axis3) - d), 1e-5) << what;
      if (Length(k.axis1) > 0) {
        EXPECT_LT(Length(FromT(f.Axis1) - k.axis1), 1e-5) << what;
      }
    }
  }
}

TEST(TubeFrame, Axis1IsNormalToThePlaneOfTheTurn) {
  // A quarter turn in the plane x + y + z = 0 through the origin.
  const V3 n = Unit({1, 1, 1}), u = Perpendicular(n), v = Cross(n, u);
  const TTubeControls c = Controls({0, 0, 0}, 0.5 * u, u + 0.5 * v, u + v);
  for (double t : {0.0, 0.25, 0.5, 0.9, 1.0}) {
    TTubeFrame f;
    ComputeBezierFrame(c, f, t);
    ExpectFrameValid(f, "t " + std::to_string(t));
    EXPECT_NEAR(std::abs(Dot(FromT(f.Axis1), n)), 1, 1e-5) << "t " << t;
    EXPECT_LT(Length(FromT(f.Origin) - FromT(BezierPoint(c, t))), 1e-6);
  }
}

TEST(TubeFrame, AlignTurnsOverAFrameWhoseAxis1PointsBack) {
  struct Case {
    V3 next1;
    bool flipped;
  };
  const Case cases[] = {
      {{-0.6, 0.8, 0}, true},   // more than a right angle apart
      {{0.6, 0.8, 0}, false},   // less
      {{0, 1, 0}, false},       // exactly a right angle
      {{-1, 0, 0}, true},       // opposite
  };
  for (const Case& k : cases) {
    TTubeFrame prev, next;
    prev.Axis1 = ToT({1, 0, 0});
    next.Origin = ToT({3, 4, 5});
    next.Axis1 = ToT(k.next1);
    next.Axis3 = ToT({0, 0, 1});
    next.Axis2 = ToT(Cross(k.next1, {0, 0, 1}));
    const TTubeFrame before = next;
    AlignFrame(prev, next);
    const double sign = k.flipped ? -1 : 1;
    EXPECT_LT(Length(FromT(next.Axis1) - sign * FromT(before.Axis1)), 1e-7) << k.next1.x;
    EXPECT_LT(Length(FromT(next.Axis2) - sign * FromT(before.Axis2)), 1e-7) << k.next1.x;
    EXPECT_LT(Length(FromT(next.Axis3) - FromT(before.Axis3)), 1e-7) << k.next1.x;
    EXPECT_LT(Length(FromT(next.Origin) - FromT(before.Origin)), 1e-7) << k.next1.x;
  }
}

// ---- Whole tubes ----

TEST(TubeGeometry, StraightBandRingsFollowTheAxisUnevenly) {
  // Handles at 0.2 and 0.8 of the length: at t = 1/4 the axis point is
  // 3(3/4)^2(1/4) 0.2 + 3(3/4)(1/4)^2 0.8 + (1/4)^3 = 0.2125 of the way.
  TTubeSetup t = Straight(2.0, 0, 0);
  t.Along = 5;
  const TSeiffert s = BuildTube(t, Settings(0.6));
  const double expected[] = {0, 0.2125, 0.5, 0.7875, 1};
  for (int32_t i = 0; i < 5; ++i) {
    const V3 c = RingCenter(s, i);
    EXPECT_NEAR(c.x, 2.0 * expected[i], 1e-5) << "ring " << i;
    EXPECT_NEAR(c.y, 0, 1e-6) << "ring " << i;
    EXPECT_NEAR(c.z, 0, 1e-6) << "ring " << i;
  }
}

TEST(TubeGeometry, UTurnBulgesOutByTheHandleLength) {
  // Handles of the whole distance 0.45 times TubeCurve: the middle of the
  // axis lies 3/4 of a handle out from the rim, half-way up.
  TTubeSetup t = UTurn(0, 0);
  t.Along = 5;
  for (double curve : {0.6, 1.0}) {
    const TSeiffert s = BuildTube(t, Settings(curve));
    const V3 c = RingCenter(s, 2);
    EXPECT_NEAR(c.x, 0.5 + 0.75 * curve * 0.45, 1e-5) << curve;
    EXPECT_NEAR(c.y, 0, 1e-6) << curve;
    EXPECT_NEAR(c.z, 0.225, 1e-5) << curve;
  }
}

TEST(TubeGeometry, MiddleRingBlendsAnEighthOfEachEndWithTheEllipse) {
  // Straight band along x, so every sampled frame has Axis1 (0, -1, 0) and
  // Axis2 (0, 0, 1). End rings: radius r, starting at -y. The band ellipse
  // is (H/2, W/2) when untwisted and (W/2, H/2) with one half-twist, and with
  // one half-twist the middle ring is turned a quarter turn.
  const double r = 0.08, W = 0.3, H = 0.1;
  for (int32_t twist : {0, 1}) {
    TTubeSetup t = Straight(1.0, 0, twist == 1 ? kPi : 0);
    t.First.A = t.First.B = t.Last.A = t.Last.B = r;
    t.Along = 5;
    t.Twist = twist;
    TParams p = Settings(0.6);
    p.BandWidth = W;
    p.BandHeight = H;
    p.Presmooth = 0;
    const TSeiffert s = BuildTube(t, p);
    const double ex = twist ? W / 2 : H / 2, ey = twist ? H / 2 : W / 2;
    for (int32_t j = 0; j < t.Around; ++j) {
      const double a = 2 * kPi * j / t.Around;
      const double qx = r / 4 * std::cos(a) + 0.75 * ex * std::cos(a);
      const double qy = -(r / 4 * std::sin(a) + 0.75 * ey * std::sin(a));
      // Turned by phi = -pi/2 for the half-twist: (qx, qy) -> (qy, -qx).
      const double lx = twist ? qy : qx, ly = twist ? -qx : qy;
      const V3 expected{0.5, -lx, ly};
      EXPECT_LT(Length(At(s, 2, j) - expected), 1e-5) << "twist " << twist << " position " << j;
    }
  }
}

TEST(TubeGeometry, WithoutBezierBlendInnerRingsAreTheCompensatedEllipseAwayFromTheEnds) {
  // SmoothWidth 0: every inner ring is the ellipse. SmoothWidth 1 (eps 1/2)
  // blends within half the tube from each end: at s = 1/4 and 3/4 (u = 1/2)
  // an eighth of the end ring remains. Presmooth 1 enlarges the ellipse (by
  // 1.21165 for 8 positions, no twist and 16 rings).
  const double r = 0.08, W = 0.3, H = 0.1;
  struct Case {
    double smoothWidth;
    int32_t along;
    int32_t ring;
    double endShare;  // weight of the end ring, the rest is the ellipse
  };
  const Case cases[] = {{0, 16, 1, 0}, {0, 16, 8, 0}, {0, 16, 14, 0}, {1, 5, 1, 0.125}, {1, 5, 2, 0}, {1, 5, 3, 0.125}};
  for (const Case& k : cases) {
    TTubeSetup t = Straight(1.0, 0, 0);
    t.First.A = t.First.B = t.Last.A = t.Last.B = r;
    t.Along = k.along;
    TParams p = Settings(0.6);
    p.BezierTubes = false;
    p.SmoothWidth = k.smoothWidth;
    p.BandWidth = W;
    p.BandHeight = H;
    p.Presmooth = 1;
    TSeiffert plain = MakeBand(t, 0);
    double w = 0, h = 0;
    CompensatedBandSize(TMeshBuild{plain, p}, plain.Bands[1], w, h);
    if (k.along == 16) { EXPECT_NEAR(h / H, 1.21165, 1e-5); }
    const TSeiffert s = BuildTube(t, p);
    const V3 c = RingCenter(s, k.ring);
    // Untwisted: semi-axis H/2 along Axis1 = -y (position 0), W/2 along
    // -Axis2 = -z (position N/4).
    const V3 p0 = At(s, k.ring, 0) - c, pq = At(s, k.ring, t.Around / 4) - c;
    const std::string what = "smooth width " + std::to_string(k.smoothWidth) + " ring " + std::to_string(k.ring);
    EXPECT_NEAR(-p0.y, k.endShare * r + (1 - k.endShare) * h / 2, 1e-5) << what;
    EXPECT_NEAR(-pq.z, k.endShare * r + (1 - k.endShare) * w / 2, 1e-5) << what;
    EXPECT_NEAR(Length(p0), -p0.y, 1e-6) << what;
    EXPECT_NEAR(Length(pq), -pq.z, 1e-6) << what;
  }
}

// Unwrapped angle of position 0 of every ring of a straight band along x,
// measured from Axis1 = (0, -1, 0) towards Axis2 = (0, 0, 1).
std::vector<double> TurnOfFirstPosition(const TSeiffert& S) {
  std::vector<double> angles;
  const int32_t along = S.Bands[1].Along;
  for (int32_t i = 0; i < along; ++i) {
    const V3 d = At(S, i, 0) - RingCenter(S, i);
    double a = std::atan2(d.z, -d.y);
    if (!angles.empty()) {
      while (a - angles.back() > kPi) a -= 2 * kPi;
      while (a - angles.back() < -kPi) a += 2 * kPi;
    }
    angles.push_back(a);
  }
  return angles;
}

TEST(TubeGeometry, TubeTurnsHalfATurnPerHalfTwistPlusTheShortestEndMismatch) {
  // The last ring is started half a turn round for an odd twist (as the
  // band-end offsets do), plus a mismatch Delta. The tube then turns by
  // -pi * Twist (the sign of the frame's turn) plus Delta the short way.
  for (int32_t twist = -3; twist <= 3; ++twist) {
    for (double beta0 : {0.0, 1.0, -2.5}) {
      for (double delta : {0.0, 0.7, -2.9, 2.9}) {
        const double parity = twist % 2 != 0 ? kPi : 0;
        // Turning the start about +x by beta moves its measured angle by -beta.
        TTubeSetup t = Straight(1.0, beta0, beta0 + parity - delta);
        t.Twist = twist;
        t.Along = 16 * std::max(1, std::abs(twist));
        const TSeiffert s = BuildTube(t, Settings(0.6));
        const std::vector<double> a = TurnOfFirstPosition(s);
        for (size_t i = 1; i < a.size(); ++i)
          ASSERT_LT(std::abs(a[i] - a[i - 1]), 0.5) << "twist " << twist << " ring " << i;
        EXPECT_NEAR(a.back() - a.front(), -kPi * twist + delta, 1e-4)
            << "twist " << twist << " beta0 " << beta0 << " delta " << delta;
      }
    }
  }
}

TEST(TubeGeometry, SmoothRotMovesTheTwistTowardsTheMiddleButNotTheRings) {
  // One half-twist, rings at t = 1/4, 1/2, 3/4. SmoothRot 1 reshapes s to
  // (1 - cos(pi s)) / 2; 1.9 pushes it further towards 1/2.
  TTubeSetup t = Straight(1.0, 0, kPi);
  t.Twist = 1;
  t.Along = 5;
  double previousTurn = 1e9;
  for (double rot : {0.0, 1.0, 1.9}) {
    TParams p = Settings(0.6);
    p.SmoothRot = rot;
    const TSeiffert s = BuildTube(t, p);
    const std::vector<double> a = TurnOfFirstPosition(s);
    EXPECT_NEAR(RingCenter(s, 1).x, 0.2125, 1e-5) << rot;
    EXPECT_NEAR(a[2] - a[0], -kPi / 2, 1e-5) << rot;
    const double turn = std::abs(a[1] - a[0]);
    if (rot == 0) { EXPECT_NEAR(turn, kPi / 4, 1e-5); }
    if (rot == 1) { EXPECT_NEAR(turn, kPi * (1 - std::cos(kPi / 4)) / 2, 1e-5); }
    EXPECT_LT(turn, previousTurn) << rot;
    previousTurn = turn;
  }
}

// The strongest check of the end angles: rings 1 and Along-2 must carry on
// from the end rings position by position, and every ring from the one
// before it, whatever the shape, twist and start points. Sound tubes stay
// above 0.8 here even with badly matched ends; a ring turned by a wrong end
// angle or a flipped frame drops to about 0 or below.
TEST(TubeGeometry, InnerRingsContinueSmoothlyFromBothEnds) {
  struct Shape {
    const char* name;
    TTubeSetup (*make)(double, double);
    bool straight;
  };
  const Shape shapes[] = {
      {"straight", [](double b0, double b1) { return Straight(1.0, b0, b1); }, true},
      {"oblique straight", [](double b0, double b1) { return StraightAlong({1, 2, 3}, b0, b1); }, true},
      {"straight down z", [](double b0, double b1) { return StraightAlong({0, 0, -1}, b0, b1); }, true},
      {"straight up z", [](double b0, double b1) { return StraightAlong({0, 0, 1}, b0, b1); }, true},
      {"U turn", UTurn, false},
      {"S curve", SCurve, false},
      {"skewed", Skewed, false},
  };
  constexpr double kFollows = 0.7;
  for (const Shape& shape : shapes) {
    for (double curve : {0.0, 0.6, 1.0}) {
      if (curve == 0 && !shape.straight) continue;  // a straight axis between turned ends kinks by design
      for (int32_t around : {8, 16}) {
        for (int32_t twist = -3; twist <= 3; ++twist) {
          for (const auto& [beta0, beta1] : {std::pair{0.0, 0.0}, {1.0, -2.0}, {-2.5, 2.8}, {3.0, 0.4}}) {
            TTubeSetup t = shape.make(beta0, beta1);
            t.Around = around;
            t.Twist = twist;
            t.Along = 16 * std::max(1, std::abs(twist));
            const TSeiffert s = BuildTube(t, Settings(curve));
            const std::string what = std::string(shape.name) + " curve " + std::to_string(curve) + " around " +
                                     std::to_string(around) + " twist " + std::to_string(twist) + " betas " +
                                     std::to_string(beta0) + " " + std::to_string(beta1);
            EXPECT_GT(WorstAlignment(s, 0, 1), kFollows) << what << ": ring 1 does not follow ring 0";
            EXPECT_GT(WorstAlignment(s, t.Along - 1, t.Along - 2), kFollows) << what << ": last inner ring does not lead into the last ring";
            for (int32_t i = 1; i + 2 < t.Along; ++i)
              EXPECT_GT(WorstAlignment(s, i, i + 1), kFollows) << what << ": ring " << i + 1 << " jumps";
          }
        }
      }
    }
  }
}

// Every band the layouts can give: all vertices finite, the right number
// created, end rings untouched.
TEST(TubeGeometry, SweepGivesFinitePositionsAndSizedRings) {
  const std::vector<TTubeSetup (*)(double, double)> shapes = {
      [](double b0, double b1) { return Straight(0.45, b0, b1); }, UTurn, SCurve, Skewed,
      [](double b0, double b1) { return StraightAlong({0, 0, -1}, b0, b1); },
      [](double b0, double b1) { return StraightAlong({0, 0, 1}, b0, b1); },
  };
  struct Mode {
    bool bezier;
    double smoothWidth;
    double smoothRot;
    bool smoothTubes;
  };
  const Mode modes[] = {{true, 0, 0, true}, {true, 0, 1.9, false}, {false, 0, 0, true}, {false, 1.4, 1, false}, {false, 0.6, 0, true}};
  int bad = 0;
  std::string first;
  for (size_t sh = 0; sh < shapes.size(); ++sh) {
    for (double curve : {0.0, 1.0}) {
      for (const Mode& m : modes) {
        for (int32_t around : {8, 16}) {
          for (int32_t twist = -3; twist <= 3; ++twist) {
            for (int32_t along = 2; along <= 48; ++along) {
              TTubeSetup t = shapes[sh](0.7, twist % 2 != 0 ? 0.7 + kPi : 0.7);
              t.Around = around;
              t.Twist = twist;
              t.Along = along;
              TParams p = Settings(curve);
              p.BezierTubes = m.bezier;
              p.SmoothWidth = m.smoothWidth;
              p.SmoothRot = m.smoothRot;
              p.SmoothTubes = m.smoothTubes;
              p.Presmooth = twist % 3 == 0 ? 2 : 0;
              const TSeiffert s = BuildTube(t, p);
              const TTube& band = s.Bands[1];
              std::string fault;
              if (s.Mesh.NVerts != 2 * around + InnerCount(t)) fault = "vertex count";
              for (int32_t i = 0; i < along && fault.empty(); ++i) {
                if (band.Grid[i].Length() != around) fault = "ring " + std::to_string(i) + " length";
                for (int32_t j = 0; j < around && fault.empty(); ++j) {
                  const TVertex& v = s.Mesh.Verts[band.Grid[i][j]];
                  if (!Finite(v.Pos)) fault = "ring " + std::to_string(i) + " not finite";
                  const bool end = i == 0 || i == along - 1;
                  if (!end && v.Movable != m.smoothTubes) fault = "Movable";
                  if (end) {
                    const TRingShape& shape = i == 0 ? t.First : t.Last;
                    if (band.Grid[i][j] != (i == 0 ? 0 : around) + j) fault = "end ring index changed";
                    if (Length(FromT(v.Pos) - RingPoint(shape, j, around)) > 1e-6) fault = "end ring moved";
                  }
                }
              }
              if (!fault.empty() && bad++ == 0)
                first = "shape " + std::to_string(sh) + " curve " + std::to_string(curve) + " twist " +
                        std::to_string(twist) + " around " + std::to_string(around) + " along " + std::to_string(along) +
                        ": " + fault;
            }
          }
        }
      }
    }
  }
  EXPECT_EQ(bad, 0) << "first fault: " << first;
}

TEST(TubeGeometry, FewRingsAndBadInputs) {
  // One or two rings: nothing between the ends, nothing created.
  for (int32_t along : {1, 2}) {
    TTubeSetup t = UTurn(0, 0);
    t.Along = along;
    TSeiffert s = MakeBand(t, 0);
    const int32_t before = s.Mesh.NVerts;
    TMeshBuild b{s, Settings()};
    EXPECT_NO_THROW(BuildTubeGeometry(b, 1)) << along;
    EXPECT_EQ(s.Mesh.NVerts, before) << along;
  }
  {  // one vertex short of room: refused before any vertex is taken
    TTubeSetup t = UTurn(0, 0);
    TSeiffert s = MakeBand(t, InnerCount(t) - 1);
    TMeshBuild b{s, Settings()};
    EXPECT_THROW(BuildTubeGeometry(b, 1), BoundsError);
    EXPECT_EQ(s.Mesh.NVerts, 2 * t.Around);
  }
  {  // no such band
    TSeiffert s = MakeBand(UTurn(0, 0), 1000);
    TMeshBuild b{s, Settings()};
    EXPECT_THROW(BuildTubeGeometry(b, 0), BoundsError);
    EXPECT_THROW(BuildTubeGeometry(b, 2), BoundsError);
  }
  {  // a hole in an end ring
    TTubeSetup t = UTurn(0, 0);
    TSeiffert s = MakeBand(t, InnerCount(t));
    s.Bands[1].Grid[t.Along - 1][3] = kNone;
    TMeshBuild b{s, Settings()};
    EXPECT_THROW(BuildTubeGeometry(b, 1), BoundsError);
  }
  {  // an end ring shorter than the band's ring size
    TTubeSetup t = UTurn(0, 0);
    TSeiffert s = MakeBand(t, InnerCount(t));
    s.Bands[1].Grid[0].SetLength(t.Around - 1);
    TMeshBuild b{s, Settings()};
    EXPECT_THROW(BuildTubeGeometry(b, 1), BoundsError);
  }
}

}  // namespace
}  // namespace plicorama
