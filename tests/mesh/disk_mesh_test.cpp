#include "mesh/disk_mesh.h"
#include "mesh/mesh_sizing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "layout/flat_layout.h"
#include "layout/split_layout.h"
#include "layout/stacked_layout.h"
#include "tests/support/braid_surface.h"

namespace plicorama {
namespace {

constexpr double kPi = std::numbers::pi;

struct AttachSetup {
  int32_t Column = 0;   // grid column (after the sizing)
  uint8_t EndKind = 2;  // 0 row moved up by (a div 2) Shift, 1 down, 2 middle row
  int32_t Twist = 1;
};

// One disk of a stacked layout after the grid sizing:
// PreSlots x a columns, 3a + 1 rows, one band per attachment.
struct DiskFixture {
  TSeiffert S;
  TParams Settings;

  DiskFixture(int32_t a, int32_t preSlots, const std::vector<AttachSetup>& attach, double shift = 1.0) {
    Settings = DefaultParams();
    Settings.Resolution = a;
    Settings.Shift = shift;
    S.NDisks = 1;
    S.Disks.SetLength(2);
    TDisk& d = S.Disks[1];
    SetVector(d.Center, 0.5, -1.0, 2.0);
    SetVector(d.Normal, 0, 0, 1);
    SetVector(d.AxisU, 1, 0, 0);
    SetVector(d.AxisV, 0, -1, 0);
    d.NSlots = a * preSlots;
    d.NRows = 3 * a + 1;
    d.Diameter = 1.0;
    d.Thickness = 0.2;
    d.NAttach = static_cast<int32_t>(attach.size());
    S.NBands = d.NAttach;
    S.Bands.SetLength(S.NBands + 1);
    for (int32_t k = 1; k <= d.NAttach; ++k) {
      const AttachSetup& setup = attach[k - 1];
      TDiskTube& t = d.Attach[k];
      t.Slot = setup.Column;
      t.EndKind = setup.EndKind;
      t.Disk = 1;
      t.Band = k;
      t.Row = d.NRows / 2;
      if (setup.EndKind == 0) t.Row -= (a / 2) * shift;
      if (setup.EndKind == 1) t.Row += (a / 2) * shift;
      TTube& band = S.Bands[k];
      band.EndA = TAttachRef{1, k};
      band.Twist = setup.Twist;
      band.Around = std::max(8, 8 * (a / 4));
      band.Along = std::max(8 * a, 4 * std::abs(setup.Twist));
      band.LengthFactor = 1.0;
    }
  }

  TDisk& Disk() { return S.Disks[1]; }
  const TVector& Pos(int32_t column, int32_t row) { return S.Mesh.Verts[DiskGridVertex(Disk(), column, row)].Pos; }

  void Build() {
    S.Mesh.Verts.SetLength(int64_t{Disk().NSlots} * Disk().NRows);
    S.Mesh.NVerts = 0;
    TMeshBuild B{S, Settings};
    BuildDiskMesh(B, 1);
  }

