// Faces, normals, the edge table and band-end holes on small hand-made grids.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <vector>

#include "layout/skeleton.h"
#include "mesh/edge_table.h"
#include "mesh/faces.h"
#include "mesh/link_lines.h"
#include "mesh/normals.h"
#include "mesh/tube_ends.h"

namespace plicorama {
namespace {

// A surface whose mesh has room for n vertices and faces.
struct Fixture {
  TSeiffert S;
  TMeshBuild B{S, DefaultParams()};
  explicit Fixture(int n = 400) {
    S.Mesh.Verts.SetLength(n);
    S.Mesh.Faces.SetLength(n);
  }
  int32_t Vertex(float x = 0, float y = 0, float z = 0) { return NewVertex(B, TVector{x, y, z}, true); }
};

// A tube grid of `along` rings of `around` fresh vertices.
void MakeTubeGrid(Fixture& fx, TTube& band, int around, int along) {
  band.Around = around;
  band.Along = along;
  band.Grid = TPntGrid(along);
  for (int i = 0; i < along; ++i) {
    band.Grid[i] = DynArray<int32_t>(around);
    for (int j = 0; j < around; ++j) band.Grid[i][j] = fx.Vertex(static_cast<float>(j), 0, static_cast<float>(i));
  }
}

TEST(MakeTubeFaces, ColoursRunInTwoHalvesTurnedAQuarterForEvenTwists) {
  const struct {
    int twist;
    int colourOfColumn[8];
  } cases[] = {{1, {0, 0, 0, 0, 1, 1, 1, 1}}, {-3, {0, 0, 0, 0, 1, 1, 1, 1}}, {0, {0, 0, 1, 1, 1, 1, 0, 0}},
               {2, {0, 0, 1, 1, 1, 1, 0, 0}}};
  for (const auto& c : cases) {
    Fixture fx;
    fx.S.Bands = DynArray<TTube>(2);
    TTube& band = fx.S.Bands[1];
    band.Twist = c.twist;
    MakeTubeGrid(fx, band, 8, 2);
    MakeTubeFaces(fx.B, 1);
    ASSERT_EQ(fx.S.Mesh.NFaces, 8);
    for (int f = 0; f < 8; ++f) {
      const TFace& face = fx.S.Mesh.Faces[f];
      // The quad of column c has corner 3 at ring 0, column c.
      const int column = face.V[3] - band.Grid[0][0];
      EXPECT_EQ(face.Color, c.colourOfColumn[column]) << "twist " << c.twist << " column " << column;
      EXPECT_EQ(face.Part, 1);
    }
  }
  Fixture single;
  single.S.Bands = DynArray<TTube>(2);
  MakeTubeGrid(single, single.S.Bands[1], 8, 1);
  MakeTubeFaces(single.B, 1);
  EXPECT_EQ(single.S.Mesh.NFaces, 0) << "one ring makes no quad";
}

// A disk grid of rows x columns with one vertex per pole row.
void MakeDiskGrid(Fixture& fx, TDisk& disk, int rows, int columns) {
  disk.NRows = rows;
  disk.NSlots = columns;
  disk.Grid = TPntGrid(rows);
  for (int i = 0; i < rows; ++i) {
    disk.Grid[i] = DynArray<int32_t>(columns);
    const int32_t pole = (i == 0 || i == rows - 1) ? fx.Vertex() : kNone;
    for (int j = 0; j < columns; ++j) disk.Grid[i][j] = pole != kNone ? pole : fx.Vertex();
  }
}

TEST(MakeDiskFaces, CapsRingsAndHoles) {
  {
    Fixture fx;
    fx.S.Disks = DynArray<TDisk>(2);
    TDisk& disk = fx.S.Disks[1];
    disk.Side = true;
    MakeDiskGrid(fx, disk, 3, 4);
    MakeDiskFaces(fx.B, 1);
    ASSERT_EQ(fx.S.Mesh.NFaces, 4) << "three rows: two caps of two quads, no ring quads";
    EXPECT_EQ(fx.S.Mesh.Faces[0].Color, 0);
    EXPECT_EQ(fx.S.Mesh.Faces[3].Color, 1);
  }
  {
    Fixture fx;
    fx.S.Disks = DynArray<TDisk>(2);
    TDisk& disk = fx.S.Disks[1];
    disk.Side = false;
    MakeDiskGrid(fx, disk, 7, 8);
    MakeDiskFaces(fx.B, 1);
    EXPECT_EQ(fx.S.Mesh.NFaces, 4 + 4 * 8 + 4);
    // Colours swap with the side and change at the rim, row 7 div 2.
    EXPECT_EQ(fx.S.Mesh.Faces[0].Color, 1);
    EXPECT_EQ(fx.S.Mesh.Faces[4 + 2 * 8 - 1].Color, 1) << "ring of row 2";
    EXPECT_EQ(fx.S.Mesh.Faces[4 + 2 * 8].Color, 0) << "ring of row 3";
    // A hole vertex removes every quad that touches it.
    const int32_t hole = disk.Grid[3][5];
    disk.Grid[3][5] = kNone;
    fx.S.Mesh.NFaces = 0;
    MakeDiskFaces(fx.B, 1);
    EXPECT_EQ(fx.S.Mesh.NFaces, 4 + 4 * 8 + 4 - 4);
    for (int f = 0; f < fx.S.Mesh.NFaces; ++f)
      for (const int32_t v : fx.S.Mesh.Faces[f].V) EXPECT_NE(v, hole);
  }
}

TEST(MakeDiskFaces, AlternativePoleMeshJoinsThePoleToEveryFourthRingVertex) {
  for (const int attachments : {0, 2}) {
    Fixture fx;
    fx.B.Settings.AltPoleMesh = true;
    fx.S.Disks = DynArray<TDisk>(2);
    TDisk& disk = fx.S.Disks[1];
    disk.NAttach = attachments;
    MakeDiskGrid(fx, disk, 4, 6);  // 6 columns: the second group wraps onto the first
    MakeDiskFaces(fx.B, 1);
    int withPole = 0;
    for (int f = 0; f < fx.S.Mesh.NFaces; ++f)
      for (const int32_t v : fx.S.Mesh.Faces[f].V) withPole += v == disk.Grid[0][0];
    if (attachments == 2) {
      EXPECT_EQ(withPole, 3) << "two attachments keep the fan";
    } else {
      EXPECT_EQ(withPole, 2) << "one spoke quad per group of four";
      const TFace& wrapped = fx.S.Mesh.Faces[2];
      EXPECT_EQ(wrapped.V[3], disk.Grid[1][1]) << "columns wrap modulo 6";
    }
  }
}

TEST(Normals, FaceNormalsFollowTheCornerOrder) {
  Fixture fx;
  const int32_t a = fx.Vertex(0, 0, 0), b = fx.Vertex(1, 0, 0), c = fx.Vertex(1, 1, 0), d = fx.Vertex(0, 1, 0);
  AddQuad(fx.B, a, b, c, d, 0, 0);
  AddQuad(fx.B, d, c, b, a, 0, 0);
  AddQuad(fx.B, a, a, a, a, 0, 0);
  AddQuad(fx.B, a, b, kNone, d, 0, 0);
  ASSERT_EQ(fx.S.Mesh.NFaces, 3) << "a quad with a missing corner is skipped";
  ComputeFaceNormals(fx.S.Mesh);
  const TVector& up = fx.S.Mesh.Faces[0].Normal;
  const TVector& down = fx.S.Mesh.Faces[1].Normal;
  EXPECT_EQ(up.Z, 1.0f);
  EXPECT_EQ(down.Z, -1.0f);
  EXPECT_EQ(VectorLength(fx.S.Mesh.Faces[2].Normal), 0.0);
  ComputeVertexNormals(fx.S.Mesh, false);
  EXPECT_EQ(VectorLength(fx.S.Mesh.Verts[b].Normal), 0.0) << "opposite normals cancel on a knife edge";
}

// Rim normals: a "pillow" of two quads back to back has only knife edges.
TEST(Normals, RimNormalsReplaceSharpEdgeNormalsWhileRacing) {
  for (const bool racing : {true, false}) {
    Fixture fx;
    const int32_t a = fx.Vertex(0, 0, 0), b = fx.Vertex(1, 0, 0), c = fx.Vertex(1, 1, 0), d = fx.Vertex(0, 1, 0);
    AddQuad(fx.B, a, b, c, d, 0, 0);
    AddQuad(fx.B, d, c, b, a, 1, 0);
    BuildEdges(fx.S.Mesh);
    ASSERT_EQ(fx.S.Mesh.NEdges, 4);
    ComputeFaceNormals(fx.S.Mesh);
    ComputeVertexNormals(fx.S.Mesh, racing);
    const TVector& n = fx.S.Mesh.Verts[a].Normal;
    if (racing) {
      // The last of a's edges in table order is d-a, created by the first
      // quad: its normal (0, 0, 1) x (a - d) = (1, 0, 0).
      EXPECT_NEAR(n.X, 1, 1e-6);
      EXPECT_NEAR(n.Y, 0, 1e-6);
      EXPECT_NEAR(n.Z, 0, 1e-6);
      EXPECT_NEAR(fx.S.Mesh.Verts[d].Normal.X, 1, 1e-6) << "both ends of the edge share it";
    } else {
      EXPECT_EQ(VectorLength(n), 0.0) << "without the rim rule the opposite normals cancel";
    }
  }
}

TEST(BuildEdges, AClosedMeshHasTwoEdgesPerQuadAndFansOfNeighbouringEdges) {
  Fixture fx;
  // A cube: 8 vertices, 6 quads, 12 edges.
  int32_t v[8];
  for (int i = 0; i < 8; ++i) v[i] = fx.Vertex(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2));
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) AddQuad(fx.B, v[q[0]], v[q[1]], v[q[2]], v[q[3]], 0, 0);
  TMesh& m = fx.S.Mesh;
  BuildEdges(m);
  EXPECT_EQ(m.NEdges, 12);
  EXPECT_EQ(m.Edges.Length(), 12);
  for (int f = 0; f < 6; ++f)
    for (int i = 0; i < 4; ++i) {
      const TEdge& e = m.Edges[m.Faces[f].E[i]];
      const std::set<int32_t> ends{e.V0, e.V1}, corners{m.Faces[f].V[i], m.Faces[f].V[(i + 1) % 4]};
      EXPECT_EQ(ends, corners) << "face " << f << " edge " << i;
      EXPECT_TRUE(e.FaceA == f || e.FaceB == f);
      EXPECT_NE(e.FaceB, kNone);
    }
  for (int i = 0; i < 8; ++i) {
    const TVertex& vert = m.Verts[v[i]];
    ASSERT_EQ(vert.NEdges, 3);
    for (int k = 0; k < 3; ++k) {
      const TEdge &e1 = m.Edges[m.Fan(v[i])[k]], &e2 = m.Edges[m.Fan(v[i])[(k + 1) % 3]];
      const std::set<int32_t> f1{e1.FaceA, e1.FaceB};
      EXPECT_TRUE(f1.count(e2.FaceA) || f1.count(e2.FaceB)) << "fan of vertex " << i;
    }
  }
}

