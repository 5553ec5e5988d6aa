#include "mesh/disk_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "mesh/sin_cos.h"
#include "platform/checked_int.h"
#include "platform/errors.h"

namespace plicorama {

namespace {

using Ext = long double;
constexpr Ext kPi = std::numbers::pi_v<long double>;

// EllipseArcAngle walks the arc in steps of pi/100 on either side, so one
// full turn of the ellipse takes this many steps.
constexpr int32_t kStepsPerTurn = 100;

// The ellipsoid map of one disk: grid coordinates (column, row) to a point.
struct TDiskFrame {
  TVector Center;
  TVector U;
  TVector V;
  TVector N;   // the disk's Normal, normalised
  Ext Rx = 0;  // Diameter / 2
  Ext Ry = 0;  // Thickness / 2
  Ext Columns = 0;
  Ext RowSpan = 0;  // NRows - 1
};

TDiskFrame MakeDiskFrame(const TDisk& disk) {
  TDiskFrame f;
  f.Center = disk.Center;
  f.U = disk.AxisU;
  f.V = disk.AxisV;
  f.N = disk.Normal;
  NormalizeVector(f.N);
  f.Rx = static_cast<Ext>(disk.Diameter) / 2;
  f.Ry = static_cast<Ext>(disk.Thickness) / 2;
  f.Columns = disk.NSlots;
  f.RowSpan = static_cast<Ext>(disk.NRows) - 1;
  return f;
}

// The map in three steps, so that a placement can take the sines and
// cosines of many points in one run between them. Inline: out of line, their
// extended arguments and results pass through memory.
//
// The map's angles, rounded to double: the trigonometry is in double, as the
// point is stored as singles and the extended-precision functions cost
// several times as much on this hot path.
[[gnu::always_inline]] inline void DiskSurfaceAngles(const TDiskFrame& f, Ext column, Ext row, double& phi,
                                                     double& theta) {
  phi = static_cast<double>(2 * kPi * column / f.Columns);
  theta = static_cast<double>(kPi / 2 - kPi * row / f.RowSpan);
}

[[gnu::always_inline]] inline TVector DiskSurfacePointAt(const TDiskFrame& f, double sinPhi, double cosPhi,
                                                         double sinTheta, double cosTheta) {
  const Ext a = f.Rx * cosTheta * cosPhi;
  const Ext b = f.Rx * cosTheta * sinPhi;
  const Ext z = f.Ry * sinTheta;
  TVector p;
  p.X = static_cast<float>(f.Center.X + a * f.U.X + b * f.V.X + z * f.N.X);
  p.Y = static_cast<float>(f.Center.Y + a * f.U.Y + b * f.V.Y + z * f.N.Y);
  p.Z = static_cast<float>(f.Center.Z + a * f.U.Z + b * f.V.Z + z * f.N.Z);
  return p;
}

[[gnu::always_inline]] inline TVector DiskSurfacePoint(const TDiskFrame& f, Ext column, Ext row) {
  double phi, theta, sinPhi, cosPhi, sinTheta, cosTheta;
  DiskSurfaceAngles(f, column, row, phi, theta);
  SinCos(phi, sinPhi, cosPhi);
  SinCos(theta, sinTheta, cosTheta);
  return DiskSurfacePointAt(f, sinPhi, cosPhi, sinTheta, cosTheta);
}

void SetVertexPos(TMeshBuild& B, int32_t vertex, const TVector& pos) { B.Mesh().Verts[vertex].Pos = pos; }

// The point (a cos theta, b sin theta).
void EllipsePoint(Ext theta, Ext a, Ext b, Ext& x, Ext& y) {
  x = a * std::cos(theta);
  y = b * std::sin(theta);
}

// Every grid vertex at the ellipsoid map of its integer grid coordinates. A
// pole row is one vertex, which keeps the point of the row's last column.
void PlaceDiskEllipsoid(TMeshBuild& B, const TDisk& disk, const TDiskFrame& frame) {
  const int32_t last = disk.NSlots - 1;
  for (int32_t i = 0; i < disk.NRows; ++i) {
    const bool pole = i == 0 || i == disk.NRows - 1;
    for (int32_t j = pole ? last : 0; j <= last; ++j) SetVertexPos(B, disk.Grid[i][j], DiskSurfacePoint(frame, j, i));
  }
}

// One attachment's sector and the targets it is placed into.
struct TSectorFit {
  Ext C = 0;  // centre column of the attachment (source columns)
  Ext L = 0;  // left border column of its sector
  Ext R = 0;  // right border column
  Ext Row = 0;
  int32_t T0 = 0;  // first and last target column
  int32_t T1 = 0;
  bool Reduced = false;
  int32_t M = 0;  // target column count (the grid index is j mod M)
  Ext E = 0;      // half-size of the square hole
  Ext Hx = 0;     // half-width and half-height of the cross-section
  Ext Hy = 0;
};

// Which vertices of one disk have their final position. Sectors overlap on
// their border columns and a pole row is a single vertex; the sectors are
// placed from the last to the first, so a vertex keeps the first point it is
// given, which is the point placing them in order would leave last.
class TPlacedVertices {
 public:
  explicit TPlacedVertices(const TDisk& disk) {
    first_ = disk.Grid[0][0];
    placed_.assign(static_cast<size_t>(disk.Grid[disk.NRows - 1][0] - first_) + 1, 0);
  }
  // True the first time for each vertex.
  bool Claim(int32_t vertex) {
    const int64_t k = int64_t{vertex} - first_, n = static_cast<int64_t>(placed_.size());
    if (k < 0 || k >= n) throw BoundsError(k, 0, n - 1);
    if (placed_[static_cast<size_t>(k)]) return false;
    placed_[static_cast<size_t>(k)] = 1;
    return true;
  }