  void Extent(int32_t k, double& hx, double& hy) {
    TMeshBuild B{S, Settings};
    ComputeAttachmentExtent(B, Disk(), Disk().Attach[k], hx, hy);
  }
};

// The ellipsoid map of a disk, in double precision.
TVector MapPoint(const TDisk& d, double column, double row, int32_t columns) {
  TVector n = d.Normal;
  NormalizeVector(n);
  const double phi = 2 * kPi * column / columns;
  const double theta = kPi / 2 - kPi * row / (d.NRows - 1);
  const double a = d.Diameter / 2 * std::cos(theta) * std::cos(phi);
  const double b = d.Diameter / 2 * std::cos(theta) * std::sin(phi);
  const double z = d.Thickness / 2 * std::sin(theta);
  TVector p;
  SetVector(p, d.Center.X + a * d.AxisU.X + b * d.AxisV.X + z * n.X, d.Center.Y + a * d.AxisU.Y + b * d.AxisV.Y + z * n.Y,
            d.Center.Z + a * d.AxisU.Z + b * d.AxisV.Z + z * n.Z);
  return p;
}
TVector MapPoint(const TDisk& d, double column, double row) { return MapPoint(d, column, row, d.NSlots); }

// The inverse of the ellipsoid map for an orthonormal frame: the real grid
// coordinates of a point of the disk surface, the column nearest to Near.
void GridCoordinates(const TDisk& d, const TVector& p, double near, double& column, double& row) {
  TVector n = d.Normal;
  NormalizeVector(n);
  TVector q;
  SubVector(p, d.Center, q);
  const double x = DotProduct(q, d.AxisU), y = DotProduct(q, d.AxisV), z = DotProduct(q, n);
  const double theta = std::atan2(z / (d.Thickness / 2), std::hypot(x, y) / (d.Diameter / 2));
  column = std::atan2(y, x) * d.NSlots / (2 * kPi);
  while (column - near > d.NSlots / 2.0) column -= d.NSlots;
  while (near - column > d.NSlots / 2.0) column += d.NSlots;
  row = (kPi / 2 - theta) * (d.NRows - 1) / kPi;
}

bool IsFinite(const TVector& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

void ExpectNear(const TVector& a, const TVector& b, double tol, const std::string& what) {
  EXPECT_NEAR(a.X, b.X, tol) << what;
  EXPECT_NEAR(a.Y, b.Y, tol) << what;
  EXPECT_NEAR(a.Z, b.Z, tol) << what;
}

// The ring round the band-end hole of attachment k: (column, row) offsets.
std::vector<std::pair<int32_t, int32_t>> RingOffsets(int32_t e) {
  std::vector<std::pair<int32_t, int32_t>> ring;
  for (int32_t dx = -e; dx <= e; ++dx)
    for (int32_t dy = -e; dy <= e; ++dy)
      if (std::max(std::abs(dx), std::abs(dy)) == e) ring.emplace_back(dx, dy);
  return ring;
}

// How far the grid point (column, row) lies from the cross-section ellipse
// of attachment k: |(dc / hx)^2 + (dr / hy)^2 - 1|.
double EllipseResidual(const TDisk& d, const TVector& p, double c, double rowCentre, double hx, double hy) {
  double column = 0, row = 0;
  GridCoordinates(d, p, c, column, row);
  const double u = (column - c) / hx, v = (row - rowCentre) / hy;
  return std::fabs(u * u + v * v - 1);
}

// Where the Part puts ring vertex (dx, dy) of a hole of half-size e: on the
// ellipse of half-axes hx, hy round (c, row), phi proportional to the walk
// along the square from the middle of a vertical side.
TVector RingPoint(const TDisk& d, int32_t e, int32_t dx, int32_t dy, double c, double row, double hx, double hy) {
  const double phi = std::abs(dx) == e && std::abs(dy) < e ? std::abs(dy) * (kPi / 2) / (2 * e)
                                                             : (2 * e - std::abs(dx)) * (kPi / 2) / (2 * e);
  const double x = (dx < 0 ? -1 : 1) * hx * std::cos(phi), y = (dy < 0 ? -1 : 1) * hy * std::sin(phi);
  return MapPoint(d, c + x, row + y);
}

// ---------------------------------------------------------------------------

TEST(DiskMesh, DiskWithoutAttachmentsLiesOnTheEllipsoid) {
  DiskFixture f(2, 8, {});
  SetVector(f.Disk().Normal, 0, 0, 2);  // normalised by the meshing
  f.Settings.SmoothDisks = false;
  f.Build();
  const TDisk& d = f.Disk();
  ASSERT_EQ(d.NSlots, 16);
  ASSERT_EQ(d.NRows, 7);
  EXPECT_EQ(f.S.Mesh.NVerts, 2 + 5 * 16);
  ASSERT_EQ(d.Grid.Length(), 7);
  for (int32_t i = 0; i < 7; ++i) ASSERT_EQ(d.Grid[i].Length(), 16);
  // One vertex per pole row, created first and last; the rest in row order.
  for (int32_t j = 0; j < 16; ++j) {
    EXPECT_EQ(d.Grid[0][j], 0);
    EXPECT_EQ(d.Grid[6][j], 81);
  }
  EXPECT_EQ(d.Grid[1][0], 1);
  EXPECT_EQ(d.Grid[2][3], 1 + 16 + 3);
  for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) EXPECT_FALSE(f.S.Mesh.Verts[v].Movable);

  ExpectNear(f.Pos(0, 0), TVector{0.5f, -1.0f, 2.1f}, 1e-6, "top of the grid");
  ExpectNear(f.Pos(0, 6), TVector{0.5f, -1.0f, 1.9f}, 1e-6, "bottom of the grid");
  ExpectNear(d.TopPole, TVector{0.5f, -1.0f, 2.2f}, 1e-6, "TopPole at the full thickness");
  ExpectNear(d.BottomPole, TVector{0.5f, -1.0f, 1.8f}, 1e-6, "BottomPole");
  for (int32_t j = 0; j < 16; ++j) {
    TVector r;
    SubVector(f.Pos(j, 3), d.Center, r);
    EXPECT_NEAR(VectorLength(r), 0.5, 1e-6) << "rim column " << j;
    EXPECT_NEAR(r.Z, 0.0, 1e-6);
    for (int32_t i = 0; i < 7; ++i) ExpectNear(f.Pos(j, i), MapPoint(d, j, i), 1e-6, "ellipsoid grid");
  }
  // Slot 4 of 16 is a quarter turn from AxisU towards AxisV (0, -1, 0).
  ExpectNear(f.Pos(4, 3), TVector{0.5f, -1.5f, 2.0f}, 1e-6, "slot angle");
}

TEST(DiskMesh, NewVerticesFollowSmoothDisks) {
  DiskFixture f(2, 8, {{0}});
  f.Settings.SmoothDisks = true;
  f.Build();
  for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) EXPECT_TRUE(f.S.Mesh.Verts[v].Movable);
}

TEST(DiskMesh, DiskGridVertexWrapsOnePeriod) {
  DiskFixture f(2, 8, {});
  f.Build();
  const TDisk& d = f.Disk();
  EXPECT_EQ(DiskGridVertex(d, -1, -1), d.Grid[6][15]);
  EXPECT_EQ(DiskGridVertex(d, -16, 2), d.Grid[2][0]);
  EXPECT_EQ(DiskGridVertex(d, 17, 3), d.Grid[3][1]);
  EXPECT_EQ(DiskGridVertex(d, 5, 4), d.Grid[4][5]);
  EXPECT_THROW(DiskGridVertex(d, -17, 0), BoundsError);
}

TEST(EllipseArcAngle, ShortArcOnACircle) {
  EXPECT_NEAR(EllipseArcAngle(0.1, 0, 0.5, 0.5), 0.2000082, 5e-8);
  EXPECT_EQ(EllipseArcAngle(0, 0.3, 0.5, 0.2), 0.0);
}

TEST(EllipseArcAngle, HalfWidthInColumnsWith32Slots) {
  // a = 4, 8 slots: 32 columns, 13 rows; the attachment sits on the rim.
  DiskFixture f(4, 8, {{8}});
  f.Settings.BandWidth = 0.1;
  f.Settings.Presmooth = 0;
  f.Settings.SmoothWidth = 0;
  double hx = 0, hy = 0;
  f.Extent(1, hx, hy);
  EXPECT_NEAR(hx, 0.50932, 5e-6);
  f.Settings.SmoothWidth = 0.1;  // widens hx by 1 + 3 x 0.1, hy by 1 + 0.1
  double hx2 = 0, hy2 = 0;
  f.Extent(1, hx2, hy2);
  EXPECT_NEAR(hx2, 1.3 * hx, 1e-12);
  EXPECT_NEAR(hy2, 1.1 * hy, 1e-12);
}

// The loop as the Part states it, without the bound.
double PlainEllipseArcAngle(double L, double theta0, double a, double b) {
  using Ext = long double;
  const Ext step = std::numbers::pi_v<long double> / 100;
  Ext lo = theta0, hi = theta0;
  Ext lx = a * std::cos(Ext{theta0}), ly = b * std::sin(Ext{theta0});
  Ext ux = lx, uy = ly, sum = 0;
  while (sum < L) {
    lo -= step;
    Ext x = a * std::cos(lo), y = b * std::sin(lo);
    sum += std::sqrt((x - lx) * (x - lx) + (y - ly) * (y - ly));
    lx = x;
    ly = y;
    hi += step;
    x = a * std::cos(hi);
    y = b * std::sin(hi);
    sum += std::sqrt((x - ux) * (x - ux) + (y - uy) * (y - uy));
    ux = x;
    uy = y;
  }
  return static_cast<double>((hi - lo) * L / sum);
}

TEST(EllipseArcAngle, InsideOneTurnItIsThePlainLoop) {
  const double shapes[][3] = {{0, 0.5, 0.5}, {0.7, 0.5, 0.1}, {-1.2, 0.3, 0.05}, {0, 0.01, 0.4}};
  for (const auto& s : shapes) {
    // The perimeter of the 200-step polygon bounds the usual range.
    const double perimeter = 2 * kPi / EllipseArcAngle(1e9, s[0], s[1], s[2]) * 1e9;
    for (double t = 0.001; t < 1.0; t += 0.0371) {
      const double L = t * perimeter;
      EXPECT_EQ(EllipseArcAngle(L, s[0], s[1], s[2]), PlainEllipseArcAngle(L, s[0], s[1], s[2])) << L;
    }
  }
}

TEST(EllipseArcAngle, LongArcsExtrapolateFromThePerimeter) {
  // The 200-step polygon of a circle of radius 0.5.
  const double perimeter = 200 * 2 * 0.5 * std::sin(kPi / 200);
  for (const double L : {1.01 * perimeter, 3 * perimeter, 1e4, 1e12}) {
    const double span = EllipseArcAngle(L, 0.4, 0.5, 0.5);
    EXPECT_NEAR(span / (2 * kPi * L / perimeter), 1.0, 1e-12) << L;
  }
  // Continuous where one turn ends: the plain loop agrees just below and above.
  EXPECT_NEAR(EllipseArcAngle(0.999999 * perimeter, 0, 0.5, 0.5), PlainEllipseArcAngle(0.999999 * perimeter, 0, 0.5, 0.5), 1e-12);
  EXPECT_NEAR(EllipseArcAngle(1.5 * perimeter, 0, 0.5, 0.5), PlainEllipseArcAngle(1.5 * perimeter, 0, 0.5, 0.5), 0.05);
}

TEST(EllipseArcAngle, HugePresmoothIsFastAndClamped) {
  // Presmooth 100 on a band with Around 8, Along 4 and one half-twist makes
  // the compensated sizes about 2e8 times the set ones.
  DiskFixture f(2, 8, {{4, 0, 1}});
  f.S.Bands[1].Along = 4;
  f.Settings.Presmooth = 100;
  f.Settings.BandWidth = 2.0;
  f.Settings.BandHeight = 2.0;
  const auto start = std::chrono::steady_clock::now();
  double hx = 0, hy = 0;
  f.Extent(1, hx, hy);
  f.Build();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(seconds, 5.0);
  EXPECT_EQ(hx, 16 / 2 - 2);
  EXPECT_EQ(hy, 7 / 2 - 2);
  for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) EXPECT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos)) << v;
}

