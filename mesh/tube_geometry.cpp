#include "mesh/tube_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

using Ext = long double;
constexpr Ext kPi = std::numbers::pi_v<long double>;

void Store(TVector& V, Ext X, Ext Y, Ext Z) {
  V.X = static_cast<float>(X);
  V.Y = static_cast<float>(Y);
  V.Z = static_cast<float>(Z);
}

bool HasLength(const TVector& V) { return VectorLength(V) > 0; }

// Working data of one tube build.
struct TTubeBuild {
  TMeshBuild& B;
  TTube& Band;
  int32_t N;      // positions round a ring
  int32_t Last;   // index of the last ring
  TTubeControls Controls;
  FixedArray<TVectorArray, 0, 3> Profiles;  // local coordinates of the control frames
  DynArray<TTubeFrame> Frames;              // one per ring
};

const TVector& RingPoint(const TTubeBuild& T, int32_t Ring, int32_t J) {
  return T.B.Mesh().Verts[T.Band.Grid[Ring][J]].Pos;
}

void ComputeTubeRingFrame(const TTubeBuild& T, int32_t Ring, TTubeFrame& Frame) {
  Ext x = 0, y = 0, z = 0;
  for (int32_t j = 0; j < T.N; ++j) {
    const TVector& p = RingPoint(T, Ring, j);
    x += p.X;
    y += p.Y;
    z += p.Z;
  }
  Store(Frame.Origin, x / T.N, y / T.N, z / T.N);

  // Area normal: its direction follows the order of the ring.
  Ext nx = 0, ny = 0, nz = 0;
  for (int32_t j = 0; j < T.N; ++j) {
    TVector a, b, c;
    SubVector(RingPoint(T, Ring, j), Frame.Origin, a);
    SubVector(RingPoint(T, Ring, (j + 1) % T.N), Frame.Origin, b);
    CrossProduct(a, b, c);
    nx += c.X;
    ny += c.Y;
    nz += c.Z;
  }
  Store(Frame.Axis3, nx, ny, nz);
  NormalizeVector(Frame.Axis3);

  TVector toFirst;
  SubVector(RingPoint(T, Ring, 0), Frame.Origin, toFirst);
  CrossProduct(toFirst, Frame.Axis3, Frame.Axis2);
  NormalizeVector(Frame.Axis2);
  CrossProduct(Frame.Axis3, Frame.Axis2, Frame.Axis1);  // towards the first point
  NormalizeVector(Frame.Axis1);
}

void ComputeTubeRingProfile(const TTubeBuild& T, int32_t Ring, int32_t Control, TVectorArray& Profile) {
  const TTubeFrame& f = T.Controls[Control];
  Profile.SetLength(T.N);
  for (int32_t j = 0; j < T.N; ++j) {
    TVector d;
    SubVector(RingPoint(T, Ring, j), f.Origin, d);
    SetVector(Profile[j], DotProduct(d, f.Axis1), DotProduct(d, f.Axis2), DotProduct(d, f.Axis3));
  }
}

void MakeEllipseProfile(TVectorArray& Profile, int32_t N, Ext A, Ext B) {
  Profile.SetLength(N);
  for (int32_t j = 0; j < N; ++j) {
    const Ext angle = 2 * kPi * j / N;
    Store(Profile[j], A * std::cos(angle), -B * std::sin(angle), 0);
  }
}

// Gives every frame without axes (a zero tangent: TubeCurve 0 puts the
// handles on the end centres) the axes of its nearest neighbour that has
// them. The axis is straight there, so that is the frame it tends to.
void BorrowMissingAxes(DynArray<TTubeFrame>& Frames) {
  const auto borrow = [](TTubeFrame& to, const TTubeFrame& from) {
    if (HasLength(to.Axis1) || !HasLength(from.Axis1)) return;
    to.Axis1 = from.Axis1;
    to.Axis2 = from.Axis2;
    to.Axis3 = from.Axis3;
  };
  const int32_t n = Frames.Length();
  for (int32_t i = 1; i < n; ++i) borrow(Frames[i], Frames[i - 1]);
  for (int32_t i = n - 2; i >= 0; --i) borrow(Frames[i], Frames[i + 1]);
}

void SampleTubeFrames(TTubeBuild& T) {
  T.Frames.SetLength(CheckedAdd(T.Last, 1));
  for (int32_t i = 0; i <= T.Last; ++i) ComputeBezierFrame(T.Controls, T.Frames[i], static_cast<Ext>(i) / T.Last);
  BorrowMissingAxes(T.Frames);
  for (int32_t i = 0; i < T.Last; ++i) AlignFrame(T.Frames[i], T.Frames[i + 1]);
}

