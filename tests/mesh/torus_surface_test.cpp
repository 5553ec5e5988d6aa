#include "mesh/torus_surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/mesh_checks.h"

namespace plicorama {
namespace {

using testing::QuadsByEdge;

struct TorusCase {
  int32_t P, Q, A;
  int32_t Rows, Columns;  // after the doubling
  bool Band;
};

// Grid sizes worked out by hand from n = q a, m = p a, doubled while both lie
// below 8 a.
const TorusCase kTorusCases[] = {
    {2, 3, 2, 24, 16, true},   // the doubling twice
    {2, 3, 1, 12, 8, true},   {3, 2, 1, 8, 12, false}, {3, 2, 2, 16, 24, false},
    {2, 5, 1, 10, 4, true},   {2, 5, 2, 20, 8, true},  {2, 9, 1, 9, 2, true},    // q of 8 or more: no doubling
    {2, 9, 2, 18, 4, true},   {1, 4, 1, 8, 2, false},  {1, 4, 2, 16, 4, false},
    {2, 1, 1, 4, 8, true},    {2, 1, 2, 8, 16, true},  {2, 2, 1, 8, 8, false},
    {2, 2, 2, 16, 16, false}, {2, 4, 1, 8, 4, false},  {4, 6, 1, 12, 8, false},
    {4, 6, 2, 24, 16, false}, {3, 3, 1, 12, 12, false}, {3, 3, 2, 24, 24, false},
};

TParams TorusSettings(int32_t P, int32_t Q, int32_t A) {
  TParams s = DefaultParams();
  s.TorusP = P;
  s.TorusQ = Q;
  s.Resolution = A;
  return s;
}

// Turns of a closed chain of points round the z axis and round the tube's
// core circle of radius R.
void Windings(const TMesh& mesh, const TLinkLine& line, double R, double& AroundAxis, double& AroundTube) {
  const auto angles = [&](int32_t v) {
    const TVector& p = mesh.Verts[v].Pos;
    const double rho = std::hypot(p.X, p.Y);
    return std::pair{std::atan2(p.Y, p.X), std::atan2(p.Z, rho - R)};
  };
  const auto wrap = [](double a) { return std::remainder(a, 2 * M_PI); };
  double u = 0, w = 0;
  for (int32_t t = 0; t < line.NPoints; ++t) {
    const auto [u0, w0] = angles(line.Points[t]);
    const auto [u1, w1] = angles(line.Points[(t + 1) % line.NPoints]);
    u += wrap(u1 - u0);
    w += wrap(w1 - w0);
  }
  AroundAxis = std::fabs(u) / (2 * M_PI);
  AroundTube = std::fabs(w) / (2 * M_PI);
}

class TorusSurfaceTest : public ::testing::TestWithParam<TorusCase> {};

TEST_P(TorusSurfaceTest, SizesCountsAndLinkComponents) {
  const TorusCase c = GetParam();
  const std::string context = "T(" + std::to_string(c.P) + ", " + std::to_string(c.Q) + ") at " + std::to_string(c.A);
  TSeiffert S;
  const TParams settings = TorusSettings(c.P, c.Q, c.A);
  BuildTorusKnotSurface(S, settings);
  const TMesh& mesh = S.Mesh;
  const int32_t n = c.Rows, m = c.Columns, torus = n * m;
  EXPECT_EQ(mesh.NVerts, torus + (c.Band ? 2 * (n + 1) : 0)) << context;
  ASSERT_EQ(mesh.NFaces, torus + (c.Band ? n : 0)) << context;
  EXPECT_EQ(mesh.NEdges, 0) << context;

  // The torus quads alone: closed, Euler characteristic 0, face normals
  // pointing the way of their corners' normals (towards the tube's core).
  // With two columns (or rows) the two halves of a circle join the same two
  // vertices, so only the paired directed edges say it is closed there.
  std::map<std::pair<int32_t, int32_t>, int> directed;
  for (int32_t f = 0; f < torus; ++f)
    for (int i = 0; i < 4; ++i) ++directed[{mesh.Faces[f].V[i], mesh.Faces[f].V[(i + 1) % 4]}];
  for (const auto& [e, count] : directed)
    ASSERT_EQ(count, (directed[{e.second, e.first}])) << context << ": edge " << e.first << "-" << e.second;
  if (n > 2 && m > 2) {
    TMesh torusOnly = mesh;
    torusOnly.NFaces = torus;
    const auto edges = QuadsByEdge(torusOnly);
    for (const auto& [e, quads] : edges)
      ASSERT_EQ(quads.size(), 2u) << context << ": edge " << e.first << "-" << e.second;
    EXPECT_EQ(torus - static_cast<long>(edges.size()) + torus, 0) << context;
  }
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    const TFace& face = mesh.Faces[f];
    TVector sum;
    for (const int32_t v : face.V) AddVector(sum, mesh.Verts[v].Normal, sum);
    // (A two-column tube is flat: its corners' normals cancel.)
    if (m > 2) {
      ASSERT_GT(DotProduct(face.Normal, sum), 0) << context << ": quad " << f;
    }
    ASSERT_EQ(face.Part, 1);
    ASSERT_EQ(face.Color, f < torus ? 0 : 1) << context << ": quad " << f;
  }
  for (int32_t v = 0; v < mesh.NVerts; ++v) {
    ASSERT_TRUE(testing::Finite(mesh.Verts[v].Pos) && testing::Finite(mesh.Verts[v].Normal)) << context;
    ASSERT_EQ(mesh.Verts[v].ColorLabel, 0);
  }