TEST(DiskMesh, HoleRingLiesOnTheCrossSectionEllipse) {
  // a = 8: e = 2, 64 columns, 25 rows; rows moved off the middle by Shift.
  for (const bool simple : {true, false}) {
    DiskFixture f(8, 8, {{8, 0}, {40, 1}}, 1.0);
    f.Settings.SimpleMorph = simple;
    f.Build();
    const TDisk& d = f.Disk();
    const int32_t rc = d.NRows / 2, e = 2;
    ASSERT_EQ(rc, 12);
    for (int32_t k = 1; k <= 2; ++k) {
      const TDiskTube& t = d.Attach[k];
      double hx = 0, hy = 0;
      f.Extent(k, hx, hy);
      ASSERT_GT(hx, 0);
      ASSERT_GT(hy, 0);
      const double c = t.Slot, row = t.Row;
      EXPECT_DOUBLE_EQ(row, k == 1 ? 8.0 : 16.0);
      const std::string where = "attachment " + std::to_string(k) + (simple ? " simple" : " full") + " morph";
      // Middle row rc: columns c -+ hx, row Row; column c: rows Row -+ hy.
      ExpectNear(f.Pos(t.Slot - e, rc), MapPoint(d, c - hx, row), 2e-6, where);
      ExpectNear(f.Pos(t.Slot + e, rc), MapPoint(d, c + hx, row), 2e-6, where);
      ExpectNear(f.Pos(t.Slot, rc - e), MapPoint(d, c, row - hy), 2e-6, where);
      ExpectNear(f.Pos(t.Slot, rc + e), MapPoint(d, c, row + hy), 2e-6, where);
      // Corners at phi = pi/4.
      const double cx = hx * std::cos(kPi / 4), cy = hy * std::sin(kPi / 4);
      ExpectNear(f.Pos(t.Slot - e, rc - e), MapPoint(d, c - cx, row - cy), 2e-6, where);
      ExpectNear(f.Pos(t.Slot + e, rc - e), MapPoint(d, c + cx, row - cy), 2e-6, where);
      ExpectNear(f.Pos(t.Slot + e, rc + e), MapPoint(d, c + cx, row + cy), 2e-6, where);
      ExpectNear(f.Pos(t.Slot - e, rc + e), MapPoint(d, c - cx, row + cy), 2e-6, where);
      // Every ring vertex, with phi proportional to the walk along the square.
      for (const auto& [dx, dy] : RingOffsets(e)) {
        ExpectNear(f.Pos(t.Slot + dx, rc + dy), RingPoint(d, e, dx, dy, c, row, hx, hy), 2e-6, where);
        EXPECT_LT(EllipseResidual(d, f.Pos(t.Slot + dx, rc + dy), c, row, hx, hy), 1e-3) << where;
      }
    }
  }
}

