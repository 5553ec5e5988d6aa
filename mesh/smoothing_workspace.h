// The dynamic smoothing's copy of the mesh in contiguous arrays, with the
// scratch of one step.
#pragma once

#include <cstdint>
#include <vector>

#include "layout/surface.h"
#include "platform/worker_pool.h"

namespace plicorama {

// How a vertex takes part in a step, from its KnotLabel.
enum class TSmoothingRole : uint8_t {
  Interior,  // KnotLabel 0 or more: moves in proportion to its force
  Knot,      // KnotLabel -1: moves along its link lines with a velocity
  Fixed,     // KnotLabel -2 (no edges): neither pushed nor moved
};

// One smoothing run's view of the mesh and the scratch of its steps, sized
// once so that a step allocates nothing. Every vertex index held here was
// checked against the mesh when it was taken.
struct TSmoothingWorkspace {
  // Threads: as TWorkerPool (0 takes every hardware thread).
  explicit TSmoothingWorkspace(int32_t Threads = 0) : Pool(Threads) {}

  // Takes the roles (from the knot labels), the edge table and the link
  // lines of S. Throws BoundsError for a record that names no vertex.
  void Prepare(const TSeiffert& S);
  // S still has the vertices, edges, quads and link lines Prepare took.
  bool Fits(const TSeiffert& S) const;

  // The force on vertex V summed so far. Throws BoundsError past the vertices.
  TVector ForceOn(int32_t V) const;

  TWorkerPool Pool;
  int32_t NVerts = 0, NEdges = 0, NFaces = 0, NLinks = 0, NLinkPoints = 0;
  std::vector<TSmoothingRole> Role;
  std::vector<int32_t> Knots;       // the knot vertices, in index order
  std::vector<int32_t> KnotsBelow;  // per vertex: knot vertices of lower index
  std::vector<int32_t> EdgeEnds;    // V0, V1 of every edge with both ends
  std::vector<int32_t> LinePoints;  // the link lines' points one after another
  std::vector<int32_t> LineStart;   // line l is LinePoints[LineStart[l] .. LineStart[l + 1])
  std::vector<int32_t> LineOf;      // per entry of LinePoints: its line
  // Per vertex, the entries of LinePoints that are it.
  std::vector<int32_t> OccurrenceStart, Occurrences;
  // Positions at the start of the step (knot vertices updated as they move)
  // and the knot vertices' positions in the order of Knots.
  std::vector<float> X, Y, Z;
  std::vector<double> KnotX, KnotY, KnotZ;
  // The forces; a knot vertex's entry holds its step once it has moved.
  std::vector<double> FX, FY, FZ;
  // Boxes round runs of kBlockSegments consecutive segments of a link line
  // (the segment from entry k to the next entry of its line), so that the
  // collision test passes over far parts of the knot a run at a time. A box
  // holds its segments during a whole step: it only grows as vertices move.
  static constexpr int32_t kBlockSegments = 16;
  struct TBox {
    float LoX, LoY, LoZ, HiX, HiY, HiZ;
  };
  std::vector<int32_t> LineBlock;  // line l's boxes are Blocks[LineBlock[l] .. LineBlock[l + 1])
  std::vector<TBox> Blocks;
};

// Copies the positions of Mesh's vertices into X, Y, Z and KnotX, KnotY,
// KnotZ, bounds the segment blocks, and clears the forces.
void LoadPositions(const TMesh& Mesh, TSmoothingWorkspace& W);

// Grows the boxes of the segments that end at vertex V to its position.
void GrowSegmentBoxes(TSmoothingWorkspace& W, int32_t V);


}  // namespace plicorama
