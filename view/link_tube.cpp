/*
 * Builds a tube round a closed loop of mesh points by carrying one ring of K points along it. The
 * path comes first, then the start ring, then the sweep, each step reading what the one before
 * left in the shared TLinkTubeSweep. Strips refer to those working arrays rather than holding
 * copies, so a sink must use or copy the points before it returns: the next step overwrites them.
 */
#include "view/link_tube.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {
using Ext = long double;

// The % of C++ keeps the sign of the dividend, hence the second one: Wrap(-1, 5) is (-1 + 5) % 5 =
// 4. Needs n > 0.
int32_t Wrap(int64_t i, int32_t n) { return static_cast<int32_t>(((i % n) + n) % n); }
}  // namespace

int32_t LinkTubeSides(const TParams& Settings, int32_t RefineCount, bool RaceActive) {
  // Resolution 10, CCLevels 2 and RefineCount 1 give 24 + 8 + 8 = 40 sides, or 80 during a ride.
  int32_t k = CheckedAdd(CheckedMul(int32_t{2}, CheckedAdd(Settings.Resolution, Settings.CCLevels)), int32_t{8});
  k = CheckedAdd(k, CheckedMul(int32_t{8}, RefineCount));
  if (RaceActive) k = CheckedMul(k, int32_t{2});
  if (k < 3) throw RangeError("A link tube needs at least 3 sides, not " + std::to_string(k));
  return k;
}

void ComputeLinkTubePath(TLinkTubeSweep& T, const TMesh& Mesh, const TLinkLine& Line, double LinkOffset) {
  const int32_t n = Line.NPoints > 0 ? Line.NPoints : 0;
  T.N = n;
  T.P.SetLength(n);
  T.D.SetLength(n);
  T.B.SetLength(n);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t index = Line.Points[i];
    if (index < 0 || index >= Mesh.NVerts) throw BoundsError(index, 0, Mesh.NVerts - 1);
    const TVertex& v = Mesh.Verts[index];
    TVector shift;
    ScaleVector(v.Normal, shift, LinkOffset);
    SubVector(v.Pos, shift, T.P[i]);
  }
  for (int32_t i = 0; i < n; ++i) {
    // The wrap closes the loop: the last direction runs from P[n - 1] back to P[0].
    SubVector(T.P[Wrap(i + 1, n)], T.P[i], T.D[i]);
    NormalizeVector(T.D[i]);
  }
  for (int32_t i = 0; i < n; ++i) {
    // The sum of two unit vectors halves the angle between them, so D[i] . B[i] is the cosine of
    // half the turn: about 0.707 for a turn of 90 degrees.
    AddVector(T.D[i], T.D[Wrap(i + 1, n)], T.B[i]);
    NormalizeVector(T.B[i]);
  }
}

void StartLinkTubeRing(TLinkTubeSweep& T, int32_t K, double Radius) {
  T.K = K;
  T.StartPoints.SetLength(K);
  T.StartNormals.SetLength(K);
  TVector c;
  AddVector(T.P[0], T.P[1], c);
  ScaleVector(c, c, 0.5);

  // U square to the first segment, from a fixed helper direction; a segment
  // (nearly) parallel to it would give a ring of radius 0, so it takes a
  // second helper then.
  TVector helper, u, v;
  SetVector(helper, 1, 2, 3);
  CrossProduct(T.D[0], helper, u);
  // For a unit direction this asks whether the angle to the helper is under about 0.06 degrees.
  // The negated form also sends a NaN length to the second helper.
  if (!(VectorLength(u) >= 1e-3 * VectorLength(helper))) {
    SetVector(helper, 1, 0, 0);
    CrossProduct(T.D[0], helper, u);
  }
  NormalizeVector(u);
  CrossProduct(T.D[0], u, v);

  for (int32_t k = 0; k < K; ++k) {
    const Ext a = 2 * std::numbers::pi_v<Ext> * k / K;
    TVector cv, su, normal;
    ScaleVector(v, cv, static_cast<double>(std::cos(a)));
    ScaleVector(u, su, static_cast<double>(std::sin(a)));
    // The ring runs from v towards u. SweepLinkTubeRing takes its chords in the matching sense;
    // reversing only one of them would turn the later normals inward.
    AddVector(cv, su, normal);
    T.StartNormals[k] = normal;
    ScaleVector(normal, T.StartPoints[k], Radius);
    AddVector(c, T.StartPoints[k], T.StartPoints[k]);
  }
  T.CurPoints = T.StartPoints;
  T.CurNormals = T.StartNormals;
}