TEST(DiskMesh, SectorBordersAndPoleRowsKeepTheEllipsoid) {
  DiskFixture f(4, 8, {{4, 0}, {12, 1}, {24, 2}}, -2.0);
  f.Build();
  const TDisk& d = f.Disk();
  // The borders halfway between the attachments: (4 + 12) div 2, (12 + 24) div 2, (24 + 36) div 2.
  for (const int32_t border : {8, 18, 30})
    for (int32_t i = 0; i < d.NRows; ++i) ExpectNear(f.Pos(border, i), MapPoint(d, border, i), 1e-6, "border " + std::to_string(border));
  ExpectNear(f.Pos(0, 0), TVector{0.5f, -1.0f, 2.1f}, 1e-6, "top pole");
  ExpectNear(f.Pos(0, d.NRows - 1), TVector{0.5f, -1.0f, 1.9f}, 1e-6, "bottom pole");
}

TEST(DiskMesh, SingleAttachmentSectorCoversEveryColumn) {
  DiskFixture f(2, 8, {{4, 1}});
  f.Build();
  const TDisk& d = f.Disk();
  // The opposite column 12 keeps its ellipsoid position.
  for (int32_t i = 0; i < d.NRows; ++i) ExpectNear(f.Pos(12, i), MapPoint(d, 12, i), 1e-6, "opposite column");
  // Every other column was moved by the attachment (no vertex is left at
  // its creation point, the disk centre).
  for (int32_t i = 1; i < d.NRows - 1; ++i)
    for (int32_t j = 0; j < d.NSlots; ++j) {
      TVector r;
      SubVector(f.Pos(j, i), d.Center, r);
      EXPECT_GT(VectorLength(r), 0.05) << j << "," << i;
    }
  double hx = 0, hy = 0;
  f.Extent(1, hx, hy);
  const int32_t rc = 3;
  ExpectNear(f.Pos(5, rc), MapPoint(d, 4 + hx, d.Attach[1].Row), 2e-6, "ring");
  ExpectNear(f.Pos(3, rc), MapPoint(d, 4 - hx, d.Attach[1].Row), 2e-6, "ring");
}