// An open box (a cube without its top): the rim vertices have three edges but
// only two corners, so the quads that reach a full fan cannot add all their
// edges. The edges added before stay as they were and the quads after still
// get theirs.
TEST(BuildEdges, AQuadWhoseEdgesDoNotFitLeavesTheTableBuiltSoFar) {
  Fixture fx;
  int32_t v[8];
  for (int i = 0; i < 8; ++i) v[i] = fx.Vertex(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), static_cast<float>(i >> 2));
  // The four sides (colour 1), then the bottom (colour 0): the knot runs round the bottom.
  const int quads[5][4] = {{0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 2, 3, 1}};
  for (int q = 0; q < 5; ++q) AddQuad(fx.B, v[quads[q][0]], v[quads[q][1]], v[quads[q][2]], v[quads[q][3]], q == 4 ? 0 : 1, 0);
  TMesh& m = fx.S.Mesh;
  BuildEdges(m);
  for (int f = 0; f < 5; ++f)
    for (int i = 0; i < 4; ++i) {
      if (m.Faces[f].E[i] == kNone) continue;
      const TEdge& e = m.Edges[m.Faces[f].E[i]];
      const std::set<int32_t> ends{e.V0, e.V1}, corners{m.Faces[f].V[i], m.Faces[f].V[(i + 1) % 4]};
      EXPECT_EQ(ends, corners) << "face " << f << " edge " << i << " names an edge of other corners";
      EXPECT_TRUE(e.FaceA == f || e.FaceB == f) << "face " << f << " edge " << i;
    }
  for (int i = 0; i < 4; ++i) EXPECT_NE(m.Faces[4].E[i], kNone) << "the bottom's edges fit";
  for (int i = 0; i < 8; ++i) {
    std::set<int32_t> fan;
    for (const int32_t k : m.Fan(v[i])) {
      const TEdge& e = m.Edges[k];
      EXPECT_TRUE(e.V0 == v[i] || e.V1 == v[i]) << "vertex " << i << " has a foreign edge in its fan";
      EXPECT_TRUE(fan.insert(k).second) << "vertex " << i << " lists an edge twice";
    }
  }
  MarkKnotVertices(m);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.Verts[v[i]].KnotLabel, -1) << "bottom vertex " << i << " lies on the knot";
  for (int i = 4; i < 8; ++i) EXPECT_EQ(m.Verts[v[i]].KnotLabel, 1) << "top vertex " << i;
}

