// The quad mesh of a surface. Records refer to each other by 32-bit indices
// into the mesh arrays (kNone for no element), so growing an array leaves no
// reference dangling. The vertex, face and edge arrays are reserved for a
// whole build up front; a record is made only when it is first used.
#pragma once

#include <array>
#include <cstdint>

#include "layout/vector_math.h"
#include "platform/checked_array.h"
#include "platform/reserved_array.h"

namespace plicorama {

inline constexpr int32_t kNone = -1;

struct TVertex {
  TVector Pos;
  TVector NewPos;   // Catmull-Clark vertex point; smoothing force and step
  TVector Normal;
  int32_t ColorLabel = -1;  // -1 no face yet, else its faces' colour, 2 where colours meet
  int32_t NEdges = 0;  // incident edges, TMesh::Fan(v)[0..NEdges-1]
  TVector Velocity;
  bool Movable = false;
  int32_t KnotLabel = -2;  // -2 no edge, -1 on the knot, else colour of its first edge's face
};

// A vertex's texture coordinates and the front state of the pass that lays
// them (see ComputeTextureCoords). Kept beside the vertex records: every
// step of a rebuild passes over those, and these would make them wider.
struct TVertexTexture {
  double TexU = 0;
  double TexV = 0;
  int32_t FrontState = 0;
};

// The sums of the minimal-surface relaxation for one vertex.
struct TMinSurfaceSums {
  double AccA = 0;
  double AccB = 0;
};

struct TFace {
  std::array<int32_t, 4> V{kNone, kNone, kNone, kNone};  // corners; edge i joins V[i], V[(i+1)%4]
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
};

// What decides whether two quads meet at the knot, packed small: a
// contiguous copy of these is read at random far faster than the quads.
struct TFaceKind {
  int32_t Color = 0;
  uint8_t Part = 0;
};

// Scratch records of the edge-table build (see TMesh::FanHeads).
struct TFanHead {
  int32_t Start = 0;
  int32_t Fill = 0;
};
struct TFanSlot {
  int32_t Far = kNone;  // the edge's other end
  int32_t Edge = kNone;
  int32_t FaceA = kNone;  // the edge's faces, kept equal to its record's
  int32_t FaceB = kNone;
};

// The incident edges of one vertex, in fan order; indexing is checked.
class TFanView {
 public:
  TFanView(const int32_t* First, int32_t Count) : first_(First), count_(Count) {}
  int32_t Length() const { return count_; }
  int32_t operator[](int32_t k) const {
    if (k < 0 || k >= count_) throw BoundsError(k, 0, count_ - 1);
    return first_[k];
  }
  const int32_t* begin() const { return first_; }
  const int32_t* end() const { return first_ + count_; }

 private:
  const int32_t* first_;
  int32_t count_;
};

struct TMesh {
  int32_t NVerts = 0;
  ReservedArray<TVertex> Verts;  // length = vertex capacity
  int32_t NFaces = 0;
  ReservedArray<TFace> Faces;    // length = face capacity
  ReservedArray<TEdge> Edges;
  int32_t NEdges = 0;
  // Every vertex's fan of incident edges, one after the other, built with
  // the edge table: vertex v owns the entries FanStart[v] to FanStart[v+1]-1
  // of FanEdges, of which its NEdges first are in use.
  ReservedArray<int32_t> FanEdges;
  ReservedArray<int32_t> FanStart;
  // Scratch of the edge-table build, packed so that a fan search reads one
  // head and one run of slots: every vertex's first entry and entries
  // filled (NVerts + 1 heads), and each fan entry's edge, far end and faces.
  ReservedArray<TFanHead> FanHeads;
  ReservedArray<TFanSlot> FanSlots;
  // Scratch of the subdivision and the normals: one vector per vertex
  // (positions, or normals being summed), read at random far faster than
  // the same field of the vertex records.
  ReservedArray<TVector> VectorScratch;
  // Scratch of the link-line tracing: each quad's colour and part, and
  // which edges the tracing has walked.
  ReservedArray<TFaceKind> FaceKinds;
  ReservedArray<uint8_t> EdgeWalked;
  // Texture coordinates, one record per vertex once they are laid; emptied
  // by every new mesh.
  ReservedArray<TVertexTexture> Texture;
  // Scratch of the minimal-surface relaxation, one record per vertex.
  ReservedArray<TMinSurfaceSums> MinSurface;

  // The texture coordinates of vertex V: 0 for a vertex they have not been
  // laid for.
  TVertexTexture TextureOf(int32_t V) const {
    if (V >= 0 && V < Texture.Length()) return Texture[V];
    return TVertexTexture{};
  }

  // The fan of vertex V. Throws BoundsError for a vertex outside the array.
  TFanView Fan(int32_t V) const {
    const int32_t n = Verts[V].NEdges;
    if (n == 0) return TFanView(nullptr, 0);
    const int32_t start = FanStart[V], room = FanStart[int64_t{V} + 1] - start;
    if (n > room) throw BoundsError(n - 1, 0, room - 1);
    return TFanView(FanEdges.Run(start, n), n);
  }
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