TEST(DiskMesh, ReducedMeshRenumbersColumnsAndSlots) {
  // a = 2, 8 slots (16 columns), attachments three slots apart at 0, 6, 10.
  DiskFixture f(2, 8, {{0}, {6}, {10}});
  f.Settings.ReducedMesh = true;
  f.Build();
  const TDisk& d = f.Disk();
  EXPECT_EQ(d.NSlots, 12);
  EXPECT_EQ(d.Attach[1].Slot, 10);
  EXPECT_EQ(d.Attach[2].Slot, 2);
  EXPECT_EQ(d.Attach[3].Slot, 6);
  // The rows keep their old length; the columns from 12 on are not placed
  // and keep their creation position, the disk centre.
  for (int32_t i = 1; i < d.NRows - 1; ++i) {
    ASSERT_EQ(d.Grid[i].Length(), 16);
    for (int32_t j = 12; j < 16; ++j) ExpectNear(f.S.Mesh.Verts[d.Grid[i][j]].Pos, d.Center, 0, "unplaced column");
  }
  // Target column 0 is the border of the first and the last round, both at
  // the source column of the sector border 3, in the old column count.
  for (int32_t i = 0; i < d.NRows; ++i) ExpectNear(f.Pos(0, i), MapPoint(d, 3, i, 16), 1e-6, "border column");
  // Target column 2 is the centre column of attachment 2 (source column 6):
  // its ring vertices above and below the hole lie on the ellipse.
  double hx = 0, hy = 0;
  f.Extent(2, hx, hy);
  ExpectNear(f.Pos(2, 2), MapPoint(d, 6, 3 - hy, 16), 2e-6, "ring above the hole");
  ExpectNear(f.Pos(2, 4), MapPoint(d, 6, 3 + hy, 16), 2e-6, "ring below the hole");
  for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) EXPECT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos)) << v;
}

