// The inner rings of a band's tube: a cubic Bezier axis from the first to the
// last ring, a moving frame along it, and a cross-section that blends from
// the first hole ring through the band's ellipse to the last hole ring while
// it turns half a turn per half-twist.
#pragma once

#include <cstdint>

#include "layout/vector_math.h"
#include "mesh/mesh_build.h"

namespace plicorama {

struct TTubeFrame {
  TVector Origin;
  TVector Axis1;
  TVector Axis2;
  TVector Axis3;  // along the tube; Axis1 x Axis2 = -Axis3
};

// Creates and places rings 1 .. Along-2 of band Band, whose rings 0 and
// Along-1 (vertex indices in its Grid) are already filled.
void BuildTubeGeometry(TMeshBuild& B, int32_t Band);

// The steps of the tube build that stand on their own.

// The four control frames of a tube's axis: 0 and 3 the frames of its first
// and last ring, 1 and 2 carrying only the inner Bezier points in Origin.
using TTubeControls = FixedArray<TTubeFrame, 0, 3>;

// Sets the Origin of controls 1 and 2: the axis leaves control 0 along its
// Axis3 and enters control 3 along its Axis3, with handles of TubeCurve x
// distance, from 1/3 (ends facing each other) to 1 (a U turn).
void ComputeBezierHandles(TTubeControls& C, double TubeCurve);

// For a band whose two ends are on Disk, whose end rings reach RingRadius
// from their centres: moves controls 1 and 2 out along the end directions
// and well away from the disk, so that the axis runs round the disk. The
// handles of ComputeBezierHandles would take it through the disk between
// two holes on opposite sides of the rim, or close past it, and a band
// crossing its own disk bounds another link.
void RouteRoundOwnDisk(TTubeControls& C, const TDisk& Disk, const TVector& MergedFrom, double RingRadius);

// Point and derivative of the cubic axis through the four control Origins.
TVector BezierPoint(const TTubeControls& C, long double T);
TVector BezierDerivative(const TTubeControls& C, long double T);

// The frame of the axis at T: Axis3 the unit tangent, Axis1 perpendicular to
// the plane in which the axis turns (a fixed choice where it runs straight).
// The axes are zero where the tangent is zero.
void ComputeBezierFrame(const TTubeControls& C, TTubeFrame& Frame, long double T);

// Turns Next over (Axis1 and Axis2 negated) when its Axis1 points against
// that of Previous, so consecutive frames do not flip.
void AlignFrame(const TTubeFrame& Previous, TTubeFrame& Next);

}  // namespace plicorama
