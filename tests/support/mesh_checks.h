// One validation of a built mesh, shared by every test that builds one:
// closed (every edge on exactly two quads), Euler characteristic, finite
// positions and normals, link lines closed chains of knot vertices.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/surface.h"

namespace plicorama::testing {

inline bool Finite(const TVector& v) { return std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z); }

// Live bands: those with a first attachment.
inline int LiveBands(const TSeiffert& S) {
  int n = 0;
  for (int b = 1; b <= S.NBands; ++b) n += !S.Bands[b].EndA.IsNil();
  return n;
}

// The quads on each undirected edge, from the faces alone.
inline std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> QuadsByEdge(const TMesh& m) {
  std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> edges;
  for (int32_t f = 0; f < m.NFaces; ++f)
    for (int i = 0; i < 4; ++i) {
      const int32_t a = m.Faces[f].V[i], b = m.Faces[f].V[(i + 1) % 4];
      edges[{std::min(a, b), std::max(a, b)}].push_back(f);
    }
  return edges;
}

// Empty when the mesh of S is sound, else the first fault found. Without
// ClosedLinkLines the link lines are not checked: on a non-orientable
// surface the double-knot band grows from every quad with a knot edge into
// regions whose borders touch, and a chain traced through such a touching
// point need not close.
inline std::string MeshFault(const TSeiffert& S, bool ClosedLinkLines = true) {
  const TMesh& m = S.Mesh;
  if (m.NFaces == 0) return "no quads";
  std::set<int32_t> used;
  for (int32_t f = 0; f < m.NFaces; ++f)
    for (const int32_t v : m.Faces[f].V) {
      if (v < 0 || v >= m.NVerts) return "quad " + std::to_string(f) + " has a corner outside the vertices";
      used.insert(v);
    }
  for (int32_t v = 0; v < m.NVerts; ++v) {
    if (!Finite(m.Verts[v].Pos)) return "vertex " + std::to_string(v) + " has a position that is not finite";
    if (!Finite(m.Verts[v].Normal)) return "vertex " + std::to_string(v) + " has a normal that is not finite";
  }
  const auto edges = QuadsByEdge(m);
  for (const auto& [e, quads] : edges)
    if (quads.size() != 2)
      return "edge " + std::to_string(e.first) + "-" + std::to_string(e.second) + " lies on " +
             std::to_string(quads.size()) + " quads";
  const long euler = static_cast<long>(used.size()) - static_cast<long>(edges.size()) + m.NFaces;
  const long expected = 2L * (S.NDisks - LiveBands(S));
  if (euler != expected) return "Euler characteristic " + std::to_string(euler) + ", expected " + std::to_string(expected);

  for (int l = 0; ClosedLinkLines && l < S.NLinks; ++l) {
    const TLinkLine& line = S.Links[l];
    if (line.NPoints < 3) return "link line " + std::to_string(l) + " has " + std::to_string(line.NPoints) + " points";
    for (int i = 0; i < line.NPoints; ++i) {
      const int32_t a = line.Points[i], b = line.Points[(i + 1) % line.NPoints];
      const auto it = edges.find({std::min(a, b), std::max(a, b)});
      if (it == edges.end()) return "link line " + std::to_string(l) + " jumps between vertices " + std::to_string(a) + " and " + std::to_string(b);
      const TFace &fa = m.Faces[it->second[0]], &fb = m.Faces[it->second[1]];
      if (fa.Color == fb.Color || fa.Part != fb.Part)
        return "link line " + std::to_string(l) + " runs along an edge that is no colour seam";
    }
  }
  return {};
}

#define EXPECT_MESH_VALID(S, context) EXPECT_EQ(::plicorama::testing::MeshFault(S), "") << context

// Boundary components of the disk-and-band surface of a stacked skeleton
// without ring disks, by tracing the faces of its ribbon graph: the
// attachments of a disk in slot order (reversed on a disk of Side False),
// a band twisted relative to the sides when its half-twists do not join the
// sides its disks have (odd joins equal sides). Each boundary is traced once
// in each direction.
inline int SurfaceBoundaryComponents(const TSeiffert& S) {
  std::map<std::pair<int, int>, bool> seen;  // (dart, direction)
  int cycles = 0;
  const auto next = [&](TAttachRef dart, int dir) {
    const TTube& band = S.Bands[S.Disks[dart.Disk].Attach[dart.Index].Band];
    const TAttachRef across = band.EndA == dart ? band.EndB : band.EndA;
    const bool equalSides = S.Disks[band.EndA.Disk].Side == S.Disks[band.EndB.Disk].Side;
    const bool twisted = (band.Twist % 2 != 0) != equalSides;
    if (twisted) dir = -dir;
    const TDisk& disk = S.Disks[across.Disk];
    const int step = disk.Side ? dir : -dir;
    const int n = disk.NAttach;
    return std::pair{TAttachRef{across.Disk, ((across.Index - 1 + step) % n + n) % n + 1}, dir};
  };
  for (int d = 1; d <= S.NDisks; ++d) {
    if (S.Disks[d].NAttach == 0) {
      ++cycles;  // a lone disk is bounded by its rim (counted twice below)
      ++cycles;
      continue;
    }
    for (int i = 1; i <= S.Disks[d].NAttach; ++i)
      for (const int dir : {1, -1}) {
        TAttachRef dart{d, i};
        int dd = dir;
        if (seen[{d * 64 + i, dd}]) continue;
        ++cycles;
        while (!seen[{dart.Disk * 64 + dart.Index, dd}]) {
          seen[{dart.Disk * 64 + dart.Index, dd}] = true;
          std::tie(dart, dd) = next(dart, dd);
        }
      }
  }
  return cycles / 2;
}

// Components of the closed braid: cycles of its strand permutation, each
// crossing applied as often as its multiplicity.
inline int BraidComponents(const TSeiffert& S) {
  std::vector<int> perm(S.NStrands + 1);
  for (int i = 0; i <= S.NStrands; ++i) perm[i] = i;
  for (int j = 1; j <= S.NCross; ++j) {
    const int g = std::abs(S.Gens[j]);
    if (S.Mults[j] % 2) std::swap(perm[g], perm[g + 1]);
  }
  std::vector<bool> seen(S.NStrands + 1);
  int cycles = 0;
  for (int i = 1; i <= S.NStrands; ++i) {
    if (seen[i]) continue;
    ++cycles;
    for (int k = i; !seen[k]; k = perm[k]) seen[k] = true;
  }
  return cycles;
}

}  // namespace plicorama::testing