TEST(DiskMesh, SideWidthEqualToRcGivesTheHoleCentreAFinitePosition) {
  // a = 2 (rc = 3) and attachments three slots apart: columns 0 and 6 of 16,
  // so the sides next to the 6-column gap are 3 wide.
  for (const bool simple : {true, false}) {
    DiskFixture f(2, 8, {{0}, {6}});
    f.Settings.SimpleMorph = simple;
    f.Build();
    for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) EXPECT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos)) << v;
    EXPECT_TRUE(IsFinite(f.Pos(6, 3)));
    EXPECT_TRUE(IsFinite(f.Pos(0, 3)));
  }
}

TEST(DiskMesh, SideWidthEqualToTheHoleKeepsTheRingsOnTheirEllipses) {
  // a = 2 (e = 1) with attachments one slot apart: columns 0, 2 and 8 of 16.
  // Column 1 borders the holes of attachments 1 and 2; the round of
  // attachment 1 comes last, so that shared side lies on its ellipse.
  for (const bool simple : {true, false}) {
    DiskFixture f(2, 8, {{0, 0}, {2, 1}, {8, 2}}, 0.5);
    f.Settings.SimpleMorph = simple;
    f.Build();
    const TDisk& d = f.Disk();
    for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) ASSERT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos)) << v;
    for (int32_t k = 1; k <= 3; ++k) {
      const TDiskTube& t = d.Attach[k];
      double hx = 0, hy = 0;
      f.Extent(k, hx, hy);
      for (const auto& [dx, dy] : RingOffsets(1)) {
        if (k == 2 && dx == -1) continue;  // attachment 1's side
        ExpectNear(f.Pos(t.Slot + dx, 3 + dy), RingPoint(d, 1, dx, dy, t.Slot, t.Row, hx, hy), 2e-6,
                   "attachment " + std::to_string(k) + " ring (" + std::to_string(dx) + "," + std::to_string(dy) + ")");
      }
    }
  }
}

