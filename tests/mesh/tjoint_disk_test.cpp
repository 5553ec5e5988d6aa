// T-joint disks: the frame chosen from the attachment slots, the grid of the
// three-way junction piece, its openings and quads, and whole surfaces built
// with them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "layout/shared_flags.h"
#include "layout/skeleton.h"
#include "mesh/build_surface.h"
#include "mesh/disk_mesh.h"
#include "mesh/faces.h"
#include "tests/support/mesh_checks.h"
#include "tests/support/startup_settings.h"

namespace plicorama {
namespace {

// The expected figures below use the halves of these, 0.15 and 0.01, because positions are
// measured from the disk's centre.
constexpr double kWidth = 0.3, kHeight = 0.02;

// One junction disk at Centre with attachments at the three slots, sized
// for T-joints at resolution a, with room for its vertices.
struct TJointDisk {
  TSeiffert S;
  TParams Settings = DefaultParams();
  TJointDisk(std::array<int, 3> Slots, int a = 2, TVector Centre = {0, 0, 0}) {
    ResetSkeleton(S, 2, 4);
    S.NDisks = 1;
    TDisk& d = S.Disks[1];
    SetHorizontalDiskFrame(d);
    d.Center = Centre;
    // Both sizes and Settings.Resolution come from the same a, so they stay in step. At a = 2 they
    // are 9 and 17, the number of grid columns and the length of each.
    d.NSlots = 4 * a + 1;
    d.NRows = 8 * a + 1;
    d.Side = true;
    // Added in slot order, so attachment k + 1 sits at Slots[k]; the tests count attachments from
    // 1 on that basis.
    for (int k = 0; k < 3; ++k) AddAttachment(S, 1, Slots[k], 0, k + 1);
    Settings.Resolution = a;
    Settings.BandWidth = kWidth;
    Settings.BandHeight = kHeight;
    Settings.TJoints = true;
    // Ample at a = 2, where the piece takes 151 vertices and 128 quads.
    S.Mesh.Verts.SetLength(1000);
    S.Mesh.Faces.SetLength(1000);
  }
  // The build writes into this object's S, so the TJointDisk must outlive it.
  TMeshBuild Build() { return TMeshBuild{S, Settings}; }
};

void ExpectVector(const TVector& v, double x, double y, double z, const std::string& what) {
  EXPECT_NEAR(v.X, x, 1e-6) << what;
  EXPECT_NEAR(v.Y, y, 1e-6) << what;
  EXPECT_NEAR(v.Z, z, 1e-6) << what;
}

// Slots are eighths of a turn. A1 is the attachment that ends the widest gap, and A2 and A3 follow
// in cyclic order: slots 0, 4, 6 have gaps 4, 2, 2, so A1 is attachment 2, then come 3 and 1. In
// the table e1 points at A1's slot and e2 away from A2's, both negated when A1 is at slot 2 or 6.
// For slots 2, 4, 6 that turns (0, w) and (w, 0) into (0, -w) and (-w, 0).
TEST(TJointDiskFrame, TheOpeningsFollowTheSlotsAfterTheWidestGap) {
  const double w = kWidth / 2;
  const struct {
    std::array<int, 3> slots;
    int a1, a2, a3;
    double e1x, e1y, e2x, e2y;
  } cases[] = {
      {{0, 2, 4}, 1, 2, 3, w, 0, 0, -w},   // slot 0 after the gap from 4
      {{2, 4, 6}, 1, 2, 3, 0, -w, -w, 0},  // slot 2: x and y turned over
      {{0, 4, 6}, 2, 3, 1, -w, 0, 0, w},   // slot 4 after the gap from 0
      {{0, 2, 6}, 3, 1, 2, 0, w, w, 0},    // slot 6 after the gap from 2
      {{0, 3, 6}, 2, 3, 1, std::cos(3 * std::numbers::pi / 4) * w, std::sin(3 * std::numbers::pi / 4) * w,
       std::cos(6 * std::numbers::pi / 4 + std::numbers::pi) * w,
       std::sin(6 * std::numbers::pi / 4 + std::numbers::pi) * w},  // equal gaps: the first one found
  };
  for (const auto& c : cases) {
    TJointDisk disk(c.slots);
    TMeshBuild B = disk.Build();
    const TTJointFrame f = ComputeTJointDiskFrame(B, disk.S.Disks[1]);
    const std::string what = "slots " + std::to_string(c.slots[0]) + std::to_string(c.slots[1]) + std::to_string(c.slots[2]);
    EXPECT_EQ(f.A1, c.a1) << what;
    EXPECT_EQ(f.A2, c.a2) << what;
    EXPECT_EQ(f.A3, c.a3) << what;
    ExpectVector(f.E1, c.e1x, c.e1y, 0, what + " e1");
    ExpectVector(f.E2, c.e2x, c.e2y, 0, what + " e2");
    ExpectVector(f.N, 0, 0, kHeight / 2, what + " n");
  }
}

TEST(TJointDiskMesh, AtResolution2TheGridIs9By17WithThreeRingsOf16) {
  // Three different coordinates, so a dropped centre or swapped axes would show in the positions.
  TJointDisk disk({0, 2, 4}, 2, TVector{1, 2, 3});
  TMeshBuild B = disk.Build();
  BuildTJointDiskMesh(B, 1);
  const TDisk& d = disk.S.Disks[1];
  ASSERT_EQ(d.Grid.Length(), 9);
  std::set<int32_t> distinct;
  for (const auto& column : d.Grid) {
    ASSERT_EQ(column.Length(), 17);
    for (const int32_t v : column) distinct.insert(v);
  }
  // 9 * 17 = 153 entries, less two because columns 0 and 8 close on themselves. The columns
  // between keep separate ends, which leaves the slit for the third opening.
  EXPECT_EQ(distinct.size(), 151u);
  EXPECT_EQ(disk.S.Mesh.NVerts, 151);
  EXPECT_EQ(d.Grid[0][16], d.Grid[0][0]);
  EXPECT_EQ(d.Grid[8][16], d.Grid[8][0]);

  const auto pos = [&](int i, int j) { return disk.S.Mesh.Verts[d.Grid[i][j]].Pos; };
  const double w = kWidth / 2, h = kHeight / 2;
  // Slots 0, 2, 4: e1 = +x, e2 = -y.
  ExpectVector(pos(4, 0), 1, 2 - w, 3 - h, "i = 2a, j = 0: centre + e2 - n");
  ExpectVector(pos(4, 16), 1, 2 - w, 3 + h, "i = 2a, j = 8a: centre + e2 + n");
  ExpectVector(pos(8, 8), 1 + w, 2 + w, 3, "i = 4a, j = 4a: centre + e1 - e2");

  std::set<int32_t> ringVertices;
  for (int k = 1; k <= 3; ++k) {
    const DynArray<int32_t>& ring = d.Attach[k].Ring;
    ASSERT_EQ(ring.Length(), 16) << "attachment " << k;
    std::set<int32_t> own(ring.begin(), ring.end());
    EXPECT_EQ(own.size(), 16u) << "attachment " << k;
    ringVertices.insert(ring.begin(), ring.end());
  }
  // 3 * 16 = 48, less two: the four corners are only two vertices, each shared by an end column
  // and the slit.
  EXPECT_EQ(ringVertices.size(), 46u) << "the three openings share the grid's four corners";
  // The opening at +e1 (slot 0) is column 4a; the one at -e1 (slot 4) column 0.
  EXPECT_EQ(d.Attach[1].Ring[8], d.Grid[8][0]);
  EXPECT_EQ(d.Attach[3].Ring[0], d.Grid[0][0]);
  // The slit's ring starts at the far end of column 8 and finishes beside it at column 7, j = 0.
  // Its 16 places are the 9 + 9 entries of the two grid borders less the two shared corners.
  EXPECT_EQ(d.Attach[2].Ring[0], d.Grid[8][16]);
  EXPECT_EQ(d.Attach[2].Ring[15], d.Grid[7][0]);
}

TEST(TJointDiskMesh, OneQuadPerGridCellColouredByHalves) {
  for (const bool side : {true, false}) {
    TJointDisk disk({0, 2, 4});
    disk.S.Disks[1].Side = side;
    TMeshBuild B = disk.Build();
    BuildTJointDiskMesh(B, 1);
    // Needs the grid from BuildTJointDiskMesh, so the order of these two calls matters.
    MakeTJointDiskFaces(B, 1);
    const TMesh& m = disk.S.Mesh;
    ASSERT_EQ(m.NFaces, 8 * 16);
    EXPECT_EQ(m.Faces[0].Color, side ? 1 : 0) << "first half";
    EXPECT_EQ(m.Faces[m.NFaces - 1].Color, side ? 0 : 1) << "second half";
    EXPECT_EQ(m.Faces[0].Part, 0);
    // Every grid edge inside the piece lies on two quads; the openings'
    // edges on one.
    const auto edges = testing::QuadsByEdge(m);
    int open = 0;
    for (const auto& [e, quads] : edges) open += quads.size() == 1;
    // Columns 0 and 8 give 16 open edges each, and the slit's two sides 8 each: 48.
    EXPECT_EQ(open, 3 * 16);
  }
}

TEST(TJointSurface, FiveTwistsWithTheShortestTubesGiveAClosedMesh) {
  SmoothedMode = false;
  for (const int extra : {-4, -10}) {
    TParamsControls c = testing::ReducedFlatControls(2, true);
    c.ud_tuberes = extra;
    TParams settings = ParamsFromControls(c, {});
    TSeiffert S;
    ASSERT_NO_THROW(BuildSurface("AAAAA", S, settings, TBuildControls{})) << extra;
    // BuildSurface can clear this flag in the settings passed to it, so it is read after the build
    // to show that T-joints were really used.
    EXPECT_TRUE(settings.TJoints);
    EXPECT_EQ(S.NDisks, 6);
    EXPECT_MESH_VALID(S, "tube extra " + std::to_string(extra));
  }
}

TEST(TJointSurface, TJointsAreClearedWhereTheSkeletonHasNoThreeWayJunctions) {
  SmoothedMode = false;
  const struct {
    const char* text;
    int disks;
  } cases[] = {{"", 1}, {"Aa", 4}, {"AAABBB", 12}};
  for (const auto& c : cases) {
    // Made afresh for each text: a flag cleared by one build would otherwise let the next case
    // pass without testing anything.
    TParams settings = ParamsFromControls(testing::ReducedFlatControls(2, true), {});
    TSeiffert S;
    ASSERT_NO_THROW(BuildSurface(c.text, S, settings, TBuildControls{})) << c.text;
    EXPECT_EQ(S.NDisks, c.disks) << c.text;
    EXPECT_FALSE(settings.TJoints) << c.text;
    EXPECT_MESH_VALID(S, c.text);
  }
}

}  // namespace
}  // namespace plicorama