  // d = gcd(p, q) disjoint closed diagonals of torus vertices, each winding
  // p/d times round the axis and q/d times round the tube.
  const int32_t d = std::gcd(c.P, c.Q);
  ASSERT_EQ(S.NLinks, d) << context;
  std::set<int32_t> onLinks;
  for (int32_t l = 0; l < d; ++l) {
    const TLinkLine& line = S.Links[l];
    ASSERT_EQ(line.NPoints, std::lcm(n, m)) << context;
    for (int32_t t = 0; t < line.NPoints; ++t) {
      const int32_t a = line.Points[t], b = line.Points[(t + 1) % line.NPoints];
      ASSERT_LT(a, torus) << context << ": a band vertex on the link";
      EXPECT_EQ((a / m + 1) % n, b / m) << context;
      EXPECT_EQ((a % m + 1) % m, b % m) << context;
      EXPECT_TRUE(onLinks.insert(a).second) << context << ": vertex " << a << " on two link lines or twice on one";
    }
    // Turns counted on the grid (rows run round the axis, columns round the
    // tube), and measured on the positions where half a turn per step is
    // not ambiguous.
    int wrapsAxis = 0, wrapsTube = 0;
    for (int32_t t = 0; t < line.NPoints; ++t) {
      wrapsAxis += line.Points[t] / m == n - 1;
      wrapsTube += line.Points[t] % m == m - 1;
    }
    EXPECT_EQ(wrapsAxis * d, c.P) << context << ", line " << l;
    EXPECT_EQ(wrapsTube * d, c.Q) << context << ", line " << l;
    if (n < 3 || m < 3) continue;
    double axis = 0, tube = 0;
    Windings(mesh, line, settings.Diameter, axis, tube);
    EXPECT_NEAR(axis, static_cast<double>(c.P) / d, 1e-6) << context << ", line " << l;
    EXPECT_NEAR(tube, static_cast<double>(c.Q) / d, 1e-6) << context << ", line " << l;
  }