// Sweep of resolutions and attachment layouts: every subset of the slots of
// disks with 2 to 8 slots (all spacings, also odd ones), with moved rows,
// both morphs, the reduced mesh and an extreme presmoothing.
TEST(DiskMesh, EveryVertexIsFiniteForAllResolutionsAndSpacings) {
  int32_t cases = 0;
  for (const int32_t a : {2, 4, 8}) {
    for (const int32_t n : {2, 4, 6, 8}) {
      for (int32_t mask = 1; mask < (1 << n); ++mask) {
        std::vector<AttachSetup> attach;
        for (int32_t s = 0; s < n; ++s)
          if (mask & (1 << s)) attach.push_back({a * s, static_cast<uint8_t>((s + mask) % 3), (s % 3) - 1 + (s % 2) * 3});
        const int32_t variant = mask % 6;
        for (const bool reduced : {false, true}) {
          if (reduced && 2 * static_cast<int32_t>(attach.size()) > n) continue;  // the stacked layout keeps NAttach <= slots / 2
          for (const bool simple : {true, false}) {
            DiskFixture f(a, n, attach, variant < 3 ? 2.0 : -2.0);
            f.Settings.ReducedMesh = reduced;
            f.Settings.SimpleMorph = simple;
            f.Settings.Presmooth = variant % 2 ? 100 : 0;
            f.Settings.SmoothWidth = variant % 3 == 0 ? -10.0 : variant % 3 == 1 ? 0.0 : 10.0;
            f.Build();
            ++cases;
            for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) {
              ASSERT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos))
                  << "a " << a << ", slots " << n << ", mask " << mask << ", reduced " << reduced << ", simple " << simple
                  << ", vertex " << v;
            }
          }
        }
      }
    }
  }
  EXPECT_GT(cases, 2000);
}

TEST(DiskMesh, HighResolutionIsFinite) {
  DiskFixture f(60, 8, {{0, 0}, {180, 1}, {240, 2}, {300, 0}}, 2.0);
  f.Build();
  for (int32_t v = 0; v < f.S.Mesh.NVerts; ++v) ASSERT_TRUE(IsFinite(f.S.Mesh.Verts[v].Pos)) << v;
}

