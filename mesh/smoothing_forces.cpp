#include "mesh/smoothing_forces.h"

#include <cmath>

#include "mesh/smoothing_params.h"
#include "platform/random.h"

// The repulsion kernel is also compiled for AVX2 where the compiler can
// choose at run time; both versions compute the same lanes in the same order.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define PLICORAMA_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define PLICORAMA_VECTOR_CLONES
#endif

namespace plicorama {

namespace {

// x^N for a small N known when compiled.
template <int N>
inline double Power(double x) {
  if constexpr (N == 0) {
    return 1;
  } else if constexpr (N % 2 == 1) {
    return x * Power<N - 1>(x);
  } else {
    const double h = Power<N / 2>(x);
    return h * h;
  }
}

// x^e; a whole e of at most 16 by multiplication.
double PowerOf(double x, double e) {
  if (e == std::floor(e) && std::abs(e) <= 16) {
    double p = 1;
    for (int i = 0; i < std::abs(static_cast<int>(e)); ++i) p *= x;
    return e < 0 ? 1 / p : p;
  }
  return std::pow(x, e);
}

// The squared distance up to which a pair exerts no force: the cutoff's, and
// never less than 0, so that coincident vertices add nothing.
double SquaredCutoff(double Cutoff) { return Cutoff > 0 ? Cutoff * Cutoff : 0.0; }

void Add(TSmoothingWorkspace& W, int32_t v, double s, double dx, double dy, double dz) {
  W.FX[v] += s * dx;
  W.FY[v] += s * dy;
  W.FZ[v] += s * dz;
}

// Attraction along every edge: the ends pull towards each other with
// strength A (l / L)^(beta + 1); an interior edge does not pull on the knot.
// A zero-length edge has no direction and adds nothing.
void AddAttraction(TSmoothingWorkspace& W) {
  const double L = SmoothingParams.RefLength;
  for (size_t e = 0; e + 1 < W.EdgeEnds.size(); e += 2) {
    const int32_t a = W.EdgeEnds[e], b = W.EdgeEnds[e + 1];
    const bool knotA = W.Role[a] == TSmoothingRole::Knot, knotB = W.Role[b] == TSmoothingRole::Knot;
    const TEdgeKindParams& k = EdgeKindParams[knotA && knotB ? kKnotPair : kInteriorPair];
    const double dx = double{W.X[a]} - W.X[b], dy = double{W.Y[a]} - W.Y[b], dz = double{W.Z[a]} - W.Z[b];
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(l > 0)) continue;
    const double s = k.Attraction * PowerOf(l / L, k.Beta + 1) / l;
    const bool interior = !(knotA && knotB);
    if (!(interior && knotA)) Add(W, a, -s, dx, dy, dz);
    if (!(interior && knotB)) Add(W, b, s, dx, dy, dz);
  }
}

// Weight of one repelling pair at squared distance r2 (> 0), by which the
// pass's common factor and the difference vector are multiplied.
template <int Exponent>
struct TWholeWeight {  // 1 / r^Exponent
  double operator()(double r2) const { return Power<Exponent>(1 / std::sqrt(r2)); }
};
struct TAnyWeight {  // (r / L)^-Offset / r
  double L, Offset;
  double operator()(double r2) const {
    const double r = std::sqrt(r2);
    return std::pow(r / L, -Offset) / r;
  }
};

// The sum over knot vertices Begin..End-1 of the weighted differences
// (V - knot), pairs not farther apart than the cutoff left out. Four lanes
// summed in a fixed order and no branch, so that the compiler can keep the
// lanes in vector registers without changing a result.
template <class Weight>
inline void SumRepulsion(const TSmoothingWorkspace& W, int32_t Begin, int32_t End, double vx, double vy, double vz,
                         double Cut2, const Weight& weight, double& sx, double& sy, double& sz) {
  const double* kx = W.KnotX.data();
  const double* ky = W.KnotY.data();
  const double* kz = W.KnotZ.data();
  constexpr int kLanes = 4;
  double ax[kLanes] = {}, ay[kLanes] = {}, az[kLanes] = {};
  int32_t k = Begin;
  for (; k + kLanes <= End; k += kLanes) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const double dx = vx - kx[k + lane], dy = vy - ky[k + lane], dz = vz - kz[k + lane];
      const double r2 = dx * dx + dy * dy + dz * dz;
      const bool repels = r2 > Cut2;
      const double w = weight(repels ? r2 : 1.0);
      const double kept = repels ? w : 0.0;
      ax[lane] += kept * dx;
      ay[lane] += kept * dy;
      az[lane] += kept * dz;
    }
  }
  for (int lane = 0; k < End; ++k, ++lane) {
    const double dx = vx - kx[k], dy = vy - ky[k], dz = vz - kz[k];
    const double r2 = dx * dx + dy * dy + dz * dz;
    if (!(r2 > Cut2)) continue;
    const double w = weight(r2);
    ax[lane] += w * dx;
    ay[lane] += w * dy;
    az[lane] += w * dz;
  }
  sx += (ax[0] + ax[1]) + (ax[2] + ax[3]);
  sy += (ay[0] + ay[1]) + (ay[2] + ay[3]);
  sz += (az[0] + az[1]) + (az[2] + az[3]);
}