  if (c.Band) {
    // Pairs of copied vertices: the first of each pair on the knot, the last
    // pair the first one swapped, so the strip closes with a half turn.
    const int32_t n0 = torus;
    const auto samePlace = [&](int32_t a, int32_t b) {
      TVector diff;
      SubVector(mesh.Verts[a].Pos, mesh.Verts[b].Pos, diff);
      return VectorLength(diff) < 1e-4;
    };
    EXPECT_TRUE(samePlace(n0 + 2 * n, n0 + 1)) << context;
    EXPECT_TRUE(samePlace(n0 + 2 * n + 1, n0)) << context;
    for (int32_t f = torus; f < mesh.NFaces; ++f)
      for (const int32_t v : mesh.Faces[f].V) ASSERT_GE(v, n0) << context << ": the band shares a torus vertex";
    for (int32_t k = 0; k <= n; ++k) {
      bool onKnot = false;
      for (const int32_t v : onLinks) onKnot = onKnot || samePlace(v, n0 + 2 * k);
      EXPECT_TRUE(onKnot) << context << ": band pair " << k << " off the knot";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TorusSurfaceTest, ::testing::ValuesIn(kTorusCases));

TEST(TorusSurfaceLimits, ATorusTooLargeForMemoryIsAClearErrorAndLeavesNoMesh) {
  TSeiffert S;
  BuildTorusKnotSurface(S, TorusSettings(2, 3, 2));
  ASSERT_GT(S.Mesh.NFaces, 0);
  EXPECT_THROW(BuildTorusKnotSurface(S, TorusSettings(20, 20, 100000)), RangeError);
  EXPECT_EQ(S.Mesh.NFaces, 0);
  EXPECT_EQ(S.NLinks, 0);
  EXPECT_THROW(BuildTorusKnotSurface(S, TorusSettings(0, 3, 2)), RangeError);
}

class TorusBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SmoothedMode = SmoothLoopRunning = false;
    View = TView{};
    SurfaceCenter = THomeView{};
    settings_ = DefaultParams();
  }
  void TearDown() override { SmoothedMode = SmoothLoopRunning = false; }
  TSeiffert S_;
  TParams settings_;
  TBuildControls controls_;
};

TEST_F(TorusBuildTest, TheTorusStartsFromClearedRecordsAndKeepsTheKnotText) {
  BuildSurface("AbAb", S_, settings_, controls_);
  ASSERT_GT(S_.Mesh.NEdges, 0);
  const int32_t disks = S_.NDisks;
  controls_.cb_torus = true;
  SetVector(View.Center, 1, 2, 3);
  BuildSurface("AAA", S_, settings_, controls_);
  EXPECT_TRUE(S_.TorusShown);
  EXPECT_EQ(S_.Text, "AbAb") << "the knot text is not stored";
  EXPECT_EQ(S_.NDisks, disks) << "the skeleton is not touched";
  EXPECT_EQ(S_.Mesh.NEdges, 0);
  for (int32_t v = 0; v < S_.Mesh.NVerts; ++v) {
    ASSERT_EQ(S_.Mesh.Verts[v].NEdges, 0) << "vertex " << v << " keeps an edge fan";
    ASSERT_EQ(S_.Mesh.Verts[v].KnotLabel, -2) << "vertex " << v << " keeps a knot label";
  }
  for (int32_t f = 0; f < S_.Mesh.NFaces; ++f)
    for (const int32_t e : S_.Mesh.Faces[f].E) ASSERT_EQ(e, kNone) << "quad " << f << " names an old edge";
  EXPECT_EQ(SurfaceCenter.Center.Z, 0.0f);
  EXPECT_EQ(View.Center.Z, 0.0f) << "auto center";
}

// A relaxed braid surface must not survive as the torus: the torus build
// ends smoothed mode and a run under way, and is coloured as orientable.
TEST_F(TorusBuildTest, BuildingTheTorusEndsTheSmoothedStateAndIsOrientable) {
  BuildSurface("A2A", S_, settings_, controls_);
  ASSERT_FALSE(S_.Orientable) << "A2A is the non-orientable fixture";
  SmoothedMode = true;
  SmoothLoopRunning = true;
  controls_.cb_torus = true;
  BuildSurface("A2A", S_, settings_, controls_);
  EXPECT_FALSE(SmoothedMode);
  EXPECT_FALSE(SmoothLoopRunning);
  EXPECT_TRUE(S_.Orientable) << "the torus and its band are not drawn in one colour";

  // "Show" unticked, "Diameter" moved: the next build is the knot's full one.
  controls_.cb_torus = false;
  settings_.Diameter *= 1.5;
  BuildSurface("AbAb", S_, settings_, controls_);
  EXPECT_FALSE(S_.TorusShown);
  EXPECT_EQ(S_.NDisks, 3);
  EXPECT_MESH_VALID(S_, "AbAb after the torus");
  EXPECT_GT(S_.Mesh.NEdges, 0);
}

}  // namespace
}  // namespace plicorama