// A 4 x 4 torus grid: every vertex has four edges, so (unlike the cube's
// three) not every order of a fan makes neighbouring edges share a quad. The
// quads are added in several orders, which bring each fan's edges in in
// different orders.
TEST(BuildEdges, FansOfFourEdgesGoRoundTheVertex) {
  constexpr int kN = 4;
  std::vector<std::array<int, 2>> cells;
  for (int i = 0; i < kN; ++i)
    for (int j = 0; j < kN; ++j) cells.push_back({i, j});
  for (unsigned order = 0; order < 24; ++order) {
    if (order > 0) std::shuffle(cells.begin(), cells.end(), std::mt19937(order));
    Fixture fx;
    int32_t v[kN][kN];
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) v[i][j] = fx.Vertex(static_cast<float>(i), static_cast<float>(j), 0);
    for (const auto& [i, j] : cells)
      AddQuad(fx.B, v[i][j], v[(i + 1) % kN][j], v[(i + 1) % kN][(j + 1) % kN], v[i][(j + 1) % kN], 0, 0);
    TMesh& m = fx.S.Mesh;
    BuildEdges(m);
    EXPECT_EQ(m.NEdges, 2 * kN * kN);
    for (int i = 0; i < kN; ++i)
      for (int j = 0; j < kN; ++j) {
        const TFanView fan = m.Fan(v[i][j]);
        ASSERT_EQ(fan.Length(), 4);
        for (int k = 0; k < 4; ++k) {
          const TEdge &e1 = m.Edges[fan[k]], &e2 = m.Edges[fan[(k + 1) % 4]];
          EXPECT_TRUE(e1.FaceA == e2.FaceA || e1.FaceA == e2.FaceB || e1.FaceB == e2.FaceA || e1.FaceB == e2.FaceB)
              << "order " << order << ", fan of vertex (" << i << ", " << j << ") at " << k;
        }
      }
  }
}