// The repulsion on vertices Begin..End-1. A knot vertex is pushed by every
// other knot vertex, an interior vertex by the knot vertices of lower index;
// each sum is formed by one thread, so the split over threads is free. Cut2
// is never negative, so coincident vertices are left out.
template <class Weight>
PLICORAMA_VECTOR_CLONES void RepelRange(TSmoothingWorkspace& W, int32_t Begin, int32_t End,
                                        const Weight& knotWeight, const Weight& interiorWeight, double knotFactor,
                                        double interiorFactor) {
  const double knotCut2 = SquaredCutoff(EdgeKindParams[kKnotPair].Cutoff);
  const double interiorCut2 = SquaredCutoff(EdgeKindParams[kInteriorPair].Cutoff);
  const int32_t nKnots = static_cast<int32_t>(W.Knots.size());
  for (int32_t v = Begin; v < End; ++v) {
    const TSmoothingRole role = W.Role[v];
    if (role == TSmoothingRole::Fixed) continue;
    const double vx = W.X[v], vy = W.Y[v], vz = W.Z[v];
    const int32_t below = W.KnotsBelow[v];
    double sx = 0, sy = 0, sz = 0, factor;
    if (role == TSmoothingRole::Knot) {
      SumRepulsion(W, 0, below, vx, vy, vz, knotCut2, knotWeight, sx, sy, sz);
      SumRepulsion(W, below + 1, nKnots, vx, vy, vz, knotCut2, knotWeight, sx, sy, sz);
      factor = knotFactor;
    } else {
      SumRepulsion(W, 0, below, vx, vy, vz, interiorCut2, interiorWeight, sx, sy, sz);
      factor = interiorFactor;
    }
    // A factor that overflowed must not turn a vertex that nothing pushes
    // into one with an undefined force.
    if (sx != 0 || sy != 0 || sz != 0) Add(W, v, factor, sx, sy, sz);
  }
}

template <class Weight>
void RepelAll(TSmoothingWorkspace& W, const Weight& knotWeight, const Weight& interiorWeight, double knotFactor,
              double interiorFactor) {
  // Chunks small enough to spread the uneven work (an interior vertex of
  // higher index meets more knot vertices) over the threads.
  constexpr int64_t kChunk = 64;
  W.Pool.ParallelFor(W.NVerts, kChunk, [&](int64_t begin, int64_t end) {
    RepelRange(W, static_cast<int32_t>(begin), static_cast<int32_t>(end), knotWeight, interiorWeight, knotFactor,
               interiorFactor);
  });
}

template <int Offset>
void RepelWhole(TSmoothingWorkspace& W) {
  const double L = SmoothingParams.RefLength;
  const double lp = Power<Offset>(L);
  RepelAll(W, TWholeWeight<Offset + 1>{}, TWholeWeight<Offset + 1>{}, EdgeKindParams[kKnotPair].Repulsion * lp,
           EdgeKindParams[kInteriorPair].Repulsion * lp);
}

