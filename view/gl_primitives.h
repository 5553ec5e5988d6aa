// glBegin/glEnd and the polygon offset of filled faces, remembered while the
// scene list is compiled, so that an error part-way can close what is open
// before the list is closed (a list replayed with an open glBegin or a
// switched-on offset would spoil every later frame).
#pragma once

#include <GL/gl.h>

namespace plicorama {

void BeginPrimitive(GLenum Mode);
void EndPrimitive();
// glPolygonOffset(1, 1) for filled faces, on and off.
void EnableOffsetFill();
void DisableOffsetFill();
// Ends an open primitive and switches the offset off.
void CloseOpenPrimitives();

}  // namespace plicorama