// Three quads on one edge (0, 1) of an open mesh. Each outer corner belongs
// to one quad only and has room for one edge, so every quad keeps the shared
// edge and the one after it. The third quad overwrites the shared edge's
// second face, and the fan of 1 is ordered by the faces the edges end with.
TEST(BuildEdges, FansAreOrderedByTheLastQuadThatFoundAnEdge) {
  Fixture fx;
  int32_t v[8];
  for (int i = 0; i < 8; ++i) v[i] = fx.Vertex(static_cast<float>(i), 0, 0);
  const int quads[3][4] = {{0, 1, 2, 3}, {1, 0, 4, 5}, {0, 1, 6, 7}};
  for (const auto& q : quads) AddQuad(fx.B, v[q[0]], v[q[1]], v[q[2]], v[q[3]], 0, 0);
  TMesh& m = fx.S.Mesh;
  BuildEdges(m);
  ASSERT_EQ(m.NEdges, 4);
  for (int f = 0; f < 3; ++f) EXPECT_EQ(m.Faces[f].E, (std::array<int32_t, 4>{0, f + 1, kNone, kNone})) << "face " << f;
  EXPECT_EQ(m.Edges[0].FaceA, 0);
  EXPECT_EQ(m.Edges[0].FaceB, 2);
  const auto fan = [&m](int32_t vertex) { return std::vector<int32_t>(m.Fan(vertex).begin(), m.Fan(vertex).end()); };
  EXPECT_EQ(fan(v[0]), (std::vector<int32_t>{0, 2}));
  // Edge 3 (quad 2) is pulled next to the shared edge; had the sort seen
  // the shared edge's earlier second face (quad 1), the fan would stay 0 1 3.
  EXPECT_EQ(fan(v[1]), (std::vector<int32_t>{0, 3, 1}));
}