// Repulsion: every knot vertex pushes every vertex of higher index away with
// strength K (r / L)^-(alpha + 2); a pair of knot vertices pushes both ways,
// a knot vertex and an interior one only the interior one.
void AddRepulsion(TSmoothingWorkspace& W) {
  const TEdgeKindParams& knot = EdgeKindParams[kKnotPair];
  const TEdgeKindParams& interior = EdgeKindParams[kInteriorPair];
  const double offset = knot.Alpha + 2;
  if (knot.Alpha == interior.Alpha && offset == std::floor(offset) && offset >= 2 && offset <= 8) {
    switch (static_cast<int>(offset)) {
      case 2: return RepelWhole<2>(W);
      case 3: return RepelWhole<3>(W);
      case 4: return RepelWhole<4>(W);
      case 5: return RepelWhole<5>(W);
      case 6: return RepelWhole<6>(W);
      case 7: return RepelWhole<7>(W);
      case 8: return RepelWhole<8>(W);
      default: break;
    }
  }
  const double L = SmoothingParams.RefLength;
  RepelAll(W, TAnyWeight{L, knot.Alpha + 2}, TAnyWeight{L, interior.Alpha + 2}, knot.Repulsion,
           interior.Repulsion);
}

// Pressure along every edge, from both ends: the other end, unless it is a
// knot vertex, is pulled towards the tangent plane of this one.
void AddPressure(const TMesh& mesh, TSmoothingWorkspace& W) {
  const double pressure = SmoothingParams.Pressure;
  const auto pull = [&](int32_t p, int32_t q) {
    if (W.Role[q] == TSmoothingRole::Knot) return;
    const TVector& n = mesh.Verts[p].Normal;
    const double h = (double{W.X[q]} - W.X[p]) * n.X + (double{W.Y[q]} - W.Y[p]) * n.Y +
                     (double{W.Z[q]} - W.Z[p]) * n.Z;
    Add(W, q, -pressure * h, n.X, n.Y, n.Z);
  };
  for (size_t e = 0; e + 1 < W.EdgeEnds.size(); e += 2) {
    pull(W.EdgeEnds[e], W.EdgeEnds[e + 1]);
    pull(W.EdgeEnds[e + 1], W.EdgeEnds[e]);
  }
}

struct TPoint {
  double X, Y, Z;
};
TPoint Sub(TPoint a, TPoint b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
TPoint Cross(TPoint a, TPoint b) { return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X}; }
double Dot(TPoint a, TPoint b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }

// The position of a vertex named by a quad, checked against the vertices.
TPoint PointOf(const TSmoothingWorkspace& W, int32_t v) {
  if (v < 0 || v >= W.NVerts) throw BoundsError(v, 0, W.NVerts - 1);
  return {W.X[v], W.Y[v], W.Z[v]};
}

// The quad's corner off the edge from A to B, of the two given.
int32_t WingOf(const TFace& face, int first, int second, int32_t a, int32_t b) {
  const int32_t c = face.V[first];
  return c == a || c == b ? face.V[second] : c;
}

}  // namespace

void AccumulateSmoothingForces(const TSeiffert& S, TSmoothingWorkspace& W) {
  const TMesh& mesh = S.Mesh;
  LoadPositions(mesh, W);
  if (SmoothingParams.NoiseOn) AddVertexNoise(W);
  AddAttraction(W);
  if (EdgeKindParams[kKnotPair].Repulsion > 0) AddRepulsion(W);
  if (SmoothingParams.BendForce > 1e-6) {
    for (int32_t e = 0; e < mesh.NEdges; ++e) BendAcrossEdge(mesh, W, e);
    for (int32_t f = 0; f < mesh.NFaces; ++f) BendAcrossQuad(mesh, W, f);
  }
  if (SmoothingParams.Pressure > 0) AddPressure(mesh, W);
  if (SmoothingParams.PlaneForceOn) AddPlaneForce(W);
  if (SmoothingParams.SphereForceOn) AddSphereForce(W);
}

void AddVertexNoise(TSmoothingWorkspace& W) {
  const double scale = SmoothingParams.Noise * SmoothingParams.AvgEdge / SmoothingParams.Dt;
  const auto component = [] { return 2.0 * Random(10000) / 10000 - 1; };
  for (const int32_t v : W.Knots) {
    double x, y, z;
    do {
      x = component();
      y = component();
      z = component();
    } while (!(x * x + y * y + z * z < 1));
    W.FX[v] = x * scale;
    W.FY[v] = y * scale;
    W.FZ[v] = z * scale;
  }
}

