// One smoothing step written plainly from the force formulas, on the mesh
// records themselves, in one thread: the yardstick that the tests hold the
// real step against and that the benchmark times it by.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "layout/surface.h"
#include "mesh/smoothing_params.h"
#include "mesh/smoothing_step.h"

namespace plicorama::testing {

// Adds up one force per vertex over the whole mesh before anything moves, so attraction,
// repulsion, bending, pressure and the plane and sphere forces are all taken from the positions at
// the start of the step. Knot vertices then move along their link lines with velocity and an
// optional collision test, and interior vertices follow with a plain displacement. Parameters are
// read from globals, and MaxStepLength is left at the longest move carried out.
struct TPlainForce {
  double X = 0, Y = 0, Z = 0;
};

inline void PlainAdd(TPlainForce& f, double s, const TVector& d) {
  f.X += s * d.X;
  f.Y += s * d.Y;
  f.Z += s * d.Z;
}

// Bends the triangles i1-i3-i4 and i2-i4-i3 about their shared edge i3-i4. The weights along each
// normal add up to zero over the four vertices, so the fold as a whole is not dragged along,
// unless BendOnKnot is off and a knot vertex drops its share.
inline void PlainBend(const TMesh& m, std::vector<TPlainForce>& F, int32_t i1, int32_t i2, int32_t i3, int32_t i4) {
  const TVector &x1 = m.Verts[i1].Pos, &x2 = m.Verts[i2].Pos, &x3 = m.Verts[i3].Pos, &x4 = m.Verts[i4].Pos;
  TVector a, b, n1, n2, e;
  SubVector(x1, x3, a);
  SubVector(x1, x4, b);
  CrossProduct(a, b, n1);
  SubVector(x2, x4, a);
  SubVector(x2, x3, b);
  CrossProduct(a, b, n2);
  SubVector(x4, x3, e);
  const double le = VectorLength(e), q1 = DotProduct(n1, n1), q2 = DotProduct(n2, n2);
  if (le < 1e-10 || q1 < 1e-10 || q2 < 1e-10) return;
  TVector d13, d14, d23, d24;
  SubVector(x1, x3, d13);
  SubVector(x1, x4, d14);
  SubVector(x2, x3, d23);
  SubVector(x2, x4, d24);
  TVector m1 = n1, m2 = n2, c;
  NormalizeVector(m1);
  NormalizeVector(m2);
  // Sine of half the angle between the normals: 0 when flat, about 0.71 at a right angle. The abs
  // keeps a dot product rounded above 1 from giving a NaN; the sign, set below, tells which way
  // the fold goes.
  double s = std::sqrt(std::abs(1 - DotProduct(m1, m2)) / 2);
  CrossProduct(m1, m2, c);
  if (DotProduct(c, e) < 0) s = -s;
  const double f = SmoothingParams.BendForce * le * le / (std::sqrt(q1) + std::sqrt(q2)) * s;
  const auto push = [&](int32_t v, double on1, double on2) {
    if (!SmoothingParams.BendOnKnot && m.Verts[v].KnotLabel == -1) return;
    PlainAdd(F[v], f * on1, n1);
    PlainAdd(F[v], f * on2, n2);
  };
  push(i1, le / q1, 0);
  push(i2, 0, le / q2);
  push(i3, DotProduct(d14, e) / le / q1, DotProduct(d24, e) / le / q2);
  push(i4, -DotProduct(d13, e) / le / q1, -DotProduct(d23, e) / le / q2);
}

// Of two opposite corners of a quad, gives the one off the edge. For an edge on corners 0 and 1,
// the pair (1, 3) gives corner 3 and (0, 2) gives corner 2.
inline int32_t PlainWing(const TFace& f, int first, int second, const TEdge& e) {
  return f.V[first] == e.V0 || f.V[first] == e.V1 ? f.V[second] : f.V[first];
}

// One step on S's mesh with the current SmoothingParams and EdgeKindParams.
inline void PlainSmoothingStep(TSeiffert& S) {
  TMesh& m = S.Mesh;
  const TSmoothingParams& p = SmoothingParams;
  const double L = p.RefLength;
  const auto knot = [&](int32_t v) { return m.Verts[v].KnotLabel == -1; };
  std::vector<TPlainForce> F(m.NVerts);
  MaxStepLength = 0;

  for (int32_t e = 0; e < m.NEdges; ++e) {  // attraction
    const int32_t a = m.Edges[e].V0, b = m.Edges[e].V1;
    const TEdgeKindParams& k = EdgeKindParams[knot(a) && knot(b) ? 1 : 2];
    TVector d;
    SubVector(m.Verts[a].Pos, m.Verts[b].Pos, d);
    const double l = VectorLength(d);
    if (l == 0) continue;
    // The division by l cancels the length of d: with Beta 1, an edge of length 2L pulls with 4
    // times Attraction.
    const double s = k.Attraction * std::pow(l / L, k.Beta + 1) / l;
    const bool interior = !(knot(a) && knot(b));
    // On a mixed edge only the interior end is pulled, so attraction to the surface does not drag
    // the knot.
    if (!(interior && knot(a))) PlainAdd(F[a], -s, d);
    if (!(interior && knot(b))) PlainAdd(F[b], s, d);
  }
  if (EdgeKindParams[1].Repulsion > 0) {
    for (int32_t i = 0; i < m.NVerts; ++i) {
      if (!knot(i)) continue;
      for (int32_t j = i + 1; j < m.NVerts; ++j) {
        if (m.Verts[j].KnotLabel == -2) continue;
        const TEdgeKindParams& k = EdgeKindParams[knot(j) ? 1 : 2];
        TVector d;
        SubVector(m.Verts[i].Pos, m.Verts[j].Pos, d);
        const double r = VectorLength(d);
        if (!(r > k.Cutoff) || r == 0) continue;
        const double s = k.Repulsion * std::pow(r / L, -(k.Alpha + 2)) / r;
        // An interior vertex is pushed away without pushing back on the knot.
        if (knot(j)) PlainAdd(F[i], s, d);
        PlainAdd(F[j], -s, d);
      }
    }
  }
  if (p.BendForce > 1e-6) {
    for (int32_t e = 0; e < m.NEdges; ++e) {
      const TEdge& edge = m.Edges[e];
      // Every edge needs two faces here, as on a closed mesh.
      const TFace &fa = m.Faces[edge.FaceA], &fb = m.Faces[edge.FaceB];
      PlainBend(m, F, PlainWing(fa, 1, 3, edge), PlainWing(fb, 1, 3, edge), edge.V0, edge.V1);
      PlainBend(m, F, PlainWing(fa, 0, 2, edge), PlainWing(fb, 0, 2, edge), edge.V0, edge.V1);
    }
    for (int32_t f = 0; f < m.NFaces; ++f) {
      const TFace& q = m.Faces[f];
      PlainBend(m, F, q.V[0], q.V[2], q.V[1], q.V[3]);
      PlainBend(m, F, q.V[1], q.V[3], q.V[0], q.V[2]);
    }
  }
  if (p.Pressure > 0) {
    for (int32_t e = 0; e < m.NEdges; ++e) {
      for (const auto& [pp, q] : {std::pair{m.Edges[e].V0, m.Edges[e].V1}, std::pair{m.Edges[e].V1, m.Edges[e].V0}}) {
        if (knot(q)) continue;
        TVector d;
        SubVector(m.Verts[q].Pos, m.Verts[pp].Pos, d);
        // Drives q along pp's normal toward the plane through pp, in proportion to its height
        // above or below it.
        PlainAdd(F[q], -p.Pressure * DotProduct(d, m.Verts[pp].Normal), m.Verts[pp].Normal);
      }
    }
  }
  for (int32_t v = 0; v < m.NVerts; ++v) {
    TVector d;
    if (p.PlaneForceOn && knot(v)) {
      SubVector(m.Verts[v].Pos, p.ForceCenter, d);
      PlainAdd(F[v], -p.PlaneForce * DotProduct(d, p.PlaneNormal), p.PlaneNormal);
    }
    if (p.SphereForceOn) {
      SubVector(m.Verts[v].Pos, p.ForceCenter, d);
      const double r = VectorLength(d);
      if (r > 0) PlainAdd(F[v], -p.SphereForce * (r - p.SphereRadius) / r, d);
    }
  }

  for (int32_t v = 0; v < m.NVerts; ++v) ZeroVector(m.Verts[v].NewPos);
  for (int32_t l = 0; l < S.NLinks; ++l) {  // knot vertices, one after another
    const TLinkLine& line = S.Links[l];
    const int32_t n = line.NPoints;
    for (int32_t j = 0; j < n; ++j) {
      TVertex& v = m.Verts[line.Points[j]];
      TPlainForce& f = F[line.Points[j]];
      const double vx = v.Velocity.X * p.Damping + f.X * p.Dt, vy = v.Velocity.Y * p.Damping + f.Y * p.Dt,
                   vz = v.Velocity.Z * p.Damping + f.Z * p.Dt;
      TVector velocity, step, candidate;
      SetVector(velocity, vx, vy, vz);
      double sx = vx * p.Dt, sy = vy * p.Dt, sz = vz * p.Dt, s = std::sqrt(sx * sx + sy * sy + sz * sz);
      if (s > p.MaxStep) {
        sx *= p.MaxStep / s;
        sy *= p.MaxStep / s;
        sz *= p.MaxStep / s;
        s = p.MaxStep;
      }
      SetVector(step, sx, sy, sz);
      AddVector(v.Pos, step, candidate);
      // The velocity keeps its full length though the step may have been cut to MaxStep, and it
      // stays stored even when the move is blocked.
      v.Velocity = velocity;
      v.NewPos = step;
      f = {step.X, step.Y, step.Z};
      bool blocked = false;
      const TVector& prev = m.Verts[line.Points[(j + n - 1) % n]].Pos;
      const TVector& next = m.Verts[line.Points[(j + 1) % n]].Pos;
      for (int32_t o = 0; p.CheckCollision && o < S.NLinks && !blocked; ++o) {
        const TLinkLine& other = S.Links[o];
        for (int32_t k = 0; k < other.NPoints && !blocked; ++k) {
          const int32_t apart = std::abs(k - j);
          // Skips segments starting up to 4 places away around the ring, near the moving ones.
          // With n 20, j 1 and k 18, apart is 17 but n - apart is 3. A line of nine points or
          // fewer is thus not tested against itself.
          if (o == l && (apart <= 4 || n - apart <= 4)) continue;
          const TVector& a = m.Verts[other.Points[k]].Pos;
          const TVector& b = m.Verts[other.Points[(k + 1) % other.NPoints]].Pos;
          blocked = SegmentsCollide(prev, candidate, a, b, p.CollisionDist) ||
                    SegmentsCollide(next, candidate, a, b, p.CollisionDist);
        }
      }
      if (blocked) continue;
      MaxStepLength = std::max(MaxStepLength, s);
      // Written at once, so later collision tests see this move and the order of lines and points
      // matters.
      v.Pos = candidate;
    }
  }
  for (int32_t v = 0; v < m.NVerts; ++v) {  // interior vertices
    if (m.Verts[v].KnotLabel < 0) continue;
    double sx = F[v].X * p.Dt * p.Dt, sy = F[v].Y * p.Dt * p.Dt, sz = F[v].Z * p.Dt * p.Dt;
    const double s = std::sqrt(sx * sx + sy * sy + sz * sz);
    if (s > p.MaxStep) {
      sx *= p.MaxStep / s;
      sy *= p.MaxStep / s;
      sz *= p.MaxStep / s;
    }
    MaxStepLength = std::max(MaxStepLength, s);
    SetVector(m.Verts[v].NewPos, sx, sy, sz);
    AddVector(m.Verts[v].Pos, m.Verts[v].NewPos, m.Verts[v].Pos);
  }
}

}  // namespace plicorama::testing
