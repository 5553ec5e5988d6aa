/*
 * Sweeps a tube along small closed chains of points and checks the rings it is made of. Sweep
 * collects the strips in the order SweepLinkLine hands them out: one for each joint, a second one
 * at a hairpin, and last the closing strip that leads back to the start ring. Each strip joins
 * ring A to ring B, both of K points with normals. The vector helpers then measure radius, cutting
 * plane and twist from those points.
 */
#include "view/link_tube.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <vector>

namespace plicorama {
namespace {

// Keeps what the sweep passes to its callback for one strip, so the tests can look at all strips
// after the sweep has ended.
struct TCapturedStrip {
  TVectorArray A, AN, B, BN;
  int32_t Offset = 0;
  bool Closing = false;
};

// A mesh of just the chain's vertices, all with Normal, and the closed link
// line through them in order.
struct TChain {
  TMesh Mesh;
  TLinkLine Line;
};

// Point i of the line is vertex i of the mesh, which makes indices in the tests easy to follow.
// The line does not repeat its first point; the sweep closes it. The normals matter only when a
// tube offset is set.
TChain MakeChain(std::initializer_list<TVector> Points, TVector Normal = {}) {
  TChain c;
  const int32_t n = static_cast<int32_t>(Points.size());
  c.Mesh.Verts.SetLength(n);
  c.Mesh.NVerts = n;
  c.Line.Points.SetLength(n);
  c.Line.NPoints = n;
  int32_t i = 0;
  for (const TVector& p : Points) {
    c.Mesh.Verts[i].Pos = p;
    c.Mesh.Verts[i].Normal = Normal;
    c.Line.Points[i] = i;
    ++i;
  }
  return c;
}

TParams TubeSettings(double Radius, double Offset = 0) {
  TParams p;
  p.LinkRadius = Radius;
  p.LinkOffset = Offset;
  return p;
}

std::vector<TCapturedStrip> Sweep(const TChain& C, const TParams& Settings, int32_t K) {
  std::vector<TCapturedStrip> strips;
  SweepLinkLine(C.Mesh, C.Line, Settings, K, [&](const TTubeStrip& s) {
    strips.push_back({s.APoints, s.ANormals, s.BPoints, s.BNormals, s.Offset, s.Closing});
  });
  return strips;
}

TVector Sub(const TVector& A, const TVector& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
// Widens to double before multiplying, so that float rounding does not eat into the tight
// tolerances.
double Dot(const TVector& A, const TVector& B) { return double{A.X} * B.X + double{A.Y} * B.Y + double{A.Z} * B.Z; }
double Length(const TVector& A) { return std::sqrt(Dot(A, A)); }
// Needs a vector that is not zero: a length of 0 would give NaN or infinite parts.
TVector Unit(const TVector& A) {
  const double l = Length(A);
  return {static_cast<float>(A.X / l), static_cast<float>(A.Y / l), static_cast<float>(A.Z / l)};
}
// Distance of P from the line through Q along the unit vector D.
double DistanceFromLine(const TVector& P, const TVector& Q, const TVector& D) {
  const TVector d = Sub(P, Q);
  const double along = Dot(d, D);
  // Pythagoras on the offset from Q and its part along D. For a point on the line rounding can
  // make the difference slightly negative, and max keeps that out of the square root.
  return std::sqrt(std::max(0.0, Dot(d, d) - along * along));
}
bool Finite(const TVector& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

TEST(LinkTubeSides, GrowWithResolutionRefinesAndRides) {
  struct Case {
    int32_t Resolution, CCLevels, Refines;
    bool Ride;
    int32_t K;
  };
  // The rows fit 8 + 2 * (Resolution + CCLevels) + 8 * Refines, doubled in a ride: 2 and 3 give 8
  // + 10 = 18, and 4 with one refine in a ride gives (8 + 8 + 8) * 2 = 48.
  for (const Case c : {Case{4, 0, 0, false, 16}, Case{4, 0, 0, true, 32}, Case{4, 0, 1, false, 24},
                       Case{4, 0, 1, true, 48}, Case{2, 3, 0, false, 18}, Case{0, 0, 0, false, 8}}) {
    TParams p;
    p.Resolution = c.Resolution;
    p.CCLevels = c.CCLevels;
    EXPECT_EQ(LinkTubeSides(p, c.Refines, c.Ride), c.K) << c.Resolution << " " << c.CCLevels << " " << c.Refines;
  }
  TParams p;
  // Eight sides for each of 2^29 refines would be 2^32, more than an int32_t holds.
  EXPECT_THROW(LinkTubeSides(p, 1 << 29, false), OverflowError);
  EXPECT_THROW(LinkTubeSides(p, -1, false), RangeError);
}

// Closed chains and the number of hairpin joints (turns beyond about 150
// degrees) they have.
struct TChainCase {
  const char* Name;
  std::vector<TVector> Points;
  int Hairpins;
  int HairpinAt;  // the joint of the hairpin, -1 for none
};

// The third chain turns back from (1, 0, 0) to (-1, 0.1, 0) at point 1, about 174 degrees; the
// fourth turns about 169 degrees at point 0, the joint reached last. The other joints turn far
// less.
const TChainCase kChains[] = {
    {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 0, -1},
    {"skew hexagon", {{1, 0, 0}, {0.5f, 0.87f, 0.4f}, {-0.5f, 0.87f, 0}, {-1, 0, 0.4f}, {-0.5f, -0.87f, 0}, {0.5f, -0.87f, 0.4f}}, 0, -1},
    {"hairpin at point 1", {{0, 0, 0}, {1, 0, 0}, {0, 0.1f, 0}}, 1, 1},
    {"hairpin at the closing joint", {{0, 0, 0}, {1, 0.1f, 0}, {1, -0.1f, 0}}, 1, 0},
};

TChain MakeChain(const std::vector<TVector>& Points) {
  // Empty braces pick the initializer_list overload, so this does not call itself.
  TChain c = MakeChain({});
  const int32_t n = static_cast<int32_t>(Points.size());
  c.Mesh.Verts.SetLength(n);
  c.Mesh.NVerts = n;
  c.Line.Points.SetLength(n);
  c.Line.NPoints = n;
  for (int32_t i = 0; i < n; ++i) {
    c.Mesh.Verts[i].Pos = Points[static_cast<size_t>(i)];
    c.Line.Points[i] = i;
  }
  return c;
}

TEST(LinkTubeSweep, EveryJointGivesAStripAndHairpinsTwo) {
  const int32_t K = 16;
  const double r = 0.05;
  for (const TChainCase& chain : kChains) {
    SCOPED_TRACE(chain.Name);
    const TChain c = MakeChain(chain.Points);
    const int32_t n = c.Line.NPoints;
    const auto strips = Sweep(c, TubeSettings(r), K);
    // One strip for each joint, one more for each hairpin, and the closing strip: the square gives
    // 4 + 0 + 1 = 5, a triangle with a hairpin 3 + 1 + 1 = 5.
    ASSERT_EQ(static_cast<int>(strips.size()), n + chain.Hairpins + 1);
    for (size_t s = 0; s < strips.size(); ++s) {
      EXPECT_EQ(strips[s].Closing, s + 1 == strips.size());
      EXPECT_EQ(strips[s].A.Length(), K);
      EXPECT_EQ(strips[s].B.Length(), K);
      if (!strips[s].Closing) {
        EXPECT_EQ(strips[s].Offset, 0);
      }
    }

    // Walk the strips along the chain: each ring lies in its cutting plane
    // through the joint and, until a hairpin squashes it, on its segment's
    // cylinder of radius r.
    size_t s = 0;
    bool round = true;
    // The start ring lies on the first segment, so the first strip ends at joint 1. The last pass
    // has i = n, which i % n turns into joint 0.
    for (int32_t i = 1; i <= n; ++i) {
      const TVector& from = chain.Points[static_cast<size_t>(i - 1)];
      const TVector& joint = chain.Points[static_cast<size_t>(i % n)];
      const TVector& next = chain.Points[static_cast<size_t>((i + 1) % n)];
      const TVector in = Unit(Sub(joint, from)), out = Unit(Sub(next, joint));
      const bool hairpin = i % n == chain.HairpinAt;
      const TCapturedStrip& strip = strips[s++];
      for (int32_t k = 0; k < K; ++k) {
        if (round) {
          EXPECT_NEAR(DistanceFromLine(strip.B[k], joint, in), r, 1e-5) << "joint " << i << " point " << k;
        }
        const TVector toJoint = Sub(strip.B[k], joint);
        if (hairpin) {
          EXPECT_NEAR(Dot(toJoint, in), 0, 1e-5) << "not square to the incoming segment";
        } else {
          // The plane that halves the turn has in + out as its normal: for (1, 0, 0) and (0, 1, 0)
          // that is the diagonal (1, 1, 0). The sum nears zero as a turn nears 180 degrees, one
          // reason why hairpins are cut differently.
          const TVector halving = Unit(TVector{in.X + out.X, in.Y + out.Y, in.Z + out.Z});
          EXPECT_NEAR(Dot(toJoint, halving), 0, 1e-5) << "not in the halving plane";
        }
      }
      if (hairpin) {
        // A hairpin ends one strip square to the incoming segment and a second one square to the
        // outgoing segment. s must move past both, or the later joints would be compared with the
        // wrong strips.
        const TCapturedStrip& second = strips[s++];
        for (int32_t k = 0; k < K; ++k) {
          EXPECT_NEAR(Dot(Sub(second.B[k], joint), out), 0, 1e-5) << "not square to the outgoing segment";
        }
        // Later rings are carried on from the squashed one and no longer lie on the round
        // cylinder, so only their planes are checked from here.
        round = false;
      }
    }
  }
}

TEST(LinkTubeSweep, TheStartRingSitsOnTheMiddleOfTheFirstSegment) {
  for (const TChainCase& chain : kChains) {
    SCOPED_TRACE(chain.Name);
    const TChain c = MakeChain(chain.Points);
    const auto strips = Sweep(c, TubeSettings(0.05), 12);
    const TCapturedStrip& first = strips.front();
    const TVector& p0 = chain.Points[0];
    const TVector& p1 = chain.Points[1];
    const TVector mid{(p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2, (p0.Z + p1.Z) / 2};
    const TVector d = Unit(Sub(p1, p0));
    for (int32_t k = 0; k < 12; ++k) {
      const TVector off = Sub(first.A[k], mid);
      EXPECT_NEAR(Length(off), 0.05, 1e-6);
      EXPECT_NEAR(Dot(off, d), 0, 1e-6);
      // Normals point away from the axis.
      EXPECT_NEAR(Dot(first.AN[k], Unit(off)), 1, 1e-5);
    }
    // The closing strip ends on the start ring.
    for (int32_t k = 0; k < 12; ++k) {
      const TVector gap = Sub(strips.back().B[k], first.A[k]);
      // Exactly 0, not just near: the tube ends on the very points it began with, so no seam can
      // open.
      EXPECT_EQ(Length(gap), 0.0);
    }
  }
}

// A trefoil of N points: carried round it, the ring comes back turned.
std::vector<TVector> Trefoil(int N) {
  std::vector<TVector> p(static_cast<size_t>(N));
  for (int i = 0; i < N; ++i) {
    const double t = 2 * std::numbers::pi * i / N;
    SetVector(p[static_cast<size_t>(i)], std::sin(t) + 2 * std::sin(2 * t), std::cos(t) - 2 * std::cos(2 * t),
              -std::sin(3 * t));
  }
  return p;
}

TEST(LinkTubeSweep, TheClosingStripJoinsTheRingsWithoutATwist) {
  const TChain c = MakeChain(Trefoil(24));
  const int32_t K = 16;
  const auto strips = Sweep(c, TubeSettings(0.1), K);
  // 24 joints and the closing strip; the knot has no hairpin to add another.
  ASSERT_EQ(strips.size(), 25u);
  const TCapturedStrip& closing = strips.back();
  EXPECT_NE(closing.Offset, 0) << "the ring should come back turned";
  // Sum of the squared gaps when point k of ring A is joined to point o + k of ring B, counted
  // round the ring. The sweep's Offset must give the smallest sum of all 16 turns; the 1e-9 lets
  // near ties pass.
  const auto spread = [&](int32_t o) {
    double sum = 0;
    for (int32_t k = 0; k < K; ++k) {
      const TVector d = Sub(closing.A[k], closing.B[(o + k) % K]);
      sum += Dot(d, d);
    }
    return sum;
  };
  for (int32_t o = 0; o < K; ++o)
    EXPECT_LE(spread(closing.Offset), spread(o) + 1e-9) << "offset " << closing.Offset << " twists more than " << o;
}

TEST(LinkTubeSweep, TheOffsetMovesTheTubeAgainstTheNormals) {
  const TChain c = MakeChain({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, TVector{0, 0, 1});
  const auto strips = Sweep(c, TubeSettings(0.05, 0.2), 8);
  for (const TCapturedStrip& s : strips) {
    double z = 0;
    for (const TVector& p : s.B) z += p.Z;
    // The points of a ring lie evenly about its centre, so their mean z is the height of the
    // tube's axis. The chain lies at z = 0 with normals along +z, and an offset of 0.2 puts the
    // axis at -0.2.
    EXPECT_NEAR(z / 8, -0.2, 1e-6);
  }
}

TEST(LinkTubeSweep, AFirstSegmentAlongTheHelperDirectionStillGetsItsRadius) {
  // A cross product of two parallel vectors is zero and gives no direction across the segment. If
  // the start ring were built from one here, the checks on radius and right angle below would
  // fail.
  const TChain c = MakeChain({{0, 0, 0}, {1, 2, 3}, {2, 0, 1}});
  const auto strips = Sweep(c, TubeSettings(0.05), 16);
  const TVector d = Unit(TVector{1, 2, 3});
  for (int32_t k = 0; k < 16; ++k) {
    const TVector off = Sub(strips.front().A[k], TVector{0.5f, 1, 1.5f});
    EXPECT_NEAR(Length(off), 0.05, 1e-6);
    EXPECT_NEAR(Dot(off, d), 0, 1e-6);
  }
}

TEST(LinkTubeSweep, DegenerateChainsGiveFinitePointsOrNoTube) {
  EXPECT_TRUE(Sweep(MakeChain({{1, 1, 1}}), TubeSettings(0.05), 8).empty()) << "one point has no segment";
  EXPECT_TRUE(Sweep(MakeChain(std::vector<TVector>{}), TubeSettings(0.05), 8).empty());

  // Two consecutive points at one place.
  const auto strips = Sweep(MakeChain({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}}), TubeSettings(0.05), 8);
  EXPECT_FALSE(strips.empty());
  for (const TCapturedStrip& s : strips)
    for (int32_t k = 0; k < 8; ++k) {
      EXPECT_TRUE(Finite(s.A[k]) && Finite(s.B[k])) << "point " << k;
      EXPECT_TRUE(Finite(s.AN[k]) && Finite(s.BN[k])) << "normal " << k;
    }

  // A point outside the mesh is an error, not a stray read.
  TChain bad = MakeChain({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // The mesh has vertices 0 to 2, so index 3 is one past the end.
  bad.Line.Points[2] = 3;
  EXPECT_THROW(Sweep(bad, TubeSettings(0.05), 8), BoundsError);
  // The indices are valid again, but the line now claims four points while its array holds three.
  bad.Line.NPoints = 4;
  bad.Line.Points[2] = 2;
  EXPECT_THROW(Sweep(bad, TubeSettings(0.05), 8), BoundsError);
}

}  // namespace
}  // namespace plicorama
