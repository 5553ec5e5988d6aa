/*
 * Draws a frame in immediate-mode GL and keeps the scene's geometry in a display list between
 * frames. RedrawScene clears the panel, has SetupView place the camera, compiles the list through
 * CompileScene if RebuildList is set, and then replays it. A change to the surface or the settings
 * therefore shows only once RebuildList is set again, while camera changes need no rebuild.
 * InitSceneGL has to run first, with the GL context current, because later frames rely on the
 * state it switches on. ColorAlpha is shared with the drawing helpers and must be back at 1 after
 * each compile.
 */
#include "view/scene.h"

#include <GL/gl.h>

#include <exception>

#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "platform/tick_counter.h"
#include "view/background_gl.h"
#include "view/builtin_pictures.h"
#include "view/color_conversion.h"
#include "view/gl_colors.h"
#include "view/gl_primitives.h"
#include "view/link_tube.h"
#include "view/link_tubes_gl.h"
#include "view/setup_view.h"
#include "view/texture_gl.h"
#include "view/view_state.h"

namespace plicorama {

// Overwritten from Controls at the start of every RedrawScene, so a value stored here directly
// lasts only until the next frame.
TDuplicate Duplicate;

namespace {

void Vertex(const TVector& P) { glVertex3f(P.X, P.Y, P.Z); }
void Normal(const TVector& N) { glNormal3f(N.X, N.Y, N.Z); }
void NegatedNormal(const TVector& N) { glNormal3f(-N.X, -N.Y, -N.Z); }
// The picture runs along the knot in u and away from it in -v.
void TexCoord(const TMesh& Mesh, int32_t V) {
  // s comes from -TexV and t from TexU: TexU 0.25 with TexV -0.5 gives s 0.5 and t 0.25.
  // DrawMeshFaces clamps s and repeats t, so TexU may run past 1 along the knot.
  const TVertexTexture t = Mesh.TextureOf(V);
  glTexCoord2f(static_cast<float>(-t.TexV), static_cast<float>(t.TexU));
}

// The scene list's content. Transparency is set once the pass that draws
// the hidden parts of the tubes has begun.
void CompileScene(TSeiffert& Surface, TParams& Settings, const TViewControls& Controls, bool& Transparency) {
  // The sky is switched on separately for the ride and outside it; its tint
  // is the bottom background colour.
  if (Race.Active ? Controls.cb_useskyrace : Controls.cb_useskystand) {
    TChannels tint;
    UnpackColor(Controls.sh_background2, tint);
    DrawSky(tint, Surface.Mesh);
  }
  glColor3f(1, 1, 1);
  glEnable(GL_LIGHTING);
  SetSpecularMaterial(Controls.sh_specular, Controls.ud_shininess);
  // The surface has to come before the tubes, because the blended pass below compares against the
  // depth values it leaves.
  DrawMesh(Surface, Settings, Controls);
  const int32_t sides = LinkTubeSides(Settings, Controls.RefineCount, Race.Active);
  if (Settings.Transparency > 0) {
    // The tubes where they lie behind the surface: front faces only, blended,
    // leaving the depth buffer as the surface made it.
    Transparency = true;
    // A Transparency of 40 gives alpha 0.4: with the blend function below, a fragment of that
    // alpha takes 40 percent of its colour from the tube and 60 percent from the surface in front
    // of it.
    ColorAlpha = static_cast<double>(static_cast<long double>(Settings.Transparency) / 100);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDepthFunc(GL_GREATER);
    // Without culling, the near and the far wall of a tube would both be blended into the same
    // pixel.
    glEnable(GL_CULL_FACE);
    // With GL_GREATER a hidden fragment would store its larger depth over the surface's, and the
    // opaque pass would then draw the tube as if nothing lay in front of it.
    glDepthMask(GL_FALSE);
    DrawLinkTubes(Surface, Settings, sides);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    ColorAlpha = 1;
    glDepthMask(GL_TRUE);
    Transparency = false;
  }
  // The opaque pass: the depth test now rejects the tube parts behind the surface, so the blended
  // pixels there stay as they are.
  DrawLinkTubes(Surface, Settings, sides);
}

// Leaves the list as a finished scene would: nothing open, no blending, depth
// writes on, full alpha.
void CloseFailedScene(bool Transparency) {
  // Must come first: an error can leave a glBegin block open, and GL rejects state changes and
  // glEndList inside one. The calls here are recorded into the list like the rest of the scene, so
  // they restore the state when it is replayed.
  CloseOpenPrimitives();
  glDisable(GL_TEXTURE_2D);
  if (Transparency) {
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  ColorAlpha = 1;
}

}  // namespace

void InitSceneGL(int32_t Width, int32_t Height) {
  glViewport(0, 0, Width, Height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Half a unit to each side at distance 1 is a view angle of about 53 degrees. SetupView replaces
  // this projection in every frame.
  glFrustum(-0.5, 0.5, -0.5, 0.5, 1, 100);

  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // The second call replaces the first where GL knows GL_CLAMP_TO_EDGE; a GL without it reports an
  // error and keeps GL_CLAMP.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);

  // Back faces are lit with the reversed normal, which an open surface seen from both sides needs.
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 1);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glEnable(GL_COLOR_MATERIAL);

  // The built-in rail and sky.
  SurfaceTexture.FileName.clear();
  LoadTexture(RailPicture(), kRailTextureList, SurfaceTexture);
  SkyTexture.FileName.clear();
  LoadTexture(SkyPicture(), kSkyTextureList, SkyTexture);
  RebuildList = true;
}

void RedrawScene(int32_t Width, int32_t Height, TSeiffert& Surface, TParams& Settings, const TViewControls& Controls,
                 const std::function<void(TParams&)>& ReadParams) {
  Duplicate = Controls.Duplicate;
  // Every tenth frame the ride's time base restarts at the present tick.
  if (++FrameCounter >= 10) {
    RaceTickNow = GetTickCount();
    RaceTickBase = RaceTickNow;
    FrameCounter = 0;
  }

  glViewport(0, 0, Width, Height);
  TChannels top, bottom;
  UnpackColor(Controls.sh_background, top);
  UnpackColor(Controls.sh_background2, bottom);
  glClearColor(static_cast<float>(top.Red / 255.0), static_cast<float>(top.Green / 255.0),
               static_cast<float>(top.Blue / 255.0), 1);
  // glClear leaves the depth buffer alone while depth writes are off, so a scene list that ended
  // without glDepthMask(GL_TRUE) would spoil the next frame.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!Race.Active) DrawBackgroundGradient(top, bottom, Height);

  // The camera stays outside the list, so it must be loaded before the replay. During a ride this
  // call also advances the rider, once per RedrawScene.
  SetupView(View, 1, Controls, Width, Height, Surface);

  std::exception_ptr failure;
  if (RebuildList) {
    bool listOpen = false, transparency = false;
    try {
      if (ReadParams) ReadParams(Settings);
      // With "Save" the copy keeps list 1 as it was when "Save" came on.
      glNewList(Duplicate.DupSave ? kLiveSceneList : kSceneList, GL_COMPILE);
      // Set only after ReadParams and glNewList: if ReadParams throws, no list has been opened and
      // the previous scene is replayed below.
      listOpen = true;
      CompileScene(Surface, Settings, Controls, transparency);
    } catch (...) {
      failure = std::current_exception();
      if (listOpen) CloseFailedScene(transparency);
      ColorAlpha = 1;
    }
    // A failed compile ends its list too, so the part recorded before the error replaces the old
    // content and is drawn in this frame.
    if (listOpen) glEndList();
  }
  glCallList(Duplicate.DupSave ? kLiveSceneList : kSceneList);
  if (Duplicate.DupOn) {
    // Applied after the live scene is drawn, so only the copy moves. Without DupSave both calls
    // replay the same list. The changed modelview need not be restored, as SetupView starts from
    // the identity.
    ApplyDuplicateTransform(Duplicate.RotX, Duplicate.RotY, Duplicate.RotZ, Duplicate.TransX, Duplicate.TransY,
                            Duplicate.TransZ);
    glCallList(kSceneList);
  }
  // Cleared after a failure as well, so a scene that cannot be built is not tried again in every
  // frame.
  RebuildList = false;
  if (failure) std::rethrow_exception(failure);
}

void DrawMesh(const TSeiffert& Surface, TParams& Settings, const TViewControls& Controls) {
  if (Controls.cb_showsurfaces) DrawMeshFaces(Surface, Settings, Controls);
  if (Controls.cbshline) DrawMeshLines(Surface.Mesh, Settings, Controls);
}

void DrawMeshFaces(const TSeiffert& Surface, TParams& Settings, const TViewControls& Controls) {
  const TMesh& mesh = Surface.Mesh;
  // Without consistent sides both sides take one colour, until the next ReadParams.
  if (!Surface.Orientable && Controls.cb_moebius_color) {
    // Settings is the caller's object, so the change to Colors[11] also reaches DrawMeshLines,
    // which DrawMesh runs afterwards.
    Settings.Colors[1] = Settings.Colors[0];
    Settings.Colors[2] = Settings.Colors[0];
    Settings.Colors[3] = Settings.Colors[0];
    Settings.Colors[11] = Settings.Colors[10];
  }
  if (Settings.TextureMapped) {
    // The surface picture is texture list 34; across the knot it is clamped,
    // along it repeated.
    const GLfloat border[4] = {1, 1, 1, 1};
    glEnable(GL_TEXTURE_2D);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Inside the scene list this is stored as a call, not as a copy of list 34, so a picture
    // compiled into that list later appears without rebuilding the scene.
    glCallList(kRailTextureList);
  }
  SetFaceColor(0, Settings);
  int32_t current = 0;

  EnableOffsetFill();
  BeginPrimitive(GL_QUADS);
  static constexpr GLfloat kQuadCorner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int32_t f = mesh.NFaces - 1; f >= 0; --f) {
    const TFace& face = mesh.Faces[f];
    const int32_t c = face.Color;
    if (!Settings.Show[c]) continue;
    // GL accepts few calls between glBegin and glEnd, so the block is closed around the colour
    // change. Shown faces coloured 0, 0, 1, 1 are read from the end: the first block closes empty,
    // then one follows for colour 1 and one for colour 0.
    if (c != current) {
      EndPrimitive();
      SetFaceColor(c, Settings);
      BeginPrimitive(GL_QUADS);
      current = c;
    }
    if (Settings.SmoothShading) {
      for (int j = 0; j < 4; ++j) {
        const TVertex& v = mesh.Verts[face.V[j]];
        if (SmoothedMode && v.KnotLabel == -1) {
          // Quads of different colours meeting at this vertex each get a normal from their own
          // side. The face normal is the fallback, since GetKnotVertexNormal leaves n alone when
          // it finds no edge.
          TVector n = face.Normal;
          GetKnotVertexNormal(mesh, c, face.V[j], n);
          Normal(n);
        } else {
          Normal(v.Normal);
        }
        if (Settings.TextureMapped) {
          if (Settings.TexOnMesh)
            glTexCoord2f(kQuadCorner[j][0], kQuadCorner[j][1]);
          else
            TexCoord(mesh, face.V[j]);
        }
        Vertex(v.Pos);
      }
    } else {
      // One normal serves all four corners, because GL keeps the current normal until it is set
      // again.
      Normal(face.Normal);
      for (int j = 0; j < 4; ++j) {
        const TVertex& v = mesh.Verts[face.V[j]];
        if (Settings.TextureMapped) TexCoord(mesh, face.V[j]);
        Vertex(v.Pos);
      }
    }
  }
  EndPrimitive();
  DisableOffsetFill();
  if (Settings.TextureMapped) glDisable(GL_TEXTURE_2D);
}

void DrawMeshLines(const TMesh& Mesh, const TParams& Settings, const TViewControls& Controls) {
  glLineWidth(static_cast<GLfloat>(Controls.ud_linewidth));
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  SetGLColor(Settings.Colors[10]);
  // No face colour is -1, so the first shown face always sets its line colour.
  int32_t current = -1;
  for (int32_t f = 0; f < Mesh.NFaces; ++f) {
    const TFace& face = Mesh.Faces[f];
    const int32_t c = face.Color;
    if (!Settings.Show[c]) continue;
    BeginPrimitive(GL_LINE_LOOP);
    if (c != current) {
      current = c;
      SetGLColor(c == 0 ? Settings.Colors[10] : Settings.Colors[11]);
    }
    if (Settings.SmoothShading) {
      for (int j = 0; j < 4; ++j) {
        const TVertex& v = Mesh.Verts[face.V[j]];
        // GL lights lines as front-facing from wherever they are seen, so the sign of the normal
        // alone decides which side's light they take; it is opposite to that of the faces.
        NegatedNormal(v.Normal);
        Vertex(v.Pos);
      }
    } else {
      NegatedNormal(face.Normal);
      for (int j = 0; j < 4; ++j) Vertex(Mesh.Verts[face.V[j]].Pos);
    }
    EndPrimitive();
  }
}

void GetKnotVertexNormal(const TMesh& Mesh, int32_t C, int32_t V, TVector& N) {
  for (const int32_t k : Mesh.Fan(V)) {
    const TEdge& e = Mesh.Edges[k];
    // A border edge has only one face and cannot supply a pair. The first matching edge ends the
    // search, so the result depends on fan order and is no average around the vertex.
    if (e.FaceA == kNone || e.FaceB == kNone) continue;
    const TFace& a = Mesh.Faces[e.FaceA];
    const TFace& b = Mesh.Faces[e.FaceB];
    if (a.Color == C && b.Color == C) {
      AddVector(a.Normal, b.Normal, N);
      NormalizeVector(N);
      return;
    }
  }
}

}  // namespace plicorama
