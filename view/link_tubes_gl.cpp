/*
 * Draws the tubes by passing DrawStrip to the sweep as its sink, so each strip goes to GL while
 * the ring arrays still hold it. DrawLinkTube sets neither colour nor material tracking and draws
 * with whatever its caller has selected.
 */
#include "view/link_tubes_gl.h"

#include <GL/gl.h>

#include "view/gl_colors.h"
#include "view/gl_primitives.h"
#include "view/link_tube.h"

namespace plicorama {

namespace {
void Corner(const TVectorArray& Normals, const TVectorArray& Points, int32_t k) {
  const TVector& n = Normals[k];
  const TVector& p = Points[k];
  glNormal3f(n.X, n.Y, n.Z);
  glVertex3f(p.X, p.Y, p.Z);
}

void DrawStrip(const TTubeStrip& S) {
  const int32_t K = S.APoints.Length();
  // Strips of the sweep lie slightly behind lines drawn on them; the closing one does not.
  if (!S.Closing) EnableOffsetFill();
  BeginPrimitive(GL_QUAD_STRIP);
  // Running to K inclusive repeats pair 0 and closes the tube. With K = 8 and Offset = 3, pair 6
  // joins A[6] to B[9 % 8] = B[1].
  for (int32_t s = 0; s <= K; ++s) {
    const int32_t k = s % K;
    Corner(S.ANormals, S.APoints, k);
    Corner(S.BNormals, S.BPoints, (S.Offset + k) % K);
  }
  EndPrimitive();
  if (!S.Closing) DisableOffsetFill();
}
}  // namespace

void DrawLinkTubes(const TSeiffert& Surface, const TParams& Settings, int32_t K) {
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  for (int32_t i = 0; i < Surface.NLinks; ++i) {
    // Link 5 has 5 % 4 = 1, so it uses Colors[7] and Show[4].
    SetGLColor(Settings.Colors[6 + i % 4]);
    if (Settings.Show[3 + i % 4]) DrawLinkTube(Surface.Mesh, Surface.Links[i], Settings, K);
  }
}

void DrawLinkTube(const TMesh& Mesh, const TLinkLine& Line, const TParams& Settings, int32_t K) {
  SweepLinkLine(Mesh, Line, Settings, K, DrawStrip);
}

}  // namespace plicorama