void SweepLinkTubeRing(TLinkTubeSweep& T, const TVector& Dir, const TVector& Q, const TVector& Nrm,
                       const TTubeStripSink& Sink) {
  const int32_t K = T.K;
  T.NextPoints.SetLength(K);
  T.NextNormals.SetLength(K);
  const double across = DotProduct(Dir, Nrm);
  for (int32_t k = 0; k < K; ++k) {
    TVector toPlane, step;
    SubVector(Q, T.CurPoints[k], toPlane);
    // Solves (point + s Dir - Q) . Nrm = 0 for s. With Dir and Nrm both (1, 0, 0), a point at x =
    // 2 and Q at x = 5, s is 3 / 1 = 3.
    const double s = across != 0 ? DotProduct(toPlane, Nrm) / across : 0;
    ScaleVector(Dir, step, s);
    AddVector(T.CurPoints[k], step, T.NextPoints[k]);
  }
  // A second loop, because each normal needs both neighbours of its point on the finished next
  // ring.
  for (int32_t k = 0; k < K; ++k) {
    TVector chord;
    SubVector(T.NextPoints[Wrap(k - 1, K)], T.NextPoints[Wrap(k + 1, K)], chord);
    CrossProduct(chord, Dir, T.NextNormals[k]);
    NormalizeVector(T.NextNormals[k]);
  }
  Sink(TTubeStrip{T.CurPoints, T.CurNormals, T.NextPoints, T.NextNormals, 0, false});
  // Must follow the Sink call, whose strip refers to both rings. Swapping also reuses the old
  // ring's storage for the next step.
  std::swap(T.CurPoints, T.NextPoints);
  std::swap(T.CurNormals, T.NextNormals);
}

void SweepLinkTube(TLinkTubeSweep& T, const TTubeStripSink& Sink) {
  const int32_t n = T.N;
  for (int32_t i = 1; i <= n; ++i) {
    const int32_t j = i - 1, out = Wrap(i, n);
    const TVector& joint = T.P[out];
    // A turn of 160 degrees gives cos 80 = 0.174, below the limit. A single halving plane there
    // would lie almost along the segment and stretch the ring far out.
    if (std::fabs(DotProduct(T.D[j], T.B[j])) < kHairpinDot) {
      // Square to the incoming segment, then square to the outgoing one.
      SweepLinkTubeRing(T, T.D[j], joint, T.D[j], Sink);
      SweepLinkTubeRing(T, T.D[out], joint, T.D[out], Sink);
    } else {
      SweepLinkTubeRing(T, T.D[j], joint, T.B[j], Sink);
    }
  }

  // The start ring turned so that its point nearest to point 0 of the last
  // ring comes first; the first of equal distances wins.
  int32_t offset = 0;
  // Distances are squared, so a start point counts only when nearer than about 316 units; if none
  // is, the offset stays 0.
  double best = 100000.0;
  for (int32_t k = 0; k < T.K; ++k) {
    TVector d;
    SubVector(T.StartPoints[k], T.CurPoints[0], d);
    const double dist = DotProduct(d, d);
    if (dist < best) {
      best = dist;
      offset = k;
    }
  }
  Sink(TTubeStrip{T.CurPoints, T.CurNormals, T.StartPoints, T.StartNormals, offset, true});
}

void SweepLinkLine(const TMesh& Mesh, const TLinkLine& Line, const TParams& Settings, int32_t K,
                   const TTubeStripSink& Sink) {
  TLinkTubeSweep t;
  ComputeLinkTubePath(t, Mesh, Line, Settings.LinkOffset);
  // Tested before the start ring, which reads P[1].
  if (t.N < 2) return;
  StartLinkTubeRing(t, K, Settings.LinkRadius);
  SweepLinkTube(t, Sink);
}

}  // namespace plicorama
