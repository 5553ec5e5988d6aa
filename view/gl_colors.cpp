/*
 * Sets the current colour through one helper; SetFaceColor looks up both sides before its first GL
 * call and leaves front tracking and the front colour selected.
 */
#include "view/gl_colors.h"

#include <GL/gl.h>

#include "view/color_conversion.h"

namespace plicorama {

void SetGLColor(TColorValue Value) {
  const auto c = GLColorOf(Value, ColorAlpha);
  glColor4f(c[0], c[1], c[2], c[3]);
}

void SetFaceColor(int32_t M, const TParams& Settings) {
  const TFaceColors f = FaceColors(M, Settings);
  glColorMaterial(GL_BACK, GL_AMBIENT_AND_DIFFUSE);
  SetGLColor(f.Back);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  SetGLColor(f.Front);
}

}  // namespace plicorama