void AllocateTubeRings(TTubeBuild& T) {
  for (int32_t i = 1; i < T.Last; ++i) {
    DynArray<int32_t>& ring = T.Band.Grid[i];
    ring.SetLength(T.N);
    for (int32_t j = 0; j < T.N; ++j) ring[j] = NewVertex(T.B, TVector{}, T.B.Settings.SmoothTubes);
  }
}

// Angle of the sampled frame's Axis1 in the plane of a ring's frame.
Ext EndAngle(const TTubeFrame& Ring, const TTubeFrame& Sampled) {
  const Ext y = DotProduct(Ring.Axis2, Sampled.Axis1);
  const Ext x = DotProduct(Ring.Axis1, Sampled.Axis1);
  if (x == 0 && y == 0) return 0;  // atan2 of signed zeros may give +-pi
  return std::atan2(y, x);
}

// The weights of the four profiles at blend parameter S; the same for every
// point of a ring.
std::array<Ext, 4> BlendWeights(const TTubeBuild& T, Ext S, Ext Eps) {
  Ext w0 = 0, w1 = 0, w2 = 0, w3 = 0;
  if (T.B.Settings.BezierTubes) {
    const Ext r = 1 - S;
    w0 = r * r * r;
    w1 = 3 * r * r * S;
    w2 = 3 * r * S * S;
    w3 = S * S * S;
  } else if (S < Eps) {
    const Ext r = 1 - S / Eps;
    w0 = r * r * r;
    w1 = 1 - w0;
  } else if (S <= 1 - Eps) {
    w2 = 1;
  } else {
    const Ext u = (S - (1 - Eps)) / Eps;
    w3 = u * u * u;
    w2 = 1 - w3;
  }
  return {w0, w1, w2, w3};
}

// Profile point J blended with weights W.
TVector BlendProfile(const TTubeBuild& T, int32_t J, const std::array<Ext, 4>& W) {
  const TVector& p0 = T.Profiles[0][J];
  const TVector& p1 = T.Profiles[1][J];
  const TVector& p2 = T.Profiles[2][J];
  const TVector& p3 = T.Profiles[3][J];
  const auto [w0, w1, w2, w3] = W;
  TVector q;
  Store(q, w0 * p0.X + w1 * p1.X + w2 * p2.X + w3 * p3.X, w0 * p0.Y + w1 * p1.Y + w2 * p2.Y + w3 * p3.Y,
        w0 * p0.Z + w1 * p1.Z + w2 * p2.Z + w3 * p3.Z);
  return q;
}

void PlaceTubeVertices(TTubeBuild& T) {
  const TParams& settings = T.B.Settings;
  const Ext eps = Ext{settings.SmoothWidth} / 2;
  const Ext twist = T.Band.Twist;

  const Ext a0 = EndAngle(T.Controls[0], T.Frames[0]);
  Ext a1 = EndAngle(T.Controls[3], T.Frames[T.Last]);
  if (T.Band.Twist % 2 != 0) a1 += kPi;  // the odd half-turn brings the last ring round
  if (a0 - a1 > kPi) {
    a1 += 2 * kPi;
  } else if (a0 - a1 < -kPi) {
    a1 -= 2 * kPi;
  }

  for (int32_t i = 1; i < T.Last; ++i) {
    Ext s = static_cast<Ext>(i) / T.Last;
    if (settings.SmoothRot > 0) {
      // Moves the blend and the twist towards the middle; the ring stays where it is on the axis.
      const Ext c = -std::cos(kPi * s);
      const Ext e = 1 / Ext{settings.SmoothRot};
      const Ext shaped = c > 0 ? std::pow(c, e) : c < 0 ? -std::pow(-c, e) : Ext{0};
      s = Ext{0.5} + Ext{0.5} * shaped;
    }
    const Ext phi = -((1 - s) * a0 + s * a1 + kPi * s * twist);
    const Ext sn = std::sin(phi), cs = std::cos(phi);
    const TTubeFrame& f = T.Frames[i];
    const std::array<Ext, 4> weights = BlendWeights(T, s, eps);
    for (int32_t j = 0; j < T.N; ++j) {
      const TVector q = BlendProfile(T, j, weights);
      const Ext x = cs * q.X - sn * q.Y;
      const Ext y = sn * q.X + cs * q.Y;
      const Ext z = q.Z;
      TVector& pos = T.B.Mesh().Verts[T.Band.Grid[i][j]].Pos;
      Store(pos, f.Origin.X + x * f.Axis1.X + y * f.Axis2.X + z * f.Axis3.X,
            f.Origin.Y + x * f.Axis1.Y + y * f.Axis2.Y + z * f.Axis3.Y,
            f.Origin.Z + x * f.Axis1.Z + y * f.Axis2.Z + z * f.Axis3.Z);
    }
  }
}