// One disk of 7 rows and 12 columns with one attachment at the given slot.
struct HoleFixture : Fixture {
  explicit HoleFixture(int slot) {
    S.Disks = DynArray<TDisk>(2);
    S.Bands = DynArray<TTube>(2);
    S.NDisks = 1;
    S.NBands = 1;
    MakeDiskGrid(*this, S.Disks[1], 7, 12);
    S.Bands[1].EndA = AddAttachment(S, 1, slot, 0, 1);
  }
  // (column, row) of a grid vertex.
  std::pair<int, int> Where(int32_t v) const {
    for (int r = 0; r < 7; ++r)
      for (int c = 0; c < 12; ++c)
        if (S.Disks[1].Grid[r][c] == v && r != 0 && r != 6) return {c, r};
    return {-1, -1};
  }
};

TEST(CutAttachmentHole, WalksTheBorderFromTheLeftMiddleUpwardsAndRemovesTheInside) {
  HoleFixture fx(5);
  const DynArray<int32_t> ring = CutAttachmentHole(fx.B, TAttachRef{1, 1}, 1);
  const std::pair<int, int> expected[] = {{4, 3}, {4, 2}, {5, 2}, {6, 2}, {6, 3}, {6, 4}, {5, 4}, {4, 4}};
  ASSERT_EQ(ring.Length(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(fx.Where(ring[i]), expected[i]) << "ring entry " << i;
  EXPECT_EQ(fx.S.Disks[1].Grid[3][5], kNone) << "the centre is removed";

  HoleFixture wide(0);
  const DynArray<int32_t> big = CutAttachmentHole(wide.B, TAttachRef{1, 1}, 2);
  EXPECT_EQ(big.Length(), 16);
  EXPECT_EQ(wide.Where(big[0]), (std::pair{10, 3})) << "slot 0 wraps to the last columns";
  int removed = 0;
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 12; ++c) removed += wide.S.Disks[1].Grid[r][c] == kNone;
  EXPECT_EQ(removed, 9);
}

TEST(ConnectTubeEnds, RingOffsetsFollowSidesAndTwist) {
  // Two disks of opposite sides on an orientable surface: Flip False. With an
  // even twist and EndA's disk on side True, ring 0 starts a quarter turn on
  // and the last ring runs backwards from three quarters.
  Fixture fx(800);
  TSeiffert& S = fx.S;
  S.Disks = DynArray<TDisk>(3);
  S.Bands = DynArray<TTube>(2);
  S.NDisks = 2;
  S.NBands = 1;
  S.Orientable = true;
  for (int d = 1; d <= 2; ++d) MakeDiskGrid(fx, S.Disks[d], 7, 12);
  S.Disks[1].Side = true;
  S.Disks[2].Side = false;
  TTube& band = S.Bands[1];
  band.EndA = AddAttachment(S, 1, 4, 0, 1);
  band.EndB = AddAttachment(S, 2, 4, 1, 1);
  band.Twist = 0;
  band.DiskSided = true;
  band.Around = 8;
  band.Along = 4;
  // The hole rings as they will be cut, taken from copies of the grids.
  TSeiffert copy = S;
  TMeshBuild copyBuild{copy, fx.B.Settings};
  const DynArray<int32_t> holeA = CutAttachmentHole(copyBuild, band.EndA, 1);
  const DynArray<int32_t> holeB = CutAttachmentHole(copyBuild, band.EndB, 1);
  ConnectTubeEnds(fx.B, 1);
  EXPECT_FALSE(band.Flip);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(band.Grid[0][i], holeA[(2 + i) % 8]) << "ring 0 entry " << i;
    EXPECT_EQ(band.Grid[3][i], holeB[(6 - i + 8) % 8]) << "last ring entry " << i;
  }
}

}  // namespace
}  // namespace plicorama