// Meshes every disk of a built skeleton at resolution a and checks that all
// vertices are finite and, outside the reduced mesh, that every hole ring
// lies on its band's cross-section ellipse. (On the small ring disks a moved
// row can put part of the ellipse beyond a pole row; the map still gives
// its point.)
void ExpectDiskMeshesSound(TSeiffert& S, const TParams& settings, int32_t a, const std::string& where) {
  TMeshBuild B{S, settings};
  SizeMeshGrids(B);
  AllocateMesh(B);
  int32_t offEllipse = 0, ringVertices = 0;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    const TDisk before = S.Disks[d];
    BuildDiskMesh(B, d);
    if (settings.ReducedMesh) continue;
    const TDisk& disk = S.Disks[d];
    const int32_t rc = disk.NRows / 2, e = std::max(1, a / 4);
    for (int32_t k = 1; k <= disk.NAttach; ++k) {
      const TDiskTube& t = disk.Attach[k];
      double hx = 0, hy = 0;
      ComputeAttachmentExtent(B, before, before.Attach[k], hx, hy);
      for (const auto& [dx, dy] : RingOffsets(e)) {
        const TVector& p = S.Mesh.Verts[DiskGridVertex(disk, t.Slot + dx, rc + dy)].Pos;
        const TVector q = RingPoint(disk, e, dx, dy, t.Slot, t.Row, hx, hy);
        ++ringVertices;
        offEllipse += std::fabs(p.X - q.X) > 2e-5 || std::fabs(p.Y - q.Y) > 2e-5 || std::fabs(p.Z - q.Z) > 2e-5;
      }
    }
  }
  EXPECT_EQ(offEllipse, 0) << where << ": " << offEllipse << " of " << ringVertices << " ring vertices off their ellipse";
  int32_t expected = 0;
  for (int32_t d = 1; d <= S.NDisks; ++d) expected += 2 + (S.Disks[d].NRows - 2) * S.Disks[d].Grid[1].Length();
  ASSERT_EQ(S.Mesh.NVerts, expected) << where;
  for (int32_t v = 0; v < S.Mesh.NVerts; ++v) ASSERT_TRUE(IsFinite(S.Mesh.Verts[v].Pos)) << where << " vertex " << v;
}

TParams RingTestSettings(int32_t a, int32_t shift, bool reduced) {
  TParamsControls controls;
  controls.ud_subdiv = a / 2;
  controls.ud_shift = shift;
  controls.ud_presmooth = 3;
  TParams settings = ParamsFromControls(controls, {});
  settings.ReducedMesh = reduced;
  return settings;
}

TEST(DiskMesh, StackedLayoutsMeshWithFiniteVerticesAndRingsOnTheirEllipses) {
  const std::pair<const char*, const char*> knots[] = {
      {"AAA", ""}, {"AbAb", ""}, {"ABAB", "A"}, {"A", "A"}, {"A1D1", "[A][D]"}, {"AbAbAbA2AbA", "A"}, {"aBcDaBcD", ""}};
  for (const auto& [text, flips] : knots) {
    for (const int32_t a : {2, 4, 8}) {
      for (const int32_t shift : {-20, 0, 20}) {
        for (const bool reduced : {false, true}) {
          const TParams settings = RingTestSettings(a, shift, reduced);
          TSeiffert S = testing::ParsedSurface(text, flips);
          BuildStackedLayout(S, settings);
          ExpectDiskMeshesSound(S, settings, a,
                                std::string(text) + " a " + std::to_string(a) + " shift " + std::to_string(shift));
        }
      }
    }
  }
}

TEST(DiskMesh, FlatAndSplitLayoutsMeshWithRingsOnTheirEllipses) {
  for (const char* text : {"AAA", "AbAb", "AABacBc", "A2A2A2", "AAABaBCbC", "AbAbAbAb"}) {
    for (const int32_t a : {2, 4, 8}) {
      for (const int32_t shift : {-20, 0, 20}) {
        TParams settings = RingTestSettings(a, shift, false);
        TSeiffert S = testing::ParsedSurface(text);
        BuildFlatLayout(S, settings);
        const std::string where = std::string(text) + " a " + std::to_string(a) + " shift " + std::to_string(shift);
        ExpectDiskMeshesSound(S, settings, a, where + " flat");
        for (const int32_t at : {0, 2, 3}) {
          settings.SplitAt = at;
          TSplitRotations rotations;
          S = testing::ParsedSurface(text);
          BuildSplitLayout(S, settings, rotations);
          ExpectDiskMeshesSound(S, settings, a, where + " split at " + std::to_string(at));
        }
      }
    }
  }
}

}  // namespace
}  // namespace plicorama
