// Texture coordinates along the knot: on a torus whose rings are turned by
// half a step, where every figure is known, and on the mesh of a table knot.
#include "mesh/texture_coords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "knots/knot_table.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "mesh/edge_table.h"

namespace plicorama {
namespace {

// A torus of Rings rings of N vertices, ring k turned by k half steps, so a
// vertex of ring 1 lies midway between two vertices of ring 0. Link line 0
// runs along ring 0.
struct TTwistedTorus {
  static constexpr int32_t N = 12, Rings = 8;
  static constexpr double Big = 2, Small = 0.5;
  TSeiffert S;

  static int32_t Index(int32_t K, int32_t J) {
    // Going once round the tube turns the rings by Rings / 2 steps.
    const int32_t shift = K >= Rings ? Rings / 2 : 0;
    K %= Rings;
    return K * N + ((J + shift) % N + N) % N;
  }
  TTwistedTorus() {
    TMesh& m = S.Mesh;
    m.NVerts = N * Rings;
    m.Verts.SetLength(m.NVerts);
    for (int32_t k = 0; k < Rings; ++k)
      for (int32_t j = 0; j < N; ++j) {
        const double phi = (j + k / 2.0) * 2 * std::numbers::pi / N, theta = k * 2 * std::numbers::pi / Rings;
        const double r = Big + Small * std::cos(theta);
        SetVector(m.Verts[Index(k, j)].Pos, r * std::cos(phi), r * std::sin(phi), Small * std::sin(theta));
      }
    m.NFaces = N * Rings;
    m.Faces.SetLength(m.NFaces);
    for (int32_t k = 0; k < Rings; ++k)
      for (int32_t j = 0; j < N; ++j)
        m.Faces[k * N + j].V = {Index(k, j), Index(k, j + 1), Index(k + 1, j), Index(k + 1, j - 1)};
    BuildEdges(m);
    S.NLinks = 1;
    S.Links = DynArray<TLinkLine>(1);
    S.Links[0].NPoints = N;
    S.Links[0].Points = DynArray<int32_t>(N);
    for (int32_t j = 0; j < N; ++j) S.Links[0].Points[j] = Index(0, j);
  }
  const TVertex& At(int32_t K, int32_t J) const { return S.Mesh.Verts[Index(K, J)]; }
  const TVertexTexture& TexAt(int32_t K, int32_t J) const { return S.Mesh.Texture[Index(K, J)]; }
  // The length of one step of ring 0.
  static double Step() { return 2 * (Big + Small) * std::sin(std::numbers::pi / N); }
};

TTextureControls Controls(int32_t Width, int32_t Offset, int32_t Stretch, int32_t TexW = 64, int32_t TexH = 64) {
  TTextureControls c;
  c.ud_twid = Width;
  c.ud_toff = Offset;
  c.ud_tstretch = Stretch;
  c.TexWidth = TexW;
  c.TexHeight = TexH;
  return c;
}

TEST(TextureCoordsTest, KnotVerticesTakeTheArcLengthAndTheBandsStart) {
  TTwistedTorus t;
  ASSERT_EQ(t.S.Mesh.NEdges, 2 * t.S.Mesh.NFaces) << "the torus is closed";
  // Width 50, offset 10, stretch 20, a picture twice as high as wide: steps
  // of u below 1, so no edge of ring 0 is taken for the seam.
  ComputeTextureCoords(t.S, Controls(50, 10, 20, 64, 128));
  const double w = 0.5, uScale = 0.5 / (w * 2), vStart = -1 - 0.1 / w;
  for (int32_t j = 0; j < TTwistedTorus::N; ++j) {
    EXPECT_NEAR(t.TexAt(0, j).TexU, j * TTwistedTorus::Step() * uScale, 1e-5) << "point " << j;
    EXPECT_DOUBLE_EQ(t.TexAt(0, j).TexV, vStart) << "point " << j;
  }
  // The first point starts at 0; the closing segment is not counted.
  EXPECT_EQ(t.TexAt(0, 0).TexU, 0);
  for (int32_t v = 0; v < t.S.Mesh.NVerts; ++v) {
    EXPECT_EQ(t.S.Mesh.Texture[v].FrontState, 0) << "vertex " << v << " was not reached";
    EXPECT_GT(t.S.Mesh.Texture[v].TexV, vStart - 1e-9) << "v grows away from the knot";
  }
  // A vertex of ring 1 away from the seam takes the middle of the knot edge
  // beside it, one band width further per unit of distance.
  const TVertexTexture& mid = t.TexAt(1, 3);
  TVector d, half;
  AddVector(t.At(0, 3).Pos, t.At(0, 4).Pos, half);
  ScaleVector(half, half, 0.5);
  SubVector(t.At(1, 3).Pos, half, d);
  EXPECT_NEAR(mid.TexV, vStart + VectorLength(d) / w, 1e-5);
}

TEST(TextureCoordsTest, AVertexBesideTheSeamTakesOneEndsU) {
  TTwistedTorus t;
  ComputeTextureCoords(t.S, Controls(5, 3, 10));
  const double last = t.TexAt(0, TTwistedTorus::N - 1).TexU;
  ASSERT_GT(last, 1) << "u must jump at the seam";
  // Ring 1's last vertex lies midway along the seam edge from the last point
  // back to the first.
  const double u = t.TexAt(1, TTwistedTorus::N - 1).TexU;
  EXPECT_TRUE(u == 0 || u == last) << "u " << u << " lies between the seam's ends 0 and " << last;
}

TEST(TextureCoordsTest, HideCracksMovesOnlyTheFirstEndsOfEdgesAcrossTheSeam) {
  // Stretch 1: u runs to about 190 along ring 0.
  TTwistedTorus plain, hidden;
  TTextureControls c = Controls(5, 0, 1);
  ComputeTextureCoords(plain.S, c);
  c.cb_texhidecracks = true;
  ComputeTextureCoords(hidden.S, c);
  const TMesh& m = plain.S.Mesh;
  std::set<int32_t> firstEnds, secondEnds;
  for (int32_t e = 0; e < m.NEdges; ++e)
    if (std::fabs(m.Texture[m.Edges[e].V0].TexU - m.Texture[m.Edges[e].V1].TexU) > 10) {
      firstEnds.insert(m.Edges[e].V0);
      secondEnds.insert(m.Edges[e].V1);
    }
  ASSERT_FALSE(firstEnds.empty());
  for (int32_t v = 0; v < m.NVerts; ++v) {
    const double moved = hidden.S.Mesh.Texture[v].TexV;
    if (firstEnds.count(v))
      EXPECT_EQ(moved, 10000) << "vertex " << v;
    else
      EXPECT_EQ(moved, m.Texture[v].TexV) << "vertex " << v << " is no first end of a seam edge";
    EXPECT_EQ(hidden.S.Mesh.Texture[v].TexU, m.Texture[v].TexU);
  }
  bool secondEndKept = false;
  for (int32_t v : secondEnds) secondEndKept |= !firstEnds.count(v);
  EXPECT_TRUE(secondEndKept) << "a second end must stay in the band";

  // A short line, u below 10: nothing moves.
  TTwistedTorus shortLine, shortHidden;
  c = Controls(100, 0, 100);
  ComputeTextureCoords(shortLine.S, c);
  c.cb_texhidecracks = true;
  ComputeTextureCoords(shortHidden.S, c);
  for (int32_t v = 0; v < m.NVerts; ++v)
    EXPECT_EQ(shortHidden.S.Mesh.Texture[v].TexV, shortLine.S.Mesh.Texture[v].TexV) << "vertex " << v;
}

class TableKnotTextureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    SmoothedMode = false;
    FillKnotTable();
    for (int32_t i = 1; i <= KnotCount; ++i)
      if (KnotTable[i].Name == "6_2") word_ = KnotTable[i].Braid;
  }
  // The knot's surface built with the texture mapped from C.
  TSeiffert Build(const TTextureControls& C) {
    TParams settings = DefaultParams();
    settings.TextureMapped = true;
    TBuildControls controls;
    controls.Texture = C;
    TSeiffert s;
    BuildSurface(word_, s, settings, controls);
    return s;
  }
  static inline std::string word_;
};

