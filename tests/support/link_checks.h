// Linking number of two link lines of a built mesh.
#pragma once

#include <cmath>
#include <cstdint>

#include "layout/surface.h"

namespace plicorama::testing {

// Half the sum of the signed crossings of two closed polygons, seen along a
// direction chosen off every axis so no crossing of the projection is
// degenerate. The sign depends on the lines' directions.
inline int LinkingNumber(const TSeiffert& S, int First, int Second) {
  const auto point = [&](const TLinkLine& line, int i) {
    const TVector& p = S.Mesh.Verts[line.Points[i % line.NPoints]].Pos;
    // A fixed turn about two axes.
    const double ca = std::cos(0.37), sa = std::sin(0.37), cb = std::cos(0.71), sb = std::sin(0.71);
    const double x1 = ca * p.X - sa * p.Y, y1 = sa * p.X + ca * p.Y, z1 = p.Z;
    struct P3 { double x, y, z; };
    return P3{x1, cb * y1 - sb * z1, sb * y1 + cb * z1};
  };
  const TLinkLine& a = S.Links[First];
  const TLinkLine& b = S.Links[Second];
  int sum = 0;
  for (int i = 0; i < a.NPoints; ++i) {
    const auto p0 = point(a, i), p1 = point(a, i + 1);
    for (int j = 0; j < b.NPoints; ++j) {
      const auto q0 = point(b, j), q1 = point(b, j + 1);
      const double dx = p1.x - p0.x, dy = p1.y - p0.y, ex = q1.x - q0.x, ey = q1.y - q0.y;
      const double den = dx * ey - dy * ex;
      if (den == 0) continue;
      const double s = ((q0.x - p0.x) * ey - (q0.y - p0.y) * ex) / den;
      const double t = ((q0.x - p0.x) * dy - (q0.y - p0.y) * dx) / den;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      const double za = p0.z + s * (p1.z - p0.z), zb = q0.z + t * (q1.z - q0.z);
      sum += (den > 0 ? 1 : -1) * (za > zb ? 1 : -1);
    }
  }
  return sum / 2;
}

}  // namespace plicorama::testing