 private:
  int32_t first_ = 0;
  std::vector<uint8_t> placed_;
};

// What the placement of one row of a sector needs, whatever the column.
struct TSectorRow {
  Ext Dy = 0;    // offset from the attachment's centre row
  Ext Ady = 0;
  Ext V = 0;     // the row's part of the ring level
  Ext Sy = 0;    // extent of the sector on the row's side
  Ext Target = 0;
};

// A run of angles with their sines and cosines, taken in one vectorised run.
class TAngleRun {
 public:
  explicit TAngleRun(int32_t capacity)
      : capacity_(static_cast<size_t>(std::max(capacity, 0))), values_(3 * capacity_) {}
  std::span<double> Angles(size_t count) { return Part(0, count); }
  std::span<double> Sines(size_t count) { return Part(1, count); }
  std::span<double> Cosines(size_t count) { return Part(2, count); }
  void TakeSinCos(size_t count) { SinCosRun(Angles(count), Sines(count), Cosines(count)); }

 private:
  std::span<double> Part(size_t part, size_t count) {
    if (count > capacity_) throw BoundsError(static_cast<int64_t>(count), 0, static_cast<int64_t>(capacity_));
    return std::span<double>(values_).subspan(part * capacity_, count);
  }
  size_t capacity_;
  std::vector<double> values_;
};

// One grid column of a sector between the passes of its placement: the
// vertices still to place, with what the later passes need of each, and the
// angles of the ellipse points and of the map. One set serves every column
// of a disk. Placed in three passes with the sines and cosines taken in
// runs between them, a rebuild without refinement runs some 20 % faster than
// with one library call per angle in a single pass.
struct TColumnPasses {
  explicit TColumnPasses(int32_t rows)
      : Entries(std::max(rows, 0)), Ellipse(rows), Map(CheckedMul(2, std::max(rows, 0))) {}
  struct TEntry {
    int32_t Vertex = 0;
    int32_t Row = 0;
    double Level = 0;  // m
  };
  DynArray<TEntry> Entries;
  TAngleRun Ellipse;
  TAngleRun Map;  // the count phis, then the count thetas
};

// Places grid columns T1 down to T0 (all rows) of one attachment's sector,
// except the vertices a later sector has placed.
void FitDiskGridToAttachment(TMeshBuild& B, const TDisk& disk, const TDiskFrame& frame, const TSectorFit& f,
                             TPlacedVertices& placed, TColumnPasses& P) {
  const int32_t rc = disk.NRows / 2;
  const int32_t tm = (f.T0 + f.T1) / 2;
  const Ext c = f.C, e = f.E, ry = static_cast<Ext>(rc) - e;
  const bool simple = B.Settings.SimpleMorph;

  std::vector<TSectorRow> rows(static_cast<size_t>(std::max(disk.NRows, 0)));
  for (int32_t i = 0; i < disk.NRows; ++i) {
    TSectorRow& r = rows[static_cast<size_t>(i)];
    r.Dy = static_cast<Ext>(i - rc);
    r.Ady = std::fabs(r.Dy);
    r.V = (r.Ady - e) / ry;
    r.Sy = r.Dy > 0 ? frame.RowSpan - f.Row : f.Row;
    r.Target = f.Row + r.Dy * r.Sy / rc;
  }

  for (int32_t j = f.T1; j >= f.T0; --j) {
    // 1. Source column.
    Ext w;
    if (!f.Reduced)
      w = j;
    else if (j < tm)
      w = (static_cast<Ext>(j - f.T0) * c + static_cast<Ext>(tm - j) * f.L) / (tm - f.T0);
    else
      w = (static_cast<Ext>(j - tm) * f.R + static_cast<Ext>(f.T1 - j) * c) / (f.T1 - tm);

    // 2. Offsets and the side width.
    const Ext dx = w - c;
    const Ext adx = std::fabs(dx);
    const Ext side = w <= c ? c - f.L : f.R - c;

    // 3. Level of the ring through the point, the larger of a column's part
    //    and a row's. A side with no room outside the hole (side width e,
    //    or less) divides by zero: there the level is taken from the
    //    distance to the hole's border in units of e: 0 on the ring column,
    //    negative inside the hole. Outside the hole this gives the same
    //    level as the limit of a side width falling to e, and the hole ring
    //    stays on the cross-section ellipse.
    const Ext u = side - e > 0 ? (adx - e) / (side - e) : (adx - e) / MaxReal(static_cast<double>(e), 1.0);

    // 5. Extent of the sector on the point's side.
    const Ext sx = dx > 0 ? f.R - c : c - f.L;
    // dx Sx / B is dx itself (Sx and B name the same side); a side of width
    // 0 holds only its centre column, where dx is 0.
    const Ext sideX = side != 0 ? dx * sx / side : dx;

    // Pass 1: the vertices still to place, their levels and ellipse angles.
    size_t count = 0;
    const std::span<double> ellipseAngle = P.Ellipse.Angles(static_cast<size_t>(disk.NRows));
    for (int32_t i = 0; i < disk.NRows; ++i) {
      const int32_t vertex = disk.Grid[i][j % f.M];
      if (!placed.Claim(vertex)) continue;
      const TSectorRow& r = rows[static_cast<size_t>(i)];
      const Ext v = r.V;
      const double m = MaxReal(static_cast<double>(u), static_cast<double>(v));

      // 4. Perimeter parameter. Q is 0 only at the hole's centre when the
      //    side width equals rc; that vertex lies inside the hole, angle 0.
      const Ext q = (side - e) * m + e + e + ry * m;
      Ext phi = 0;
      if (q != 0) phi = u > v ? r.Ady * (kPi / 2) / q : (q - adx) * (kPi / 2) / q;
      P.Entries[static_cast<int64_t>(count)] = TColumnPasses::TEntry{vertex, i, m};
      ellipseAngle[count++] = static_cast<double>(phi);
    }
    P.Ellipse.TakeSinCos(count);

    // Pass 2: the ellipse points, blended, and the map's angles.
    const std::span<const double> ellipseSin = P.Ellipse.Sines(count), ellipseCos = P.Ellipse.Cosines(count);
    const std::span<double> mapAngles = P.Map.Angles(2 * count);
    const std::span<double> phis = mapAngles.first(count), thetas = mapAngles.subspan(count);
    for (size_t k = 0; k < count; ++k) {
      const TColumnPasses::TEntry& entry = P.Entries[static_cast<int64_t>(k)];
      const int32_t i = entry.Row;
      const TSectorRow& r = rows[static_cast<size_t>(i)];
      const Ext m = entry.Level;

      // 6. Ellipse point of level m.
      Ext x = ellipseCos[k] * (f.Hx + m * (sx - f.Hx));
      Ext y = ellipseSin[k] * (f.Hy + m * (r.Sy - f.Hy));
      if (dx < 0) x = -x;
      if (r.Dy < 0) y = -y;
      x = c + x;
      y = f.Row + y;

      // 7. Blend towards the undisturbed grid point (w, i).
      Ext column, row;
      if (simple) {
        const Ext g = 3 * m * m - 2 * m * m * m;
        column = (1 - g) * x + g * w;
        row = (1 - g) * y + g * i;
      } else {
        const Ext g = std::fabs(1 - (1 - m) * (1 - m));
        const Ext px = (1 - g) * (c + sideX) + g * w;
        const Ext py = (1 - g) * r.Target + g * i;
        column = (1 - g) * x + g * px;
        row = (1 - g) * y + g * py;
      }

      // 8. The map uses the column count from before any reduction.
      DiskSurfaceAngles(frame, column, row, phis[k], thetas[k]);
    }
    P.Map.TakeSinCos(2 * count);

    // Pass 3: the points of the map.
    const std::span<const double> mapSines = P.Map.Sines(2 * count), mapCosines = P.Map.Cosines(2 * count);
    const std::span<const double> sinPhi = mapSines.first(count), cosPhi = mapCosines.first(count);
    const std::span<const double> sinTheta = mapSines.subspan(count), cosTheta = mapCosines.subspan(count);
    for (size_t k = 0; k < count; ++k)
      SetVertexPos(B, P.Entries[static_cast<int64_t>(k)].Vertex,
                   DiskSurfacePointAt(frame, sinPhi[k], cosPhi[k], sinTheta[k], cosTheta[k]));
  }
}

// Places the whole grid attachment by attachment; in the reduced mesh also
// renumbers the columns and the attachment slots.
void ShapeDiskAttachments(TMeshBuild& B, TDisk& disk, const TDiskFrame& frame) {
  const int32_t n = disk.NAttach;
  const int32_t slots = disk.NSlots;
  const bool reduced = B.Settings.ReducedMesh;
  const int32_t a = B.Settings.Resolution;
  const int32_t h = a / 2;
  if (reduced && h < 1) throw RangeError("The reduced mesh needs a resolution of at least 2");
  const int32_t reducedSlots = CheckedMul(CheckedMul(2, a), n);
  std::vector<TSectorFit> sectors(static_cast<size_t>(std::max(n, 0)));
  for (int32_t k = 1; k <= n; ++k) {
    // 1.-2. The attachment k1 and its sector between its neighbours k and k2.
    const int32_t k1 = k % n + 1, k2 = k1 % n + 1;
    const int32_t s0 = disk.Attach[k].Slot;
    int32_t s1 = disk.Attach[k1].Slot;
    if (s1 <= s0) s1 = CheckedAdd(s1, slots);
    int32_t s2 = disk.Attach[k2].Slot;
    while (s2 <= s1) s2 = CheckedAdd(s2, slots);
    const TDiskTube& att = disk.Attach[k1];

    // 3. Hole size and cross-section.
    double hx = 0, hy = 0;
    ComputeAttachmentExtent(B, disk, att, hx, hy);

    TSectorFit f;
    f.C = s1;
    f.L = CheckedAdd(s0, s1) / 2;
    f.R = CheckedAdd(s1, s2) / 2;
    f.Row = att.Row;
    f.E = B.S.Bands[att.Band].Around / 8;
    f.Hx = hx;
    f.Hy = hy;
    // 4. Target columns.
    if (!reduced) {
      f.T0 = CheckedAdd(s0, s1) / 2;
      f.T1 = CheckedAdd(s1, s2) / 2;
      f.Reduced = false;
      f.M = slots;
    } else {
      f.T0 = CheckedMul(4 * h, k - 1);
      f.T1 = CheckedMul(4 * h, k);
      f.Reduced = true;
      f.M = reducedSlots;
    }
    sectors[static_cast<size_t>(k - 1)] = f;
  }
  TPlacedVertices placed(disk);
  TColumnPasses passes(disk.NRows);
  for (int32_t k = n; k >= 1; --k)
    FitDiskGridToAttachment(B, disk, frame, sectors[static_cast<size_t>(k - 1)], placed, passes);

  // 5. Reduced mesh: the new column count and the attachments' centre columns.
  if (reduced) {
    disk.NSlots = reducedSlots;
    for (int32_t m = 1; m <= n; ++m)
      disk.Attach[m].Slot = CheckedMul(4 * m - 6 + disk.NSlots, h) % disk.NSlots;
  }
}

}  // namespace

void BuildDiskMesh(TMeshBuild& B, int32_t D) {
  TDisk& disk = B.S.Disks[D];
  const TDiskFrame frame = MakeDiskFrame(disk);

  // 1. The poles of the disk's axis, at the full thickness.
  const Ext t = disk.Thickness;
  const TVector& c = disk.Center;
  const TVector& n = frame.N;
  disk.TopPole = TVector{static_cast<float>(c.X + t * n.X), static_cast<float>(c.Y + t * n.Y),
                         static_cast<float>(c.Z + t * n.Z)};
  disk.BottomPole = TVector{static_cast<float>(c.X - t * n.X), static_cast<float>(c.Y - t * n.Y),
                            static_cast<float>(c.Z - t * n.Z)};

  // 2. The grid: one shared vertex per pole row, one vertex per other entry.
  //    Vertices start at the centre, so even a vertex that no step places
  //    (the columns beyond the reduced column count) has a finite position.
  const int32_t rows = disk.NRows, columns = disk.NSlots;
  if (rows < 2 || columns < 1) throw RangeError("A disk grid needs two pole rows and one column");
  const bool movable = B.Settings.SmoothDisks;
  disk.Grid.SetLength(rows);
  for (int32_t i = 0; i < rows; ++i) {
    DynArray<int32_t>& row = disk.Grid[i];
    row.SetLength(columns);
    if (i == 0 || i == rows - 1) {
      const int32_t pole = NewVertex(B, disk.Center, movable);
      for (int32_t j = 0; j < columns; ++j) row[j] = pole;
    } else {
      for (int32_t j = 0; j < columns; ++j) row[j] = NewVertex(B, disk.Center, movable);
    }
  }

  // 3. Placement.
  if (disk.NAttach == 0)
    PlaceDiskEllipsoid(B, disk, frame);
  else
    ShapeDiskAttachments(B, disk, frame);
}

TTJointFrame ComputeTJointDiskFrame(const TMeshBuild& B, const TDisk& Disk) {
  TTJointFrame f;
  int32_t widest = -1;
  for (int32_t k = 1; k <= 3; ++k) {
    const int32_t next = k % 3 + 1;
    const int32_t gap = (Disk.Attach[next].Slot + 8 - Disk.Attach[k].Slot) % 8;
    if (gap > widest) {
      widest = gap;
      f.A1 = next;
    }
  }
  f.A2 = f.A1 % 3 + 1;
  f.A3 = f.A2 % 3 + 1;
  const Ext theta1 = Disk.Attach[f.A1].Slot * kPi / 4, theta2 = Disk.Attach[f.A2].Slot * kPi / 4 + kPi;
  // Slot angles run towards -y: for slots 2 and 6 the sine turns the other way.
  const Ext sign = Disk.Attach[f.A1].Slot % 4 == 2 ? -1 : 1;
  const Ext w = B.Settings.BandWidth / 2;
  SetVector(f.E1, sign * std::cos(theta1) * w, sign * std::sin(theta1) * w, 0);
  SetVector(f.E2, sign * std::cos(theta2) * w, sign * std::sin(theta2) * w, 0);
  f.N = Disk.Normal;
  NormalizeVector(f.N);
  ScaleVector(f.N, f.N, B.Settings.BandHeight / 2);
  return f;
}

void BuildTJointDiskMesh(TMeshBuild& B, int32_t D) {
  TDisk& disk = B.S.Disks[D];
  if (disk.NAttach != 3) throw RangeError("A T-joint disk needs exactly three attachments");
  const TTJointFrame f = ComputeTJointDiskFrame(B, disk);

  // The grid: across index i, around index j.
  const int32_t across = disk.NSlots, around = disk.NRows;
  const int32_t hi = across / 2, hj = around / 2;
  if (hi < 1 || hj < 1) throw RangeError("A T-joint disk grid needs three columns and three rows");
  const bool movable = B.Settings.SmoothDisks;
  disk.Grid.SetLength(across);
  for (int32_t i = 0; i < across; ++i) {
    DynArray<int32_t>& column = disk.Grid[i];
    column.SetLength(around);
    for (int32_t j = 0; j < around; ++j) {
      if (j == around - 1 && (i == 0 || i == across - 1)) {
        column[j] = column[0];  // the two corners close the opening at +E2
        continue;
      }
      const Ext di = std::abs(i - hi), dj = std::abs(j - hj);
      const Ext alpha = di * (kPi / 2) / hi, beta = dj * kPi / hj - kPi / 2;
      Ext X, Y;
      if (dj <= hi) {
        X = di / hi;
        Y = std::sin(beta);
      } else {
        const Ext g = (dj - hi) / hi, g2 = di / hi;
        X = g * std::sin(alpha) + (1 - g) * di / hi;
        Y = g2 * std::sin(beta) + (1 - g2) * (dj - hi) / hi;
      }
      Ext Z = dj < di + hi ? std::cos(beta) : std::cos(alpha);
      if (i < hi) X = -X;
      if (j < hj) Z = -Z;
      const TVector& c = disk.Center;
      TVector p;
      SetVector(p, c.X + X * f.E1.X + Y * f.E2.X + Z * f.N.X, c.Y + X * f.E1.Y + Y * f.E2.Y + Z * f.N.Y,
                c.Z + X * f.E1.Z + Y * f.E2.Z + Z * f.N.Z);
      column[j] = NewVertex(B, p, movable);
    }
  }

  // The openings: +E1 from half-way round, +E2 along the last around index
  // and back along the first, -E1 in the reverse direction.
  const int32_t L = around - 1, h = around / 2;
  DynArray<int32_t>& ring1 = disk.Attach[f.A1].Ring;
  DynArray<int32_t>& ring2 = disk.Attach[f.A2].Ring;
  DynArray<int32_t>& ring3 = disk.Attach[f.A3].Ring;
  ring1 = DynArray<int32_t>(L);
  ring2 = DynArray<int32_t>(L);
  ring3 = DynArray<int32_t>(L);
  for (int32_t b = 0; b < L; ++b) {
    ring1[(h + b) % L] = disk.Grid[across - 1][b];
    ring2[b] = b <= across - 1 ? disk.Grid[across - 1 - b][around - 1] : disk.Grid[b - across + 1][0];
    ring3[(L - b) % L] = disk.Grid[0][b];
  }
}

int32_t DiskGridVertex(const TDisk& Disk, int32_t Column, int32_t Row) {
  return Disk.Grid[(Row + Disk.NRows) % Disk.NRows][(Column + Disk.NSlots) % Disk.NSlots];
}

void ComputeAttachmentExtent(TMeshBuild& B, const TDisk& D, const TDiskTube& A, double& hx, double& hy) {
  // 1. The band's cross-section.
  double W = 0, H = 0;
  CompensatedBandSize(B, B.S.Bands[A.Band], W, H);

  // 2. The ellipsoid's half-axes and the attachment centre's latitude.
  const Ext rx = static_cast<Ext>(D.Diameter) / 2, ry = static_cast<Ext>(D.Thickness) / 2;
  const Ext theta = kPi * A.Row / (static_cast<Ext>(D.NRows) - 1) - kPi / 2;
  const Ext smooth = B.Settings.SmoothWidth;

  // 3.-4. In columns and rows, halved, widened by SmoothWidth and kept
  //        inside the grid ("not <=" also catches an undefined value).
  const double r = static_cast<double>(rx * std::cos(theta));
  Ext x = static_cast<Ext>(EllipseArcAngle(W, 0, r, r)) * D.NSlots / (2 * kPi) / 2;
  x = x * (1 + 3 * smooth);
  if (!(x <= D.NSlots / 2)) x = D.NSlots / 2 - 2;
  Ext y = static_cast<Ext>(EllipseArcAngle(H, static_cast<double>(theta), static_cast<double>(rx),
                                             static_cast<double>(ry))) *
          (static_cast<Ext>(D.NRows) - 1) / kPi / 2;
  y = y * (1 + smooth);
  if (!(y <= D.NRows / 2)) y = D.NRows / 2 - 2;
  hx = static_cast<double>(x);
  hy = static_cast<double>(y);
}

double EllipseArcAngle(double L, double Theta0, double A, double Bv) {
  // An arc of length 0 (or an undefined length) spans no angle.
  if (!(L > 0)) return 0;
  const Ext step = kPi / 100;
  Ext lower = Theta0, upper = Theta0;
  Ext lx, ly;
  EllipsePoint(Theta0, A, Bv, lx, ly);
  Ext ux = lx, uy = ly;
  Ext sum = 0;
  // At most one full turn: a longer arc than the ellipse's perimeter is
  // finished by the same proportion, span x L / perimeter.
  for (int32_t steps = 0; steps < kStepsPerTurn && sum < L; ++steps) {
    Ext x, y;
    lower -= step;
    EllipsePoint(lower, A, Bv, x, y);
    sum += std::sqrt((x - lx) * (x - lx) + (y - ly) * (y - ly));
    lx = x;
    ly = y;
    upper += step;
    EllipsePoint(upper, A, Bv, x, y);
    sum += std::sqrt((x - ux) * (x - ux) + (y - uy) * (y - uy));
    ux = x;
    uy = y;
  }
  return static_cast<double>((upper - lower) * L / sum);
}

}  // namespace plicorama
