// The camera, projection and light of one frame, handed to OpenGL.
#pragma once

#include <cstdint>

#include "layout/home_view.h"
#include "layout/surface.h"
#include "view/view_controls.h"

namespace plicorama {

// Viewport, projection (glFrustum, or glOrtho when "isometric"), modelview
// and light 0 for one frame of Width x Height pixels; LightFactor scales the
// light's distance. Writes the per-frame values of View and reads the
// modelview back into ModelviewMatrix. During a ride the camera is the
// rider's on Surface (SetRaceCamera), otherwise the orbit camera.
void SetupView(TView& View, double LightFactor, const TViewControls& Controls, int32_t Width, int32_t Height,
               const TSeiffert& Surface);

// One ride step (RaceStep) and the rider's camera loaded as the modelview and
// written to ModelviewMatrix; without a link line to ride the last frame's
// camera (ModelviewMatrix) is loaded again.
void SetRaceCamera(const TSeiffert& Surface, const TViewControls& Controls);

// Position and colours of light 0 at distance R in the angles H and V
// (radians); relative to the current modelview.
void SetupLight(double R, double H, double V, const TViewControls& Controls);

// Multiplies the current modelview by the duplicate copy's move: translate,
// then turn about x, y and z (degrees).
void ApplyDuplicateTransform(double RotX, double RotY, double RotZ, double TransX, double TransY, double TransZ);

}  // namespace plicorama
