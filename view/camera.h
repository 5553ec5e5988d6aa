// The orbit camera without GL: the view reset, the projection box of one
// frame (perspective or parallel, narrowed to an export tile and shifted by
// the sample jitter), the camera's modelview matrix and the light position.
// view/setup_view.h hands these to OpenGL.
#pragma once

#include <array>
#include <cstdint>

#include "layout/home_view.h"
#include "platform/checked_array.h"
#include "view/view_controls.h"

namespace plicorama {

// An OpenGL matrix in column order.
using TMatrix4 = std::array<double, 16>;

// The modelview of the last frame, read back by SetupView (the rider camera
// writes it directly); panning and the smoothing's plane force read it.
extern FixedArray<double, 0, 15> ModelviewMatrix;
// The position given to light 0.
extern FixedArray<float, 0, 3> LightPosition;

// View centre := home centre, angles 0, home scale := 3, view scale := 3.
void ResetView(THomeView& Home, TView& View);

// The side of an export tile for a panel side of Pixels: rounded down to a
// multiple of 4. An export reads this much of every frame.
inline int32_t ExportTileSide(int32_t Pixels) { return Pixels / 4 * 4; }

// The projection of one frame into View: Isometric from "isometric", the eye
// distance and the six values of the projection call. Reads Race.Active and
// the export state. Width and Height are the panel's size in pixels.
// During an export the box is the tile's 1/S of the view, placed so that the
// tiles' first ExportTileSide columns and rows join without gap or overlap;
// with more than one sample it is shifted by -JitterX, -JitterY output pixels.
void ComputeProjection(TView& View, const TViewControls& Controls, int32_t Width, int32_t Height);

// The part of the background gradient a frame of Height pixels shows, as
// fractions from its bottom (0) to its top (1): all of it outside an export
// and at Scale 1; during an export the tile row's share, placed like the
// tile itself so that the tiles show one continuous gradient.
struct TGradientRows {
  double Lo = 0;  // at the bottom of the frame
  double Hi = 1;  // at its top
};
TGradientRows GradientRows(int32_t Height);

// The camera transform outside a ride: back by View.Distance, the elevation
// and azimuth turns, the up axis, and the centre moved to the origin.
TMatrix4 CameraMatrix(const TView& View, const TViewControls& Controls);

// LightPosition for a light at distance R in the horizontal and vertical
// angles H and V (radians), relative to the eye, or with "Fix to world" in
// world axes with z up; w is 0 for a directional light.
void ComputeLightPosition(double R, double H, double V, const TViewControls& Controls);

}  // namespace plicorama
