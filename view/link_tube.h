// The sweep that turns a link line into a tube of K sides: one ring of points
// starts in the middle of the first segment and is carried from joint to
// joint by projecting it, parallel to the segment, onto the joint's cutting
// plane (two planes at a hairpin); a last strip joins the final ring to the
// start ring, turned to the best match. The drawing (view/link_tubes_gl.h)
// and the OBJ writer both take the strips from here. No GL.
#pragma once

#include <cstdint>
#include <functional>

#include "layout/mesh_records.h"
#include "layout/params.h"
#include "layout/vector_math.h"

namespace plicorama {

// One strip handed on by the sweep: K quads between rings A and B, quad k
// joining A[k], B[(Offset+k) mod K], B[(Offset+k+1) mod K], A[(k+1) mod K].
// Offset is 0 except on the closing strip.
struct TTubeStrip {
  const TVectorArray& APoints;
  const TVectorArray& ANormals;
  const TVectorArray& BPoints;
  const TVectorArray& BNormals;
  int32_t Offset;
  bool Closing;
};
using TTubeStripSink = std::function<void(const TTubeStrip&)>;

// The working arrays of one tube.
struct TLinkTubeSweep {
  int32_t N = 0;       // points of the link line
  int32_t K = 0;       // points per ring
  TVectorArray P;      // path points
  TVectorArray D;      // unit segment directions, D[i] from P[i] to P[i+1]
  TVectorArray B;      // joint plane normals, halving the turn at P[i+1]
  TVectorArray StartPoints, StartNormals;
  TVectorArray CurPoints, CurNormals;
  TVectorArray NextPoints, NextNormals;
};

// Below this |D[j] . B[j]| a joint is a hairpin (a turn of more than about
// 150 degrees) and gets two cutting planes.
inline constexpr double kHairpinDot = 0.258;

// K = 2 (Resolution + CCLevels) + 8 + 8 RefineCount, doubled during a ride.
// Throws OverflowError, or RangeError when that leaves fewer than 3 sides.
int32_t LinkTubeSides(const TParams& Settings, int32_t RefineCount, bool RaceActive);

// P, D and B of Line: every vertex position moved by -LinkOffset along its
// normal. Throws BoundsError for a point outside the mesh's vertices in use.
void ComputeLinkTubePath(TLinkTubeSweep& T, const TMesh& Mesh, const TLinkLine& Line, double LinkOffset);

// The start ring of K points of radius Radius round the middle of segment 0,
// copied into the current ring. Needs the path.
void StartLinkTubeRing(TLinkTubeSweep& T, int32_t K, double Radius);

// Projects the current ring along Dir onto the plane through Q with normal
// Nrm, hands on the strip (current, next) and makes the next ring current.
// A direction that does not cross the plane (a zero segment) leaves the ring
// where it is.
void SweepLinkTubeRing(TLinkTubeSweep& T, const TVector& Dir, const TVector& Q, const TVector& Nrm,
                       const TTubeStripSink& Sink);

// Every joint, then the closing strip: N + h + 1 strips for h hairpins.
// Needs the path and the start ring.
void SweepLinkTube(TLinkTubeSweep& T, const TTubeStripSink& Sink);

// The whole tube of one link line: path, start ring, sweep. A line of fewer
// than two points has no segment and gives no tube.
void SweepLinkLine(const TMesh& Mesh, const TLinkLine& Line, const TParams& Settings, int32_t K,
                   const TTubeStripSink& Sink);

}  // namespace plicorama