TEST_F(TableKnotTextureTest, LinkPointsStartTheBandAndUGrowsAlongEachLine) {
  ASSERT_FALSE(word_.empty());
  const TSeiffert s = Build(Controls(5, 3, 10));
  const TMesh& m = s.Mesh;
  ASSERT_GT(s.NLinks, 0);
  const double uScale = 1 / (0.05 * 1), vStart = -1 - 0.03 / 0.05;
  for (int32_t l = 0; l < s.NLinks; ++l) {
    const TLinkLine& line = s.Links[l];
    double len = 0;
    for (int32_t j = 0; j < line.NPoints; ++j) {
      const TVertexTexture& p = m.Texture[line.Points[j]];
      if (j > 0) {
        TVector d;
        SubVector(m.Verts[line.Points[j]].Pos, m.Verts[line.Points[j - 1]].Pos, d);
        len += VectorLength(d) * uScale;
      }
      ASSERT_NEAR(p.TexU, len, 1e-6 * (1 + len)) << "link " << l << " point " << j;
      ASSERT_DOUBLE_EQ(p.TexV, vStart) << "link " << l << " point " << j;
    }
  }
  // Every vertex on a quad is reached (the mesh is connected).
  for (int32_t v = 0; v < m.NVerts; ++v)
    if (m.Verts[v].NEdges > 0) {
      ASSERT_EQ(m.Texture[v].FrontState, 0) << "vertex " << v << " not reached";
    }

  // The quads on each seam edge: their other corners take u near one end,
  // never from the middle of the jump.
  int checked = 0;
  for (int32_t l = 0; l < s.NLinks; ++l) {
    const TLinkLine& line = s.Links[l];
    const int32_t n = line.NPoints, first = line.Points[0], last = line.Points[n - 1];
    const double low = m.Texture[line.Points[1]].TexU, high = m.Texture[line.Points[n - 2]].TexU;
    for (int32_t f = 0; f < m.NFaces; ++f) {
      const auto& c = m.Faces[f].V;
      if (std::find(c.begin(), c.end(), first) == c.end() || std::find(c.begin(), c.end(), last) == c.end()) continue;
      for (const int32_t v : c) {
        if (m.Verts[v].KnotLabel == -1) continue;
        ++checked;
        const double u = m.Texture[v].TexU;
        EXPECT_TRUE(u <= low + 1e-9 || u >= high - 1e-9) << "link " << l << " vertex " << v << " u " << u;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

TEST_F(TableKnotTextureTest, WidthStretchOrTextureSizeZeroStillGiveFiniteCoordinates) {
  const TTextureControls cases[] = {
      Controls(0, 3, 10), Controls(5, 3, 0), Controls(0, -100, 0), Controls(5, 3, 10, 0, 0), Controls(100, 100, 1000, 64, 0),
  };
  for (const TTextureControls& c : cases) {
    const TSeiffert s = Build(c);
    for (int32_t v = 0; v < s.Mesh.NVerts; ++v) {
      const TVertexTexture& x = s.Mesh.Texture[v];
      ASSERT_TRUE(std::isfinite(x.TexU) && std::isfinite(x.TexV))
          << "width " << c.ud_twid << " stretch " << c.ud_tstretch << " texture " << c.TexWidth << "x"
          << c.TexHeight << ": vertex " << v << " at (" << x.TexU << ", " << x.TexV << ")";
    }
  }
  // Zero is the smallest step: width 0 lays the band as width 1 does.
  const TSeiffert zero = Build(Controls(0, 3, 10)), one = Build(Controls(1, 3, 10));
  for (int32_t v = 0; v < zero.Mesh.NVerts; ++v) ASSERT_EQ(zero.Mesh.Texture[v].TexV, one.Mesh.Texture[v].TexV);
}

TEST_F(TableKnotTextureTest, WithoutLinkLinesEveryVertexKeepsZero) {
  TSeiffert s = Build(Controls(5, 3, 10));
  for (int32_t v = 0; v < s.Mesh.NVerts; ++v) {
    s.Mesh.Texture[v].TexU = 7;
    s.Mesh.Texture[v].TexV = 7;
  }
  s.NLinks = 0;
  ComputeTextureCoords(s, Controls(5, 3, 10));
  for (int32_t v = 0; v < s.Mesh.NVerts; ++v) {
    const TVertexTexture& x = s.Mesh.Texture[v];
    ASSERT_EQ(x.TexU, 0);
    ASSERT_EQ(x.TexV, 0);
    ASSERT_EQ(x.FrontState, 2);
  }
}

TEST_F(TableKnotTextureTest, TheBuildLaysCoordinatesOnlyWhenTheTextureIsMapped) {
  TParams settings = DefaultParams();
  settings.TextureMapped = false;
  const auto laid = [](const TMesh& m) {
    int nonZero = 0;
    for (int32_t v = 0; v < m.NVerts; ++v) nonZero += m.TextureOf(v).TexU != 0 || m.TextureOf(v).TexV != 0;
    return nonZero;
  };
  TSeiffert s;
  BuildSurface(word_, s, settings, TBuildControls{});
  EXPECT_EQ(laid(s.Mesh), 0);
  TSeiffert mapped = Build(Controls(5, 3, 10));
  int onQuads = 0;
  for (int32_t v = 0; v < mapped.Mesh.NVerts; ++v) onQuads += mapped.Mesh.Verts[v].NEdges > 0;
  EXPECT_EQ(laid(mapped.Mesh), onQuads);
  // A new mesh starts without the coordinates of the one before.
  BuildSurface(word_, mapped, settings, TBuildControls{});
  EXPECT_EQ(laid(mapped.Mesh), 0);
}

}  // namespace
}  // namespace plicorama