// True when a position of the tube runs backwards along the axis between two
// inner rings: the edge there folds over itself in a turn tighter than the
// band is wide.
bool TubeFolds(const TTubeBuild& T) {
  for (int32_t i = 1; i + 1 < T.Last; ++i)
    for (int32_t j = 0; j < T.N; ++j) {
      TVector step;
      SubVector(RingPoint(T, i + 1, j), RingPoint(T, i, j), step);
      if (DotProduct(step, T.Frames[i].Axis3) < 0 && DotProduct(step, T.Frames[i + 1].Axis3) < 0) return true;
    }
  return false;
}

// Lengthens the handle of the end that lies further back along the first
// end's direction by Factor: in a lopsided turn, where one end stands out
// beyond the other, that handle reaches too short and the axis turns tight.
void LengthenLaggingHandle(TTubeControls& C, Ext Factor) {
  const TVector p = C[0].Origin, q = C[3].Origin;
  TVector ahead;
  SubVector(p, q, ahead);
  const int32_t end = DotProduct(ahead, C[0].Axis3) > 0 ? 3 : 0;
  const TVector e = C[end].Origin;
  TVector& handle = C[end == 0 ? 1 : 2].Origin;
  Store(handle, e.X + Factor * (handle.X - e.X), e.Y + Factor * (handle.Y - e.Y), e.Z + Factor * (handle.Z - e.Z));
}

}  // namespace

void ComputeBezierHandles(TTubeControls& C, double TubeCurve) {
  const TVector p = C[0].Origin, q = C[3].Origin, a = C[0].Axis3, b = C[3].Axis3;
  TVector gap;
  SubVector(p, q, gap);
  const Ext d = VectorLength(gap);
  const Ext c = DotProduct(a, b);
  const Ext h = (Ext{2} / 3 - c / 3) * TubeCurve;
  const Ext len = h * d;
  Store(C[1].Origin, p.X + len * a.X, p.Y + len * a.Y, p.Z + len * a.Z);
  Store(C[2].Origin, q.X - len * b.X, q.Y - len * b.Y, q.Z - len * b.Z);
}

void RouteRoundOwnDisk(TTubeControls& C, const TDisk& Disk, const TVector& MergedFrom, double RingRadius) {
  const TVector p = C[0].Origin, q = C[3].Origin, a = C[0].Axis3, b = C[3].Axis3;
  TVector rim, away, axis = Disk.Normal;
  SubVector(p, Disk.Center, rim);
  const Ext radius = VectorLength(rim);
  NormalizeVector(axis);
  const Ext offAxis = DotProduct(MergedFrom, axis);
  if (std::abs(offAxis) > 1e-3 * radius) {
    // Over or under the disk, where the disk merged away lay: every other
    // band between the two lay there too and is now part of this one.
    ScaleVector(axis, away, offAxis > 0 ? 1 : -1);
  } else {
    Store(away, (p.X + q.X) / 2 - Disk.Center.X, (p.Y + q.Y) / 2 - Disk.Center.Y, (p.Z + q.Z) / 2 - Disk.Center.Z);
    // Holes on opposite sides of the rim: the axis goes over the disk.
    if (VectorLength(away) < 1e-3 * radius) away = Disk.Normal;
    NormalizeVector(away);
  }
  // High enough that the turning band clears the disk all along.
  const Ext out = 2 * radius, lift = 4 * (radius + RingRadius);
  Store(C[1].Origin, p.X + out * a.X + lift * away.X, p.Y + out * a.Y + lift * away.Y, p.Z + out * a.Z + lift * away.Z);
  Store(C[2].Origin, q.X - out * b.X + lift * away.X, q.Y - out * b.Y + lift * away.Y, q.Z - out * b.Z + lift * away.Z);
}

TVector BezierPoint(const TTubeControls& C, long double T) {
  const Ext r = 1 - T;
  const Ext w0 = r * r * r, w1 = 3 * r * r * T, w2 = 3 * r * T * T, w3 = T * T * T;
  const TVector &c0 = C[0].Origin, &c1 = C[1].Origin, &c2 = C[2].Origin, &c3 = C[3].Origin;
  TVector p;
  Store(p, w0 * c0.X + w1 * c1.X + w2 * c2.X + w3 * c3.X, w0 * c0.Y + w1 * c1.Y + w2 * c2.Y + w3 * c3.Y,
        w0 * c0.Z + w1 * c1.Z + w2 * c2.Z + w3 * c3.Z);
  return p;
}

