/*
 * Builds a small skeleton of two disks and one band, lets a sizing step change its grid counts in
 * place, and compares them with worked values. A TMeshBuild joins the skeleton to the settings,
 * and the results are read back from the skeleton itself. Allocation follows sizing, because the
 * capacity is computed from the sized grids. Storage reuse and the scaling of a band's
 * cross-section are checked without a sized skeleton.
 */
#include "mesh/mesh_sizing.h"

#include <gtest/gtest.h>

#include "knots/knot_text.h"
#include "layout/skeleton.h"
#include "layout/stacked_layout.h"

namespace plicorama {
namespace {

// Two disks joined by one band, as a layout leaves them.
TSeiffert TwoDisksOneBand(int twist, int slotA, int slotB, double lengthFactor = 1.0) {
  TSeiffert S;
  // Disks and bands are indexed from 1, so 3 and 2 are one more than the numbers used.
  ResetSkeleton(S, 3, 2);
  S.NDisks = 2;
  S.NBands = 1;
  for (int d = 1; d <= 2; ++d) {
    S.Disks[d].NSlots = 8;
    S.Disks[d].NRows = 3;
  }
  TTube& band = S.Bands[1];
  band.EndA = AddAttachment(S, 1, slotA, 0, 1);
  band.EndB = AddAttachment(S, 2, slotB, 1, 1);
  band.Twist = twist;
  band.LengthFactor = lengthFactor;
  return S;
}

// Slot A is 0 in these cases, so slotB is also the slot difference. The last two fields are the
// expected counts.
struct SizeCase {
  const char* what;
  int resolution, tubeExtra, layout, twist, slotB;
  double lengthFactor;
  int around, along;
};

// The two disks and band of case C after the ordinary or the T-joint sizing.
TSeiffert SizedBand(const SizeCase& c, bool TJoints) {
  TSeiffert S = TwoDisksOneBand(c.twist, 0, c.slotB, c.lengthFactor);
  TParams settings = DefaultParams();
  settings.Resolution = c.resolution;
  settings.TubeExtra = c.tubeExtra;
  settings.Layout = static_cast<uint8_t>(c.layout);
  settings.TJoints = TJoints;
  // B works on S itself, so S must outlive B and carries the sized grids out of the function.
  TMeshBuild B{S, settings};
  if (TJoints)
    SizeTJointMeshGrids(B);
  else
    SizeMeshGrids(B);
  return S;
}

TEST(SizeMeshGrids, TubeRingsAndRingCounts) {
  // The ring counts fit 8 x Resolution + 4 x TubeExtra per half-twist, an untwisted band counting
  // as one. Resolution 2 with extra -3 gives 16 - 12 = 4, so three half-twists make 12. Length
  // factor 0.4 cuts 16 to 6, and a slot difference of 3 in the flat layout cuts it to 5. Extra -4
  // would give 0, so a minimum takes over: 2 rings, or 20 for five half-twists.
  const SizeCase cases[] = {
      {"one half-twist", 2, 0, 0, 1, 0, 1.0, 8, 16},
      {"flat layout, slots differ", 2, 0, 1, 0, 3, 1.0, 8, 5},
      {"flat layout, same slots", 2, 0, 1, 0, 0, 1.0, 8, 16},
      {"stacked ignores differing slots", 2, 0, 0, 0, 3, 1.0, 8, 16},
      {"three half-twists", 2, 0, 0, 3, 0, 1.0, 8, 48},
      {"three half-twists, tube extra -3", 2, -3, 0, -3, 0, 1.0, 8, 12},
      {"close ring disks", 2, 0, 0, 0, 0, 0.4, 8, 6},
      {"resolution 4", 4, 0, 0, 1, 0, 1.0, 8, 32},
      {"resolution 8", 8, 0, 0, 1, 0, 1.0, 16, 64},
      {"tube extra -4 would leave no ring", 2, -4, 0, 0, 0, 1.0, 8, 2},
      {"one ring would join both holes", 2, -3, 1, 0, 3, 1.0, 8, 2},
      {"minimum for many twists", 2, -4, 0, 5, 0, 1.0, 8, 20},
  };
  for (const SizeCase& c : cases) {
    TSeiffert S = SizedBand(c, false);
    EXPECT_EQ(S.Bands[1].Around, c.around) << c.what;
    EXPECT_EQ(S.Bands[1].Along, c.along) << c.what;
  }
}

TEST(SizeTJointMeshGrids, OpeningsOfTheBandsRingSize) {
  // Around is 8 x Resolution here, so 32 at resolution 4, where the ordinary sizing gives 8.
  const SizeCase cases[] = {
      {"one half-twist", 2, 0, 2, 1, 0, 1.0, 16, 16},
      {"slots differ", 2, 0, 2, 0, 4, 1.0, 16, 8},
      {"three half-twists", 2, 0, 2, 3, 0, 1.0, 16, 24},
      {"five half-twists, tube extra -2", 2, -2, 2, -5, 0, 1.0, 16, 40},
      {"length factor not applied", 2, 0, 2, 1, 0, 0.4, 16, 16},
      {"resolution 4", 4, 0, 2, 1, 0, 1.0, 32, 32},
      {"tube extra -4 would leave no ring", 2, -4, 2, 0, 0, 1.0, 16, 2},
      {"tube extra -10", 2, -10, 2, 0, 4, 1.0, 16, 2},
  };
  for (const SizeCase& c : cases) {
    TSeiffert S = SizedBand(c, true);
    EXPECT_EQ(S.Disks[1].NSlots, 4 * c.resolution + 1) << c.what;
    EXPECT_EQ(S.Disks[1].NRows, 8 * c.resolution + 1) << c.what;
    // Slot 4 must still read 4 although the disk now has 4 x 2 + 1 = 9 columns; the ordinary
    // sizing rescales slots instead.
    EXPECT_EQ(AttachmentAt(S, S.Bands[1].EndB).Slot, c.slotB) << c.what << ": slots stay in eighths";
    EXPECT_EQ(S.Bands[1].Around, c.around) << c.what;
    EXPECT_EQ(S.Bands[1].Along, c.along) << c.what;
  }
}

TEST(SizeMeshGrids, DiskGridsAndAttachmentRows) {
  TSeiffert S = TwoDisksOneBand(1, 2, 2);
  TParams settings = DefaultParams();
  settings.Resolution = 4;
  settings.Shift = 1.0;
  TMeshBuild B{S, settings};
  SizeMeshGrids(B);
  EXPECT_EQ(S.Disks[1].NSlots, 32);
  EXPECT_EQ(S.Disks[1].NRows, 13);
  // Slots grow with the grid: 8 became 32, so slot 2 becomes 8, still a quarter of the way round.
  EXPECT_EQ(S.Disks[1].Attach[1].Slot, 8);
  EXPECT_EQ(S.Disks[1].Attach[1].Row, 4.0) << "lower end: 13 div 2 - 2";
  EXPECT_EQ(S.Disks[2].Attach[1].Row, 8.0) << "upper end: 13 div 2 + 2";
}

TEST(AllocateMesh, CapacityIsFourToTheLevelsPlusOneTimesTheCells) {
  TSeiffert S = TwoDisksOneBand(1, 0, 0);
  TParams settings = DefaultParams();  // a = 2: disks 16 x 7, band 8 x 16
  // 224 disk cells and 128 band cells make 352, so 1408 entries are expected at level 0 and 22528
  // at level 2.
  const int64_t cells = 2 * 16 * 7 + 8 * 16;
  for (const auto& [levels, factor] : {std::pair{0, 4}, std::pair{2, 64}}) {
    // Sizing rescales the grids in place, so each level count starts from an unsized copy.
    TSeiffert copy = S;
    settings.CCLevels = levels;
    TMeshBuild B{copy, settings};
    SizeMeshGrids(B);
    AllocateMesh(B);
    EXPECT_EQ(MeshCapacity(B), factor * cells);
    EXPECT_EQ(copy.Mesh.Verts.Length(), factor * cells);
    EXPECT_EQ(copy.Mesh.Faces.Length(), factor * cells);
    EXPECT_EQ(copy.Mesh.NVerts, 0);
  }
}

TEST(AllocateMesh, AMeshTooLargeForTheMachineIsRefusedBeforeAllocating) {
  TSeiffert S = TwoDisksOneBand(1, 0, 0);
  TParams settings = DefaultParams();
  settings.Resolution = 60;
  // Ten levels ask for 4^11 = 4194304 entries per cell, on top of an already fine grid.
  settings.CCLevels = 10;
  TMeshBuild B{S, settings};
  SizeMeshGrids(B);
  try {
    AllocateMesh(B);
    FAIL() << "expected the mesh to be refused";
  } catch (const RangeError& e) {
    EXPECT_NE(std::string(e.what()).find("lower Catm. Clark or Resolution"), std::string::npos) << e.what();
  }
  EXPECT_EQ(S.Mesh.Verts.Length(), 0) << "nothing may be allocated";
}

TEST(ReserveMesh, HeldStorageIsReusedAndLargerOrInvalidRequestsAreStillChecked) {
  TMesh mesh;
  ReserveMesh(mesh, 1000, "advice");
  const int64_t capacity = mesh.Verts.Capacity();
  ReserveMesh(mesh, 500, "advice");
  EXPECT_EQ(mesh.Verts.Capacity(), capacity) << "the storage is kept";
  EXPECT_EQ(mesh.Verts.Length(), 500);
  // The requests cover a negative count, a huge one, and one whose size in bytes would overflow 64
  // bits.
  for (const int64_t request : {int64_t{-1}, int64_t{1} << 40, INT64_MAX})
    EXPECT_THROW(ReserveMesh(mesh, request, "advice"), RangeError) << request;
  EXPECT_EQ(mesh.Verts.Length(), 500) << "a refused request changes nothing";
}

TEST(CompensatedBandSize, GrowsTheCrossSectionAgainstPresmoothing) {
  const struct {
    int presmooth, twist;
    double factor;
  } cases[] = {{0, 0, 1.0}, {0, 3, 1.0}, {1, 0, 1.21165}, {1, 1, 1.22592}, {2, 0, 1.33373}};
  for (const auto& c : cases) {
    TSeiffert S;
    TParams settings = DefaultParams();
    settings.Presmooth = c.presmooth;
    TTube band;
    band.Around = 8;
    band.Along = 16;
    band.Twist = c.twist;
    // The skeleton stays empty because the band is passed separately.
    const TMeshBuild B{S, settings};
    double w = 0, h = 0;
    CompensatedBandSize(B, band, w, h);
    EXPECT_NEAR(w / settings.BandWidth, c.factor, 5e-5) << "presmooth " << c.presmooth << " twist " << c.twist;
    EXPECT_NEAR(h / settings.BandHeight, c.factor, 5e-5);
  }
}

}  // namespace
}  // namespace plicorama
