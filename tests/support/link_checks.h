// The knot of a built mesh as closed polygons, and what tells whether it is
// the knot it should be: how close it comes to itself, the linking numbers of
// its components and the determinant of the link. The reference is the
// boundary of the stacked disk-and-band surface of the braid, drawn here
// independently of the layouts and the mesh.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/surface.h"

namespace plicorama::testing {

struct TPoint3 {
  double x, y, z;
};
using TPolygon = std::vector<TPoint3>;  // closed: the last point joins the first

inline TPoint3 operator-(TPoint3 a, TPoint3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline double Dot(TPoint3 a, TPoint3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline double Distance(TPoint3 a, TPoint3 b) { return std::sqrt(Dot(a - b, a - b)); }

// The link lines of S's mesh.
inline std::vector<TPolygon> LinkPolygons(const TSeiffert& S) {
  std::vector<TPolygon> lines;
  for (int l = 0; l < S.NLinks; ++l) {
    TPolygon line;
    for (int i = 0; i < S.Links[l].NPoints; ++i) {
      const TVector& p = S.Mesh.Verts[S.Links[l].Points[i]].Pos;
      line.push_back({p.X, p.Y, p.Z});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

// The boundary of the disk-and-band surface of S's braid (Gens, Mults,
// NStrands, NCross): disk p a circle of radius 10 at height 3p, the band of
// crossing j a strip at angle 2 pi (j-1)/NCross between disks |Gens[j]| and
// |Gens[j]|+1 whose two edges wind round each other by Mults[j] half-turns
// (signed by Gens[j]). The edges of one band cross Mults[j] times, so a band
// of m half-twists is the twist region of a pretzel link, as the knot text
// means it.
inline std::vector<TPolygon> RibbonBoundary(const TSeiffert& S) {
  const int n = S.NCross;
  std::vector<TPolygon> lines;
  if (n == 0) return lines;
  constexpr double kPi = std::numbers::pi, kRadius = 10, kLevel = 3;
  const double halfWidth = std::min(1.0, 0.3 * 2 * kPi * kRadius / n);  // along the rim
  const double halfAngle = halfWidth / kRadius;
  const auto angleOf = [&](int band) { return 2 * kPi * (band - 1) / n; };
  std::vector<std::vector<int>> bandsAt(S.NStrands + 2);
  for (int j = 1; j <= n; ++j) {
    const int g = std::abs(S.Gens[j]);
    bandsAt[g].push_back(j);
    bandsAt[g + 1].push_back(j);
  }
  // A dart is a band end on a disk and one of its two edges (+1 at the larger
  // rim angle); each boundary runs along a band edge, then along the rim of
  // the far disk, away from the band, to the next band end.
  std::map<std::tuple<int, int, int>, bool> walked;
  for (int first = 1; first <= S.NStrands; ++first)
    for (const int firstBand : bandsAt[first])
      for (const int firstSide : {1, -1}) {
        if (walked[{first, firstBand, firstSide}]) continue;
        TPolygon line;
        int disk = first, band = firstBand, side = firstSide;
        while (!walked[{disk, band, side}]) {
          walked[{disk, band, side}] = true;
          const int low = std::abs(S.Gens[band]), far = disk == low ? low + 1 : low;
          const int turns = S.Gens[band] > 0 ? S.Mults[band] : -S.Mults[band];
          const int farSide = turns % 2 != 0 ? -side : side;
          walked[{far, band, farSide}] = true;
          const double a = angleOf(band);
          const TPoint3 along{-std::sin(a), std::cos(a), 0}, out{std::cos(a), std::sin(a), 0};
          const double lowPhase = (disk == low ? side : farSide) > 0 ? 0 : kPi;
          // Under a half-turn a step, so the two edges' chords never meet.
          const int edgeSteps = 4 * std::abs(turns) + 4;
          for (int k = 0; k <= edgeSteps; ++k) {
            const double u = disk == low ? double(k) / edgeSteps : 1 - double(k) / edgeSteps;
            const double phase = lowPhase + kPi * turns * u;
            const double c = halfWidth * std::cos(phase), s = halfWidth * std::sin(phase);
            line.push_back({kRadius * out.x + c * along.x + s * out.x, kRadius * out.y + c * along.y + s * out.y,
                            (low + u) * kLevel});
          }
          // Along the far rim to the nearest band end in the direction away.
          const double start = a + farSide * halfAngle;
          double run = 2 * kPi - 2 * halfAngle;
          int next = band;
          for (const int other : bandsAt[far]) {
            if (other == band) continue;
            const double to = farSide > 0 ? angleOf(other) - halfAngle - start : start - angleOf(other) - halfAngle;
            const double wrapped = std::fmod(to + 8 * kPi, 2 * kPi);
            if (wrapped < run) {
              run = wrapped;
              next = other;
            }
          }
          constexpr int kRimSteps = 8;
          for (int k = 1; k < kRimSteps; ++k) {
            const double angle = start + farSide * run * k / kRimSteps;
            line.push_back({kRadius * std::cos(angle), kRadius * std::sin(angle), far * kLevel});
          }
          disk = far;
          band = next;
          side = -farSide;
        }
        lines.push_back(std::move(line));
      }
  return lines;
}

// Distance between segments P0P1 and Q0Q1.
inline double SegmentDistance(TPoint3 p0, TPoint3 p1, TPoint3 q0, TPoint3 q1) {
  const TPoint3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const double a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
  double s = 0, t = 0;
  if (a <= 1e-30 && e <= 1e-30) return std::sqrt(Dot(r, r));
  if (a <= 1e-30) {
    t = std::clamp(f / e, 0.0, 1.0);
  } else {
    const double c = Dot(d1, r);
    if (e <= 1e-30) {
      s = std::clamp(-c / a, 0.0, 1.0);
    } else {
      const double b = Dot(d1, d2), den = a * e - b * b;
      s = den != 0 ? std::clamp((b * f - c * e) / den, 0.0, 1.0) : 0;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0, 1.0);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0, 1.0);
      }
    }
  }
  const TPoint3 x{p0.x + d1.x * s, p0.y + d1.y * s, p0.z + d1.z * s}, y{q0.x + d2.x * t, q0.y + d2.y * t, q0.z + d2.z * t};
  return Distance(x, y);
}

// Empty when no two stretches of the link come closer than MinGap, where
// two stretches of one line a length L of it apart may come as close as L/4
// (a line turning round a corner); else where it comes too close.
inline std::string SelfApproachFault(const std::vector<TPolygon>& Lines, double MinGap) {
  std::vector<std::vector<double>> arc(Lines.size());  // length of line l up to point i
  for (size_t l = 0; l < Lines.size(); ++l) {
    arc[l].push_back(0);
    for (size_t i = 0; i < Lines[l].size(); ++i)
      arc[l].push_back(arc[l].back() + Distance(Lines[l][i], Lines[l][(i + 1) % Lines[l].size()]));
  }
  double worst = 1;
  std::string fault;
  for (size_t l = 0; l < Lines.size(); ++l)
    for (size_t m = l; m < Lines.size(); ++m) {
      const size_t n = Lines[l].size(), k = Lines[m].size();
      for (size_t i = 0; i < n; ++i)
        for (size_t j = l == m ? i + 2 : 0; j < k; ++j) {
          double allowed = MinGap;
          if (l == m) {
            if (i == 0 && j == n - 1) continue;  // neighbours across the start
            const double between = arc[l][j] - arc[l][i + 1], around = arc[l].back() - arc[l][j + 1] + arc[l][i];
            allowed = std::min(MinGap, std::min(between, around) / 4);
          }
          if (allowed <= 0) continue;
          const TPoint3 p = Lines[l][i], p1 = Lines[l][(i + 1) % n], q = Lines[m][j], q1 = Lines[m][(j + 1) % k];
          // No closer than their middles less half their lengths: most pairs stop here.
          const TPoint3 middles{(p.x + p1.x - q.x - q1.x) / 2, (p.y + p1.y - q.y - q1.y) / 2, (p.z + p1.z - q.z - q1.z) / 2};
          const double reach = (Distance(p, p1) + Distance(q, q1)) / 2 + allowed * worst;
          if (Dot(middles, middles) >= reach * reach) continue;
          const double d = SegmentDistance(p, p1, q, q1);
          if (d / allowed < worst) {
            worst = d / allowed;
            fault = "the knot comes within " + std::to_string(d) + " of itself near (" + std::to_string(p.x) + ", " +
                    std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
          }
        }
    }
  return fault;
}

// The crossings of the lines seen along a direction off every axis; which
// line passes over which, where along each (segment index plus fraction),
// and the crossing's sign. Segments that run parallel in the picture (the
// straight runs of a flat knot) meet nowhere.
struct TCrossing {
  int OverLine;
  double OverAt;
  int UnderLine;
  double UnderAt;
  int Sign;
};
inline std::vector<TCrossing> Crossings(const std::vector<TPolygon>& Lines) {
  const double ca = std::cos(0.37), sa = std::sin(0.37), cb = std::cos(0.71), sb = std::sin(0.71);
  std::vector<TPolygon> seen;
  for (const TPolygon& line : Lines) {
    TPolygon turned;
    for (const TPoint3& p : line) {
      const double x1 = ca * p.x - sa * p.y, y1 = sa * p.x + ca * p.y;
      turned.push_back({x1, cb * y1 - sb * p.z, sb * y1 + cb * p.z});
    }
    seen.push_back(std::move(turned));
  }
  std::vector<TCrossing> crossings;
  for (size_t l = 0; l < seen.size(); ++l)
    for (size_t m = l; m < seen.size(); ++m) {
      const size_t n = seen[l].size(), k = seen[m].size();
      for (size_t i = 0; i < n; ++i)
        for (size_t j = l == m ? i + 2 : 0; j < k; ++j) {
          if (l == m && i == 0 && j == n - 1) continue;
          const TPoint3 p0 = seen[l][i], p1 = seen[l][(i + 1) % n], q0 = seen[m][j], q1 = seen[m][(j + 1) % k];
          if (std::max(p0.x, p1.x) < std::min(q0.x, q1.x) || std::max(q0.x, q1.x) < std::min(p0.x, p1.x) ||
              std::max(p0.y, p1.y) < std::min(q0.y, q1.y) || std::max(q0.y, q1.y) < std::min(p0.y, p1.y))
            continue;
          const double dx = p1.x - p0.x, dy = p1.y - p0.y, ex = q1.x - q0.x, ey = q1.y - q0.y;
          const double den = dx * ey - dy * ex;
          if (std::abs(den) <= 1e-9 * std::hypot(dx, dy) * std::hypot(ex, ey)) continue;
          const double s = ((q0.x - p0.x) * ey - (q0.y - p0.y) * ex) / den;
          const double t = ((q0.x - p0.x) * dy - (q0.y - p0.y) * dx) / den;
          if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
          const double za = p0.z + s * (p1.z - p0.z), zb = q0.z + t * (q1.z - q0.z);
          const int sign = (den > 0 ? 1 : -1) * (za > zb ? 1 : -1);
          if (za > zb)
            crossings.push_back({static_cast<int>(l), i + s, static_cast<int>(m), j + t, sign});
          else
            crossings.push_back({static_cast<int>(m), j + t, static_cast<int>(l), i + s, sign});
        }
    }
  return crossings;
}

// Linking number of lines First and Second: half their signed crossings.
inline int LinkingNumber(const std::vector<TCrossing>& Crossings, int First, int Second) {
  int sum = 0;
  for (const TCrossing& c : Crossings)
    if ((c.OverLine == First && c.UnderLine == Second) || (c.OverLine == Second && c.UnderLine == First))
      sum += c.Sign;
  return sum / 2;
}
inline int LinkingNumber(const std::vector<TPolygon>& Lines, int First, int Second) {
  return LinkingNumber(Crossings(Lines), First, Second);
}

// The same for two link lines of a built mesh.
inline int LinkingNumber(const TSeiffert& S, int First, int Second) {
  return LinkingNumber(LinkPolygons(S), First, Second);
}

// The determinant of the link, |Alexander polynomial at -1|: the absolute
// value of a minor of its colouring matrix (a row per crossing: twice the
// arc over it less the two arcs under it). Odd for every knot; 0 for a split
// link. Computed modulo a prime far above any value a table knot can reach.
inline int64_t LinkDeterminant(const std::vector<TPolygon>& Lines, const std::vector<TCrossing>& crossings) {
  const size_t lineCount = Lines.size();
  std::vector<std::vector<double>> unders(lineCount);
  for (const TCrossing& c : crossings) unders[c.UnderLine].push_back(c.UnderAt);
  for (std::vector<double>& u : unders) std::sort(u.begin(), u.end());
  // A line that passes under nothing lies over the rest: split off, or an
  // unknot when alone.
  for (const std::vector<double>& u : unders)
    if (u.empty()) return lineCount == 1 ? 1 : 0;
  std::vector<int> firstArc(lineCount);
  int arcs = 0;
  for (size_t l = 0; l < lineCount; ++l) {
    firstArc[l] = arcs;
    arcs += static_cast<int>(unders[l].size());
  }
  // Arc k of line l starts where it passes under for the k-th time.
  const auto arcAt = [&](int l, double at) {
    const std::vector<double>& u = unders[l];
    const auto k = std::upper_bound(u.begin(), u.end(), at) - u.begin() - 1;
    return firstArc[l] + static_cast<int>(k < 0 ? u.size() - 1 : k);
  };
  const int64_t p = (int64_t{1} << 61) - 1;
  // Products of two residues below 2^61 need 122 bits.
  __extension__ using TWide = __int128;
  const auto mul = [p](int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<TWide>(a) * b % p); };
  const int size = arcs - 1;
  std::vector<std::vector<int64_t>> m(static_cast<size_t>(arcs), std::vector<int64_t>(static_cast<size_t>(arcs), 0));
  for (size_t c = 0; c < crossings.size(); ++c) {
    const TCrossing& x = crossings[c];
    const std::vector<double>& u = unders[x.UnderLine];
    const int k = static_cast<int>(std::lower_bound(u.begin(), u.end(), x.UnderAt) - u.begin());
    const int after = firstArc[x.UnderLine] + k;
    const int before = firstArc[x.UnderLine] + (k == 0 ? static_cast<int>(u.size()) - 1 : k - 1);
    m[c][arcAt(x.OverLine, x.OverAt)] += 2;
    m[c][after] -= 1;
    m[c][before] -= 1;
  }
  for (auto& row : m)
    for (int64_t& v : row) v = (v % p + p) % p;
  int64_t det = 1;
  for (int col = 0; col < size; ++col) {
    int pivot = col;
    while (pivot < size && m[pivot][col] == 0) ++pivot;
    if (pivot == size) return 0;
    if (pivot != col) {
      std::swap(m[pivot], m[col]);
      det = p - det;
    }
    det = mul(det, m[col][col]);
    int64_t inverse = 1;  // m[col][col]^(p-2)
    for (int64_t base = m[col][col], e = p - 2; e > 0; e >>= 1, base = mul(base, base))
      if (e & 1) inverse = mul(inverse, base);
    for (int r = col + 1; r < size; ++r) {
      const int64_t f = mul(m[r][col], inverse);
      if (f == 0) continue;
      for (int c = col; c < size; ++c) m[r][c] = (m[r][c] - mul(f, m[col][c]) + p) % p;
    }
  }
  return std::min(det, p - det);
}

// What a link's polygons tell of its type: the number of components, the
// linking numbers of every two of them without their signs (which follow
// the lines' directions), smallest first, so the order of the components
// does not matter, and the determinant.
struct TLinkInvariants {
  size_t Components = 0;
  std::vector<int> Linking;
  int64_t Determinant = 0;
  friend bool operator==(const TLinkInvariants&, const TLinkInvariants&) = default;
};
inline TLinkInvariants LinkInvariants(const std::vector<TPolygon>& Lines) {
  const std::vector<TCrossing> crossings = Crossings(Lines);
  TLinkInvariants inv{Lines.size(), {}, LinkDeterminant(Lines, crossings)};
  for (size_t a = 0; a < Lines.size(); ++a)
    for (size_t b = a + 1; b < Lines.size(); ++b)
      inv.Linking.push_back(std::abs(LinkingNumber(crossings, static_cast<int>(a), static_cast<int>(b))));
  std::sort(inv.Linking.begin(), inv.Linking.end());
  return inv;
}

inline std::ostream& operator<<(std::ostream& Out, const TLinkInvariants& I) {
  Out << I.Components << " components, determinant " << I.Determinant << ", linking numbers";
  for (const int lk : I.Linking) Out << ' ' << lk;
  return Out;
}

}  // namespace plicorama::testing
