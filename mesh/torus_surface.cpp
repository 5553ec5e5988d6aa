#include "mesh/torus_surface.h"

#include <cmath>
#include <numeric>
#include <string>

#include "mesh/mesh_sizing.h"
#include "mesh/normals.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

using Ext = long double;
constexpr Ext kPi = 3.14159265358979323846264338327950288L;

struct TTorusGrid {
  int32_t Rows = 0;     // n, round the torus axis
  int32_t Columns = 0;  // m, round the tube
  int32_t Index(int32_t Row, int32_t Column) const { return Row * Columns + Column; }
};

TTorusGrid TorusGridSize(int32_t p, int32_t q, int32_t a) {
  TTorusGrid g{CheckedMul(q, a), CheckedMul(p, a)};
  const int32_t limit = CheckedMul(8, a);
  while (g.Rows < limit && g.Columns < limit) {
    g.Rows = CheckedMul(g.Rows, 2);
    g.Columns = CheckedMul(g.Columns, 2);
  }
  return g;
}

void MakeTorus(TMesh& mesh, const TTorusGrid& g, Ext R, Ext r) {
  for (int32_t i = 0; i < g.Rows; ++i)
    for (int32_t j = 0; j < g.Columns; ++j) {
      const Ext u = 2 * kPi * i / g.Rows + kPi / 2, w = 2 * kPi * j / g.Columns;
      TVertex& v = mesh.Verts[g.Index(i, j)];
      const Ext ring = R + r * std::cos(w);
      SetVector(v.Pos, static_cast<float>(ring * std::cos(u)), static_cast<float>(ring * std::sin(u)),
                static_cast<float>(r * std::sin(w)));
      SetVector(v.Normal, static_cast<float>(-std::cos(w) * std::cos(u)),
                static_cast<float>(-std::cos(w) * std::sin(u)), static_cast<float>(-std::sin(w)));
      NormalizeVector(v.Normal);
      v.ColorLabel = 0;
      TFace& f = mesh.Faces[g.Index(i, j)];
      const int32_t i1 = (i + 1) % g.Rows, j1 = (j + 1) % g.Columns;
      f.V = {g.Index(i, j), g.Index(i, j1), g.Index(i1, j1), g.Index(i1, j)};
      f.Color = 0;
      f.Part = 1;
    }
  mesh.NVerts = mesh.NFaces = g.Rows * g.Columns;
}

// The strip between the knot's two strands of T(2, q): pairs of copied
// vertices on one meridian circle each, the last pair the first swapped.
void MakeTwistedBand(TMesh& mesh, const TTorusGrid& g, int32_t p, int32_t q) {
  const int32_t n = g.Rows, m = g.Columns, h = m / 2, s0 = n / (p * q), n0 = mesh.NVerts;
  for (int32_t k = 0; k <= n; ++k) {
    const int32_t row = (s0 + k) % n, col = (s0 + k) % m;
    TVertex& onKnot = mesh.Verts[n0 + 2 * k];
    TVertex& across = mesh.Verts[n0 + 2 * k + 1];
    onKnot = mesh.Verts[g.Index(row, col)];
    across = mesh.Verts[g.Index(row, (col + h) % m)];
    TVector d1, d2, normal;
    SubVector(mesh.Verts[g.Index((s0 + k + 1) % n, (s0 + k + 1) % m)].Pos, onKnot.Pos, d1);
    SubVector(across.Pos, onKnot.Pos, d2);
    CrossProduct(d2, d1, normal);
    NormalizeVector(normal);
    onKnot.Normal = normal;
    across.Normal = normal;
  }
  for (int32_t k = 0; k < n; ++k) {
    TFace& f = mesh.Faces[mesh.NFaces + k];
    f.V = {n0 + 2 * k, n0 + 2 * k + 1, n0 + 2 * k + 3, n0 + 2 * k + 2};
    f.Color = 1;
    f.Part = 1;
  }
  mesh.NVerts += 2 * (n + 1);
  mesh.NFaces += n;
}

// The d = gcd(p, q) components of the torus link, each the diagonal from
// row 0 at column k x m / p: these start columns differ modulo gcd(n, m), so
// the diagonals are disjoint and together hold every component.
void TraceTorusLinks(TSeiffert& S, const TTorusGrid& g, int32_t p, int32_t q) {
  const int32_t d = std::gcd(p, q);
  const int32_t points = static_cast<int32_t>(std::lcm<int64_t>(g.Rows, g.Columns));
  S.NLinks = d;
  S.Links.Clear();
  S.Links.SetLength(d);
  for (int32_t k = 0; k < d; ++k) {
    TLinkLine& line = S.Links[k];
    line.Points.SetLength(points);
    line.NPoints = points;
    int32_t row = 0, col = k * (g.Columns / p);
    for (int32_t t = 0; t < points; ++t) {
      line.Points[t] = g.Index(row, col);
      row = (row + 1) % g.Rows;
      col = (col + 1) % g.Columns;
    }
  }
}

}  // namespace

void BuildTorusKnotSurface(TSeiffert& S, const TParams& Settings) {
  const int32_t p = Settings.TorusP, q = Settings.TorusQ, a = Settings.Resolution;
  // Cleared records: no edges, fans or knot labels of the previous mesh.
  S.Mesh = TMesh{};
  ClearMesh(S);
  if (p < 1 || q < 1 || a < 1)
    throw RangeError("The torus knot needs numbers and a resolution of at least 1, not (" + std::to_string(p) +
                     ", " + std::to_string(q) + ") at " + std::to_string(a));
  try {
    const TTorusGrid g = TorusGridSize(p, q, a);
    const bool band = p == 2 && q % 2 == 1;
    const int64_t torusCells = CheckedMul<int64_t>(g.Rows, g.Columns);
    // The band needs 2 (n + 1) vertices, more than its n quads.
    const int64_t capacity = band ? CheckedAdd<int64_t>(torusCells, CheckedMul<int64_t>(2, g.Rows + int64_t{1}))
                                  : torusCells;
    ReserveMesh(S.Mesh, capacity);
    MakeTorus(S.Mesh, g, Settings.Diameter, Settings.BandWidth);
    if (band) MakeTwistedBand(S.Mesh, g, p, q);
    // The corner order points these the way of the vertex normals.
    ComputeFaceNormals(S.Mesh);
    TraceTorusLinks(S, g, p, q);
  } catch (const OverflowError&) {
    ClearMesh(S);
    throw RangeError("The torus mesh would need more than the machine can address: lower Resolution");
  } catch (...) {
    ClearMesh(S);
    throw;
  }
}

}  // namespace plicorama