void AddPlaneForce(TSmoothingWorkspace& W) {
  const TVector& n = SmoothingParams.PlaneNormal;
  const TVector& c = SmoothingParams.ForceCenter;
  for (const int32_t v : W.Knots) {
    const double h = (double{W.X[v]} - c.X) * n.X + (double{W.Y[v]} - c.Y) * n.Y + (double{W.Z[v]} - c.Z) * n.Z;
    Add(W, v, -SmoothingParams.PlaneForce * h, n.X, n.Y, n.Z);
  }
}

void AddSphereForce(TSmoothingWorkspace& W) {
  const TVector& c = SmoothingParams.ForceCenter;
  for (int32_t v = 0; v < W.NVerts; ++v) {
    const double dx = double{W.X[v]} - c.X, dy = double{W.Y[v]} - c.Y, dz = double{W.Z[v]} - c.Z;
    const double r = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (!(r > 0)) continue;
    Add(W, v, -SmoothingParams.SphereForce * (r - SmoothingParams.SphereRadius) / r, dx, dy, dz);
  }
}

void AddBendingForce(TSmoothingWorkspace& W, int32_t X1, int32_t X2, int32_t X3, int32_t X4) {
  const TPoint x1 = PointOf(W, X1), x2 = PointOf(W, X2), x3 = PointOf(W, X3), x4 = PointOf(W, X4);
  const TPoint n1 = Cross(Sub(x1, x3), Sub(x1, x4));
  const TPoint n2 = Cross(Sub(x2, x4), Sub(x2, x3));
  const TPoint e = Sub(x4, x3);
  const double le = std::sqrt(Dot(e, e)), q1 = Dot(n1, n1), q2 = Dot(n2, n2);
  if (le < 1e-10 || q1 < 1e-10 || q2 < 1e-10) return;
  const double l1 = std::sqrt(q1), l2 = std::sqrt(q2);
  // Each vertex's share is a multiple of the two triangles' normals.
  const double a1 = le / q1, b2 = le / q2;
  const double c1 = Dot(Sub(x1, x4), e) / le / q1, c2 = Dot(Sub(x2, x4), e) / le / q2;
  const double d1 = -Dot(Sub(x1, x3), e) / le / q1, d2 = -Dot(Sub(x2, x3), e) / le / q2;
  const TPoint m1{n1.X / l1, n1.Y / l1, n1.Z / l1}, m2{n2.X / l2, n2.Y / l2, n2.Z / l2};
  double s = std::sqrt(std::abs(1 - Dot(m1, m2)) / 2);
  if (Dot(Cross(m1, m2), e) < 0) s = -s;
  const double f = SmoothingParams.BendForce * (le * le) / (l1 + l2) * s;
  const auto push = [&](int32_t v, double onN1, double onN2) {
    if (!SmoothingParams.BendOnKnot && W.Role[v] == TSmoothingRole::Knot) return;
    W.FX[v] += f * (onN1 * n1.X + onN2 * n2.X);
    W.FY[v] += f * (onN1 * n1.Y + onN2 * n2.Y);
    W.FZ[v] += f * (onN1 * n1.Z + onN2 * n2.Z);
  };
  push(X1, a1, 0);
  push(X2, 0, b2);
  push(X3, c1, c2);
  push(X4, d1, d2);
}

void BendAcrossEdge(const TMesh& Mesh, TSmoothingWorkspace& W, int32_t Edge) {
  const TEdge& e = Mesh.Edges[Edge];
  if (e.FaceA == kNone || e.FaceB == kNone || e.V0 == kNone || e.V1 == kNone) return;
  const TFace& fa = Mesh.Faces[e.FaceA];
  const TFace& fb = Mesh.Faces[e.FaceB];
  AddBendingForce(W, WingOf(fa, 1, 3, e.V0, e.V1), WingOf(fb, 1, 3, e.V0, e.V1), e.V0, e.V1);
  AddBendingForce(W, WingOf(fa, 0, 2, e.V0, e.V1), WingOf(fb, 0, 2, e.V0, e.V1), e.V0, e.V1);
}

void BendAcrossQuad(const TMesh& Mesh, TSmoothingWorkspace& W, int32_t Quad) {
  const TFace& f = Mesh.Faces[Quad];
  AddBendingForce(W, f.V[0], f.V[2], f.V[1], f.V[3]);
  AddBendingForce(W, f.V[1], f.V[3], f.V[0], f.V[2]);
}

}  // namespace plicorama
