// The knot roller coaster without GL: the rider runs along the uniform cubic
// B-spline through the knot vertices of one link line, with a set minimum
// speed, friction and a slope acceleration, and looks along the path in a
// frame built from the tangent and the blended vertex normals, turned by the
// "Race control" settings and the rider's look angles. The state is Race
// (view/view_state.h); time comes from GetTickCount (platform/tick_counter.h).
#pragma once

#include <cstdint>

#include "layout/surface.h"
#include "layout/vector_math.h"
#include "view/camera.h"
#include "view/view_controls.h"

namespace plicorama {

// The uniform cubic B-spline point of control points P0..P3 at T in 0..1.
void BSplinePoint(const TVector& P0, const TVector& P1, const TVector& P2, const TVector& P3, double T,
                  TVector& Out);
// Its derivative with respect to T.
void BSplineTangent(const TVector& P0, const TVector& P1, const TVector& P2, const TVector& P3, double T,
                    TVector& Out);

// Race.SlopeAccel := (up . unit Step) * Race.Accel, with the up axis of the
// up-axis buttons ((0, 0, 1), (-1, 0, 0) with "X up", (0, -1, 0) with "Y up").
void ComputeRaceSlopeAcceleration(const TVector& Step, const TViewControls& Controls);

// The rider's eye and camera axes: A points right, B up, and the eye looks
// along -C; A x B = C.
struct TRiderFrame {
  TVector Pos, A, B, C;
};

// At most this many parameter steps of 0.01 per frame: a link whose points
// coincide (or are not numbers) uses no time per step and would never end one.
inline constexpr int32_t kMaxRaceStepsPerFrame = 100000;

// One ride step: waits for the tick count to move on from RaceTickBase,
// advances the rider along link ud_ilink (taken modulo the number of links)
// by the time since the last step, lets the look angles decay while no drag
// is in progress, and builds the camera frame. While "Pause" is down the
// rider stays; while an export renders (ImageScale > 0) only the time base
// moves on, so every tile and sample shows one camera. Returns false, with
// Race and Frame unchanged but the time base moved on, when the surface has
// no link line or the chosen one no point: there is nothing to ride.
// Throws BoundsError for a link point outside the mesh.
bool RaceStep(const TSeiffert& Surface, const TViewControls& Controls, TRiderFrame& Frame);

// The modelview of the rider's camera: rows A, B, C, then the eye moved to the origin.
TMatrix4 RaceCameraMatrix(const TRiderFrame& Frame);

// "Restart": speed, slope term, set speed and parameter 0; the link of
// ud_ilink, starting at segment 3 when "Velocity" <= 0, else at its point
// count - 3; the time base restarts now. Without link lines only the speeds,
// the parameter and the time base are reset.
void RestartRace(const TSeiffert& Surface, const TRaceControls& Controls);

// The camera presets "1" to "4": the sign of "Velocity", the six camera
// controls and the "surfaces" check box they set. Throws BoundsError for
// another preset number.
void ApplyRaceCameraPreset(int32_t Preset, TRaceControls& Controls, bool& ShowSurfaces);

// A mouse drag step of (Dx, Dy) pixels in a panel Width pixels wide during a
// ride: the rider's head turns 250 * Dx / Width degrees sideways and
// 250 * Dy / Width degrees up or down. View is not touched; a panel without
// width turns nothing.
void LookAround(int32_t Dx, int32_t Dy, int32_t Width);

}  // namespace plicorama