TVector BezierDerivative(const TTubeControls& C, long double T) {
  const Ext r = 1 - T;
  const Ext w0 = -3 * r * r, w1 = 9 * T * T - 12 * T + 3, w2 = -9 * T * T + 6 * T, w3 = 3 * T * T;
  const TVector &c0 = C[0].Origin, &c1 = C[1].Origin, &c2 = C[2].Origin, &c3 = C[3].Origin;
  TVector d;
  Store(d, w0 * c0.X + w1 * c1.X + w2 * c2.X + w3 * c3.X, w0 * c0.Y + w1 * c1.Y + w2 * c2.Y + w3 * c3.Y,
        w0 * c0.Z + w1 * c1.Z + w2 * c2.Z + w3 * c3.Z);
  return d;
}

void ComputeBezierFrame(const TTubeControls& C, TTubeFrame& Frame, long double T) {
  Frame.Origin = BezierPoint(C, T);
  Frame.Axis3 = BezierDerivative(C, T);
  NormalizeVector(Frame.Axis3);
  TVector q = BezierDerivative(C, T + Ext{0.01});  // past the end of the axis at T = 1
  NormalizeVector(q);
  TVector d;
  SubVector(q, Frame.Axis3, d);
  if (VectorLength(d) < 1e-6) {
    // The axis runs straight here: any fixed direction off the axis will do,
    // z unless the axis runs along z (either way round).
    SetVector(d, 0, 0, 1);
    if (std::abs(std::abs(DotProduct(q, d)) - 1) < 1e-6) SetVector(d, 1, 0, 0);
  }
  CrossProduct(Frame.Axis3, d, Frame.Axis1);
  NormalizeVector(Frame.Axis1);
  CrossProduct(Frame.Axis1, Frame.Axis3, Frame.Axis2);
}

void AlignFrame(const TTubeFrame& Previous, TTubeFrame& Next) {
  if (DotProduct(Previous.Axis1, Next.Axis1) < 0) {
    ScaleVector(Next.Axis1, Next.Axis1, -1);
    ScaleVector(Next.Axis2, Next.Axis2, -1);
  }
}

void BuildTubeGeometry(TMeshBuild& B, int32_t Band) {
  if (Band < 1 || Band > B.S.NBands) throw BoundsError(Band, 1, B.S.NBands);
  TTube& band = B.S.Bands[Band];
  if (band.Along < 2) return;  // one ring (or none): nothing lies between the ends
  if (band.Around < 1) throw BoundsError("Band " + std::to_string(Band) + " has no positions round its rings");

  // The inner rings must fit the reserved vertex array; checked before any
  // working data is sized by the ring count.
  TMesh& mesh = B.Mesh();
  const int64_t needed = CheckedAdd<int64_t>(mesh.NVerts, CheckedMul<int64_t>(band.Around, band.Along - 2));
  if (needed > mesh.Verts.Length()) throw BoundsError(needed - 1, 0, mesh.Verts.Length() - 1);

  TTubeBuild t{B, band, band.Around, band.Along - 1, {}, {}, {}};
  ComputeTubeRingFrame(t, 0, t.Controls[0]);
  ComputeTubeRingFrame(t, t.Last, t.Controls[3]);
  ComputeBezierHandles(t.Controls, B.Settings.TubeCurve);
  ComputeTubeRingProfile(t, 0, 0, t.Profiles[0]);
  ComputeTubeRingProfile(t, t.Last, 3, t.Profiles[3]);
  if (!band.EndA.IsNil() && band.EndA.Disk == band.EndB.Disk) {
    double ringRadius = 0;
    for (int32_t j = 0; j < t.N; ++j) ringRadius = std::max(ringRadius, VectorLength(t.Profiles[0][j]));
    RouteRoundOwnDisk(t.Controls, B.S.Disks[band.EndA.Disk], band.MergedFrom, ringRadius);
  }

  double w = 0, h = 0;
  CompensatedBandSize(B, band, w, h);
  const bool odd = band.Twist % 2 != 0;
  const Ext a = odd ? w / 2 : h / 2;
  const Ext b = odd ? h / 2 : w / 2;
  MakeEllipseProfile(t.Profiles[1], t.N, a, b);
  t.Profiles[2] = t.Profiles[1];

  SampleTubeFrames(t);
  AllocateTubeRings(t);
  PlaceTubeVertices(t);
  // A band that turns tighter than it is wide folds over itself: its lagging
  // handle grows until the turn is wide enough (by 1.25^12, some 15 times, at
  // most).
  for (int widening = 0; widening < 12 && TubeFolds(t); ++widening) {
    LengthenLaggingHandle(t.Controls, 1.25);
    SampleTubeFrames(t);
    PlaceTubeVertices(t);
  }
}

}  // namespace plicorama
