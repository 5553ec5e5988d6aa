/*
 * Advances the mesh by one time step. SmoothingStep computes the forces once, then moves the knot
 * vertices one after another and the interior vertices last. MoveKnotVertex carries velocity from
 * step to step and, when collision checking is on, gives up a move that would bring its two new
 * segments too near a link line. The workspace holds the forces and the knot positions these tests
 * read, so an accepted move must be written both there and to the mesh. MaxStepLength collects the
 * longest step for the run's convergence test.
 */
#include "mesh/smoothing_step.h"

#include <algorithm>
#include <cmath>

#include "mesh/smoothing_params.h"

namespace plicorama {

namespace {

struct TSegmentEnds {
  double X0, Y0, Z0, X1, Y1, Z1;
};

TSegmentEnds SegmentOf(const TVector& a, const TVector& b) { return {a.X, a.Y, a.Z, b.X, b.Y, b.Z}; }

TSegmentEnds SegmentOf(const TSmoothingWorkspace& W, int32_t a, int32_t b) {
  return {W.X[a], W.Y[a], W.Z[a], W.X[b], W.Y[b], W.Z[b]};
}

// Closest points of two segments, each clamped to its segment, the second's
// parameter derived from the first's so that the pair found is the true one
// also when a closest point is an end of one segment and inside the other.
// Nearly parallel segments (the sine of their angle below 1e-4) start from
// the first's start point, which the clamping then corrects.
double DistanceSquared(const TSegmentEnds& s1, const TSegmentEnds& s2) {
  const double ux = s1.X1 - s1.X0, uy = s1.Y1 - s1.Y0, uz = s1.Z1 - s1.Z0;  // first segment
  const double vx = s2.X1 - s2.X0, vy = s2.Y1 - s2.Y0, vz = s2.Z1 - s2.Z0;  // second segment
  const double wx = s1.X0 - s2.X0, wy = s1.Y0 - s2.Y0, wz = s1.Z0 - s2.Z0;
  const double a = ux * ux + uy * uy + uz * uz, b = ux * vx + uy * vy + uz * vz, c = vx * vx + vy * vy + vz * vz;
  const double d = wx * ux + wy * uy + wz * uz, e = wx * vx + wy * vy + wz * vz;
  const auto clamp01 = [](double x) { return std::clamp(x, 0.0, 1.0); };
  double s = 0, t = 0;
  if (a <= 0 && c <= 0) {
    // two points
  } else if (a <= 0) {
    t = clamp01(e / c);
  } else if (c <= 0) {
    s = clamp01(-d / a);
  } else {
    const double den = a * c - b * b;
    // den is a * c times the squared sine of the angle, so the bound 1e-8 does not depend on the
    // segments' lengths.
    s = den > 1e-8 * a * c ? clamp01((b * e - c * d) / den) : 0.0;
    // The best t for this s; if it falls outside 0..1 it is clamped and s is found again for that
    // end. For (0,0,0)-(1,0,0) and (2,1,0)-(2,3,0), s is clamped from 2 to 1 and t = -2/4 = -0.5
    // becomes 0; s stays 1 and the squared distance is 2.
    t = (b * s + e) / c;
    if (t < 0) {
      t = 0;
      s = clamp01(-d / a);
    } else if (t > 1) {
      t = 1;
      s = clamp01((b - d) / a);
    }
  }
  const double dx = wx + s * ux - t * vx, dy = wy + s * uy - t * vy, dz = wz + s * uz - t * vz;
  return dx * dx + dy * dy + dz * dz;
}

// True when the gap between two intervals exceeds dist; the ends may come in either order. For
// 0..1 and 3..2 the gap is 2 - 1 = 1, so they are apart for a dist of 0.5.
bool Apart(double x1, double x2, double y1, double y2, double dist) {
  const double lo1 = std::min(x1, x2), hi1 = std::max(x1, x2);
  const double lo2 = std::min(y1, y2), hi2 = std::max(y1, y2);
  return lo2 - hi1 > dist || lo1 - hi2 > dist;
}

// Segments are at least as far apart as their gap along one axis, so a single wide gap settles the
// matter without the costlier distance. A distance of exactly dist is no collision.
bool Collide(const TSegmentEnds& s1, const TSegmentEnds& s2, double dist, double distSq) {
  if (Apart(s1.X0, s1.X1, s2.X0, s2.X1, dist) || Apart(s1.Y0, s1.Y1, s2.Y0, s2.Y1, dist) ||
      Apart(s1.Z0, s1.Z1, s2.Z0, s2.Z1, dist))
    return false;
  return DistanceSquared(s1, s2) < distSq;
}

// A step is kept only when it, and the position it leads to, are finite in
// single precision.
bool FiniteVector(const TVector& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// Whether either new segment of the moving vertex, from Prev and from Next
// to Candidate, comes too close to a segment of a link line.
bool KnotCollides(const TSmoothingWorkspace& W, int32_t Line, int32_t Point, const TSegmentEnds& fromPrev,
                  const TSegmentEnds& fromNext) {
  const double dist = SmoothingParams.CollisionDist, distSq = SmoothingParams.CollisionDistSq;
  // One box round both moving segments, grown by the distance, rejects most
  // segments before the per-segment tests.
  const double loX = std::min({fromPrev.X0, fromNext.X0, fromPrev.X1}) - dist;
  // Both moving segments end at the candidate, so fromPrev's second end serves for fromNext too.
  const double hiX = std::max({fromPrev.X0, fromNext.X0, fromPrev.X1}) + dist;
  const double loY = std::min({fromPrev.Y0, fromNext.Y0, fromPrev.Y1}) - dist;
  const double hiY = std::max({fromPrev.Y0, fromNext.Y0, fromPrev.Y1}) + dist;
  const double loZ = std::min({fromPrev.Z0, fromNext.Z0, fromPrev.Z1}) - dist;
  const double hiZ = std::max({fromPrev.Z0, fromNext.Z0, fromPrev.Z1}) + dist;
  const float* x = W.X.data();
  const float* y = W.Y.data();
  const float* z = W.Z.data();
  for (int32_t m = 0; m < W.NLinks; ++m) {
    const int32_t start = W.LineStart[m], n = W.LineStart[m + 1] - start;
    const int32_t* points = W.LinePoints.data() + start;
    for (int32_t block = W.LineBlock[m]; block < W.LineBlock[m + 1]; ++block) {
      const TSmoothingWorkspace::TBox& box = W.Blocks[block];
      if (box.LoX > hiX || box.HiX < loX || box.LoY > hiY || box.HiY < loY || box.LoZ > hiZ || box.HiZ < loZ)
        continue;
      // Blocks are numbered through all lines; the offset from the line's first block gives the
      // segment index within the line. The last block may be partly filled.
      const int32_t first = (block - W.LineBlock[m]) * TSmoothingWorkspace::kBlockSegments;
      const int32_t last = std::min(n, first + TSmoothingWorkspace::kBlockSegments);
      for (int32_t k = first; k < last; ++k) {
        if (m == Line) {
          const int32_t apart = std::abs(k - Point);
          // Segments near the moving vertex along its own line touch or nearly touch it and would
          // block every move. The distance is counted round the closed line: for Point 0 of 100,
          // segments 0..4 and 96..99 are skipped. A line of nine points or fewer is thus not
          // tested against itself.
          if (apart <= 4 || n - apart <= 4) continue;
        }
        // Segment k runs from point k to the next one; the last segment closes the line.
        const int32_t a = points[k], b = points[k + 1 < n ? k + 1 : 0];
        if (std::min(x[a], x[b]) > hiX || std::max(x[a], x[b]) < loX || std::min(y[a], y[b]) > hiY ||
            std::max(y[a], y[b]) < loY || std::min(z[a], z[b]) > hiZ || std::max(z[a], z[b]) < loZ)
          continue;
        const TSegmentEnds segment = SegmentOf(W, a, b);
        if (Collide(fromPrev, segment, dist, distSq) || Collide(fromNext, segment, dist, distSq)) return true;
      }
    }
  }
  return false;
}

// Moves each interior vertex by its force times Dt squared, with no velocity kept and no collision
// test. A force of 4 at Dt 0.5 gives a step of 1, shortened to MaxStep if longer. A vertex whose
// step or new position is not finite stays where it is.
void MoveInteriorVertices(TMesh& mesh, TSmoothingWorkspace& W) {
  const double dt2 = SmoothingParams.Dt * SmoothingParams.Dt, maxStep = SmoothingParams.MaxStep;
  for (int32_t v = 0; v < W.NVerts; ++v) {
    if (W.Role[v] != TSmoothingRole::Interior) continue;
    TVertex& vertex = mesh.Verts[v];
    double sx = W.FX[v] * dt2, sy = W.FY[v] * dt2, sz = W.FZ[v] * dt2;
    const double s = std::sqrt(sx * sx + sy * sy + sz * sz);
    if (!std::isfinite(s)) continue;
    if (s > maxStep) {
      const double scale = maxStep / s;
      sx *= scale;
      sy *= scale;
      sz *= scale;
    }
    TVector step, moved;
    SetVector(step, sx, sy, sz);
    AddVector(vertex.Pos, step, moved);
    if (!FiniteVector(step) || !FiniteVector(moved)) continue;
    MaxStepLength = MaxReal(MaxStepLength, s);
    vertex.NewPos = step;
    vertex.Pos = moved;
  }
}

}  // namespace

double SegmentDistanceSquared(const TVector& P, const TVector& C, const TVector& A, const TVector& B) {
  return DistanceSquared(SegmentOf(P, C), SegmentOf(A, B));
}

bool IntervalsApart(double X1, double X2, double Y1, double Y2, double Dist) { return Apart(X1, X2, Y1, Y2, Dist); }

bool SegmentsCollide(const TVector& P, const TVector& C, const TVector& A, const TVector& B, double Dist) {
  return Collide(SegmentOf(P, C), SegmentOf(A, B), Dist, Dist * Dist);
}

void MoveKnotVertex(TSeiffert& S, TSmoothingWorkspace& W, int32_t Line, int32_t Point) {
  if (Line < 0 || Line >= W.NLinks) throw BoundsError(Line, 0, W.NLinks - 1);
  const int32_t start = W.LineStart[Line], n = W.LineStart[Line + 1] - start;
  if (Point < 0 || Point >= n) throw BoundsError(Point, 0, n - 1);
  const int32_t v = W.LinePoints[start + Point];
  // Adding n before the remainder keeps the index from going negative at Point 0.
  const int32_t prev = W.LinePoints[start + (Point + n - 1) % n];
  const int32_t next = W.LinePoints[start + (Point + 1) % n];
  TVertex& vertex = S.Mesh.Verts[v];
  const TSmoothingParams& p = SmoothingParams;

  // With velocity 1, Damping 0.2, force 2 and Dt 0.5 the new velocity is 0.2 + 1 = 1.2 and the
  // step 0.6.
  const double vx = vertex.Velocity.X * p.Damping + W.FX[v] * p.Dt;
  const double vy = vertex.Velocity.Y * p.Damping + W.FY[v] * p.Dt;
  const double vz = vertex.Velocity.Z * p.Damping + W.FZ[v] * p.Dt;
  double sx = vx * p.Dt, sy = vy * p.Dt, sz = vz * p.Dt;
  double s = std::sqrt(sx * sx + sy * sy + sz * sz);
  if (s > p.MaxStep) {
    const double scale = p.MaxStep / s;
    sx *= scale;
    sy *= scale;
    sz *= scale;
    s = p.MaxStep;
  }
  TVector velocity, step, candidate;
  SetVector(velocity, vx, vy, vz);
  SetVector(step, sx, sy, sz);
  AddVector(vertex.Pos, step, candidate);
  if (!FiniteVector(velocity) || !FiniteVector(step) || !FiniteVector(candidate)) {
    // Without this reset the old velocity and the bad force would be used again when the vertex is
    // next moved.
    ZeroVector(vertex.Velocity);
    ZeroVector(vertex.NewPos);
    W.FX[v] = W.FY[v] = W.FZ[v] = 0;
    return;
  }
  // The velocity is stored as computed, not cut down with the step when MaxStep applies.
  vertex.Velocity = velocity;
  // The step takes the place of the force: a vertex that a link line passes
  // again moves on from it.
  vertex.NewPos = step;
  W.FX[v] = step.X;
  W.FY[v] = step.Y;
  W.FZ[v] = step.Z;

  if (p.CheckCollision) {
    const TSegmentEnds fromPrev{W.X[prev], W.Y[prev], W.Z[prev], candidate.X, candidate.Y, candidate.Z};
    const TSegmentEnds fromNext{W.X[next], W.Y[next], W.Z[next], candidate.X, candidate.Y, candidate.Z};
    // On a collision the position stays but the new velocity is kept, and MaxStepLength does not
    // count the refused step.
    if (KnotCollides(W, Line, Point, fromPrev, fromNext)) return;
  }
  MaxStepLength = MaxReal(MaxStepLength, s);
  vertex.Pos = candidate;
  // Knot vertices moved later in this step are tested against the new position, not the one the
  // forces came from.
  W.X[v] = candidate.X;
  W.Y[v] = candidate.Y;
  W.Z[v] = candidate.Z;
  // KnotCollides skips a whole block on its box alone, so the boxes must cover the moved segments
  // before the next test.
  GrowSegmentBoxes(W, v);
}

void SmoothingStep(TSeiffert& S, TSmoothingWorkspace& W) {
  // The workspace's arrays are indexed by the mesh's vertices and link lines, so one that no
  // longer fits the surface is prepared anew before use.
  if (!W.Fits(S)) W.Prepare(S);
  TMesh& mesh = S.Mesh;
  MaxStepLength = 0;
  // A vertex that does not move in this step must not show the step of an earlier one.
  for (int32_t v = 0; v < mesh.NVerts; ++v) ZeroVector(mesh.Verts[v].NewPos);
  AccumulateSmoothingForces(S, W);
  for (int32_t l = 0; l < W.NLinks; ++l) {
    const int32_t n = W.LineStart[l + 1] - W.LineStart[l];
    for (int32_t j = 0; j < n; ++j) MoveKnotVertex(S, W, l, j);
  }
  MoveInteriorVertices(mesh, W);
}

}  // namespace plicorama
