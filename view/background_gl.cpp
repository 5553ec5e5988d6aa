/*
 * Draws the surroundings of the mesh with fixed-function OpenGL calls and sets the highlight
 * material. DrawSky takes a centre and an extent from ComputeMeshBounds, moves the modelview there
 * and lets DrawSkySphere emit the strips, whose texture span comes from the shared SkyTexture.
 * When the gradient is drawn it resets both matrices without restoring them, so the camera has to
 * be loaded after it.
 */
#include "view/background_gl.h"

#include <cmath>
#include <numbers>

#include "view/camera.h"
#include "view/gl_primitives.h"
#include "view/mesh_bounds.h"
#include "view/texture_source.h"

namespace plicorama {

namespace {
// (Top t + Bottom (1 - t)) / 255 as the current colour.
void GradientColor(const TChannels& Top, const TChannels& Bottom, double T) {
  // T = 0.25 between A = 200 and B = 100 gives 125 / 255, about 0.49.
  const auto mix = [T](int32_t A, int32_t B) { return static_cast<GLfloat>((A * T + B * (1 - T)) / 255); };
  glColor3f(mix(Top.Red, Bottom.Red), mix(Top.Green, Bottom.Green), mix(Top.Blue, Bottom.Blue));
}
}  // namespace

void DrawBackgroundGradient(const TChannels& Top, const TChannels& Bottom, int32_t Height) {
  if (Top == Bottom) return;
  glMatrixMode(GL_PROJECTION);
  // With both matrices at identity, the corners at -1 and 1 are the edges of the frame itself.
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  // With the depth test off, nothing is written to the depth buffer either, so the quad cannot
  // hide what is drawn later.
  glDisable(GL_DEPTH_TEST);
  const TGradientRows rows = GradientRows(Height);
  glBegin(GL_QUADS);
  GradientColor(Top, Bottom, rows.Hi);
  glVertex3f(-1, 1, 0);
  glVertex3f(1, 1, 0);
  GradientColor(Top, Bottom, rows.Lo);
  glVertex3f(1, -1, 0);
  glVertex3f(-1, -1, 0);
  glEnd();
  glEnable(GL_DEPTH_TEST);
}

void DrawSky(const TChannels& Tint, const TMesh& Mesh) {
  if (!SkyTexture.Loaded) return;
  double extent = 0;
  TVector centre;
  // Both early returns come before the first GL call, so a skipped sky leaves the GL state as it
  // was.
  if (!ComputeMeshBounds(Mesh, extent, centre)) return;
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glCallList(kSkyTextureList);
  PushMatrixIn(GL_MODELVIEW);
  glTranslatef(centre.X, centre.Y, centre.Z);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glColor3f(static_cast<GLfloat>(Tint.Red / 255.0), static_cast<GLfloat>(Tint.Green / 255.0),
            static_cast<GLfloat>(Tint.Blue / 255.0));
  DrawSkySphere(3 * extent);
  glDisable(GL_TEXTURE_2D);
  PopMatrixIn(GL_MODELVIEW);
}

void DrawSkySphere(double Radius) {
  using Ext = long double;
  const Ext pi = std::numbers::pi_v<Ext>;
  const Ext u = SkyTexture.UExtent, v = SkyTexture.VExtent, r = Radius;
  // s falls as the longitude grows, which keeps the picture unmirrored when seen from inside;
  // strip 0 spans u down to 23/24 u.
  for (int i = 0; i < 24; ++i) {
    const Ext a0 = i * pi / 12, a1 = (i + 1) * pi / 12;
    const Ext s0 = (1 - i / 24.0L) * u, s1 = (1 - (i + 1) / 24.0L) * u;
    BeginPrimitive(GL_QUAD_STRIP);
    for (int j = 0; j <= 12; ++j) {
      // Latitude runs from -90 to 90 degrees while t runs from v to 0, so j = 6 is the equator at
      // v / 2.
      const Ext b = j * pi / 12 - pi / 2;
      const Ext t = (1 - j / 12.0L) * v;
      glTexCoord2d(static_cast<double>(s0), static_cast<double>(t));
      glVertex3d(static_cast<double>(r * std::cos(a0) * std::cos(b)), static_cast<double>(r * std::sin(a0) * std::cos(b)),
                 static_cast<double>(r * std::sin(b)));
      glTexCoord2d(static_cast<double>(s1), static_cast<double>(t));
      glVertex3d(static_cast<double>(r * std::cos(a1) * std::cos(b)), static_cast<double>(r * std::sin(a1) * std::cos(b)),
                 static_cast<double>(r * std::sin(b)));
    }
    EndPrimitive();
  }
}

// For example, 0xC0C0C0 unpacks to 192 per channel, which becomes about 0.75.
void SetSpecularMaterial(TColorValue Specular, int32_t Shininess) {
  TChannels c;
  UnpackColor(Specular, c);
  const GLfloat colour[4] = {static_cast<GLfloat>(c.Red / 255.0), static_cast<GLfloat>(c.Green / 255.0),
                             static_cast<GLfloat>(c.Blue / 255.0), 1};
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colour);
  glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLfloat>(Shininess));
}

// OpenGL keeps one stack per mode, so each push needs a pop with the same Mode.
void PushMatrixIn(GLenum Mode) {
  glMatrixMode(Mode);
  glPushMatrix();
}

void PopMatrixIn(GLenum Mode) {
  glMatrixMode(Mode);
  glPopMatrix();
}

}  // namespace plicorama
