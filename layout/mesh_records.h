// The quad mesh of a surface. Records refer to each other by 32-bit indices
// into the mesh arrays (kNone for no element), so growing an array leaves no
// reference dangling.
#pragma once

#include <array>
#include <cstdint>

#include "layout/vector_math.h"
#include "platform/checked_array.h"

namespace plicorama {

inline constexpr int32_t kNone = -1;

struct TVertex {
  TVector Pos;
  TVector NewPos;   // Catmull-Clark vertex point; smoothing force and step
  TVector Normal;
  int32_t ColorLabel = -1;  // -1 no face yet, else its faces' colour, 2 where colours meet
  int32_t NEdges = 0;
  TVector Velocity;
  DynArray<int32_t> Edges;  // incident edges, ordered as a fan
  double AccA = 0;
  double AccB = 0;
  bool Movable = false;
  int32_t KnotLabel = -2;  // -2 no edge, -1 on the knot, else colour of its first edge's face
  double TexU = 0;
  double TexV = 0;
  int32_t FrontState = 0;
  int32_t ObjIndex = 0;
};

struct TFace {
  std::array<int32_t, 4> V{kNone, kNone, kNone, kNone};  // corners; edge i joins V[i], V[(i+1)%4]
  std::array<int32_t, 4> SavedIndex{0, 0, 0, 0};
  std::array<int32_t, 4> E{kNone, kNone, kNone, kNone};
  int32_t FacePoint = kNone;
  TVector Normal;
  int32_t Color = 0;  // 0, 1 the two sides, 2 the double-knot band
  uint8_t Part = 0;   // 0 disk, 1 tube
};

struct TEdge {
  int32_t V0 = kNone;
  int32_t V1 = kNone;
  int32_t FaceA = kNone;
  int32_t FaceB = kNone;
  int32_t EdgePoint = kNone;
  bool Visited = false;
};

struct TMesh {
  int32_t NVerts = 0;
  DynArray<TVertex> Verts;  // length = vertex capacity
  int32_t NFaces = 0;
  DynArray<TFace> Faces;    // length = face capacity
  DynArray<TEdge> Edges;
  int32_t NEdges = 0;
};

// Vertex grid of a disk or a tube: vertex indices, kNone where a hole is cut.
using TPntGrid = DynArray<DynArray<int32_t>>;

// One knot component: a closed chain of knot vertices.
using TPVertexArray = DynArray<int32_t>;
struct TLinkLine {
  int32_t NPoints = 0;   // points in use
  TPVertexArray Points;  // the chain; the last point joins the first
};

}  // namespace plicorama
