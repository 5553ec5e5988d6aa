// One step of the dynamic smoothing: the forces, then the knot vertices moved
// one after another along the link lines with a damped velocity and a test
// that keeps the knot from passing through itself, then every interior
// vertex moved in proportion to its force.
#pragma once

#include <cstdint>

#include "layout/surface.h"
#include "mesh/smoothing_forces.h"

namespace plicorama {

// One step on S's mesh with the current SmoothingParams; sets MaxStepLength
// to the longest step taken. W is (re)prepared when it does not fit S. A
// vertex whose step is not finite stays where it is (a knot vertex also
// loses its velocity), so no position ever becomes NaN or infinite.
void SmoothingStep(TSeiffert& S, TSmoothingWorkspace& W);

// Moves the knot vertex at point Point of link line Line: its velocity is
// damped and accelerated by its force, its step limited to MaxStep, and with
// CheckCollision it stays put for this step (keeping the new velocity) when
// either of its two new segments would come within CollisionDist of a
// segment of a link line (its own line's segments within four points of it
// left out).
void MoveKnotVertex(TSeiffert& S, TSmoothingWorkspace& W, int32_t Line, int32_t Point);

// The squared distance between the segment from P to C and the segment from
// A to B, from their true closest points (a segment may be a point).
double SegmentDistanceSquared(const TVector& P, const TVector& C, const TVector& A, const TVector& B);

// The interval spanned by X1 and X2 and the one spanned by Y1 and Y2 lie more
// than Dist apart.
bool IntervalsApart(double X1, double X2, double Y1, double Y2, double Dist);

// The segment from P to C comes closer than Dist to the segment from A to B.
bool SegmentsCollide(const TVector& P, const TVector& C, const TVector& A, const TVector& B, double Dist);

}  // namespace plicorama
