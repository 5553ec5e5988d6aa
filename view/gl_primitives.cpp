/*
 * Tracks an open glBegin in a flag, since a stray glEnd is a GL error; the offset needs none, as
 * disabling it twice is harmless.
 */
#include "view/gl_primitives.h"

namespace plicorama {

namespace {
bool PrimitiveOpen = false;
}

void BeginPrimitive(GLenum Mode) {
  glBegin(Mode);
  PrimitiveOpen = true;
}

void EndPrimitive() {
  glEnd();
  PrimitiveOpen = false;
}

void EnableOffsetFill() {
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1, 1);
}

void DisableOffsetFill() { glDisable(GL_POLYGON_OFFSET_FILL); }

void CloseOpenPrimitives() {
  if (PrimitiveOpen) EndPrimitive();
  DisableOffsetFill();
}

}  // namespace plicorama
