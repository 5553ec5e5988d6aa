/*
 * Loads projection, camera and light 0 into GL for one frame. SetupView takes the camera either
 * from the orbit view or, during a ride, from SetRaceCamera, and sets the light before or after
 * it. ModelviewMatrix carries the result on to the next frame, where a ride without a usable link
 * line falls back on it.
 */
#include "view/setup_view.h"

#include <GL/gl.h>

#include <numbers>

#include "view/camera.h"
#include "view/race.h"
#include "view/view_state.h"

namespace plicorama {

void SetupView(TView& View, double LightFactor, const TViewControls& Controls, int32_t Width, int32_t Height,
               const TSeiffert& Surface) {
  glViewport(0, 0, Width, Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Has to run before the projection is loaded, as it fills in the frustum fields read below.
  ComputeProjection(View, Controls, Width, Height);
  if (View.Isometric)
    glOrtho(View.FrustumLeft, View.FrustumRight, View.FrustumBottom, View.FrustumTop, View.FrustumNear, View.FrustumFar);
  else
    glFrustum(View.FrustumLeft, View.FrustumRight, View.FrustumBottom, View.FrustumTop, View.FrustumNear,
              View.FrustumFar);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double lightR = View.Distance * LightFactor;
  const double lightH = Controls.ud_lr_light * std::numbers::pi / 180;
  const double lightV = Controls.ud_ud_light * std::numbers::pi / 180;
  // Set before the camera, the light moves with the eye; after it, it stays in the world.
  if (!Controls.cb_world_light) SetupLight(lightR, lightH, lightV, Controls);
  if (Race.Active) {
    SetRaceCamera(Surface, Controls);
  } else {
    const TMatrix4 camera = CameraMatrix(View, Controls);
    glMultMatrixd(camera.data());
  }
  if (Controls.cb_world_light) SetupLight(lightR, lightH, lightV, Controls);

  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  for (int i = 0; i < 16; ++i) ModelviewMatrix[i] = m[i];
}

void SetRaceCamera(const TSeiffert& Surface, const TViewControls& Controls) {
  glMatrixMode(GL_MODELVIEW);
  TRiderFrame frame;
  if (RaceStep(Surface, Controls, frame)) {
    const TMatrix4 camera = RaceCameraMatrix(frame);
    for (int i = 0; i < 16; ++i) ModelviewMatrix[i] = camera[i];
  }
  GLdouble m[16];
  // When RaceStep returns false, ModelviewMatrix still holds the last frame's camera. The load
  // replaces the modelview instead of multiplying it, which does not disturb a light set earlier:
  // GL transformed its position when it was set.
  for (int i = 0; i < 16; ++i) m[i] = ModelviewMatrix[i];
  glLoadMatrixd(m);
}

void SetupLight(double R, double H, double V, const TViewControls& Controls) {
  ComputeLightPosition(R, H, V, Controls);
  GLfloat position[4];
  for (int i = 0; i < 4; ++i) position[i] = LightPosition[i];
  const GLfloat ambient[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  // GL multiplies the position by the modelview current at this call, so later camera changes do
  // not move the light.
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, white);
}

void ApplyDuplicateTransform(double RotX, double RotY, double RotZ, double TransX, double TransY, double TransZ) {
  // Each call multiplies from the right, so a vertex is turned about z first, then y, then x, and
  // moved last: with RotZ 90 and TransX 2, (1, 0, 0) becomes (0, 1, 0) and then (2, 1, 0).
  glTranslated(TransX, TransY, TransZ);
  glRotated(RotX, 1, 0, 0);
  glRotated(RotY, 0, 1, 0);
  glRotated(RotZ, 0, 0, 1);
}

}  // namespace plicorama
