// The scene drawn into a real panel: the default knot "AbAb" at start-up
// settings, judged by the pixels read back from the panel's framebuffer.
#include "view/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <exception>
#include <vector>

#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "tests/support/test_pictures.h"
#include "tests/view/gl_test_support.h"
#include "tests/view/startup_controls.h"
#include "view/background_gl.h"
#include "view/builtin_pictures.h"
#include "view/camera.h"
#include "view/color_conversion.h"
#include "view/race.h"
#include "view/texture_gl.h"
#include "view/texture_source.h"
#include "view/view_state.h"

namespace plicorama {
namespace {

constexpr int kPatience = testing::kGLPatience;

using testing::CountLit;
using testing::ReadFrame;
using testing::StartupControls;
using testing::TFrame;
using testing::TRgb;

// The two lit surface colours and the colour of the first link tube.
const TColorValue kDark = PackColor(200, 120, 33);    // colour 0 front, colour 1 back
const TColorValue kLight = PackColor(240, 200, 150);  // colour 0 back, colour 1 front
const TColorValue kTube = PackColor(252, 225, 118);

// The panel, surface, controls and camera are shared by the whole suite, so a test changes the
// statics it needs and calls Render to see the effect. SetUp and TearDown put back the controls,
// the view, the ride, the sky record and the error list, but not surface_ or SurfaceTexture: a
// test that changes one of those has to restore it itself, or later tests judge the wrong scene.
class SceneTest : public ::testing::Test {
 protected:
  // One panel for the whole suite, wired as the main window wires its own.
  static void SetUpTestSuite() {
    // This flag is global, so it is set here instead of relying on what ran earlier in the
    // process.
    SmoothedMode = false;
    controls_ = StartupControls();
    settings_ = ParamsFromControls(controls_, TParamsState{});
    BuildSurface("AbAb", surface_, settings_, TBuildControls{});
    ResetView(SurfaceCenter, View);
    // ResetView writes the global View. The copy lets SetUp undo camera moves without building the
    // surface again.
    home_ = View;

    panel_ = new TGLPanel;
    panel_->resize(400, 400);
    // The callbacks are in place before the panel is shown, because its first paint makes the
    // context and already needs them. They capture nothing and reach the scene through the static
    // members.
    panel_->OnGLInit = [](TGLPanel& p) { InitSceneGL(p.PixelWidth(), p.PixelHeight()); };
    panel_->OnResize = [](TGLPanel& p) {
      InvalidateScene(p);
      InvalidateScene(p);
    };
    panel_->OnRedraw = [](TGLPanel& p) {
      RedrawScene(p.PixelWidth(), p.PixelHeight(), surface_, settings_, view_, [](TParams& s) {
        // The reader runs when the scene list is compiled, not when it is replayed, so this count
        // tells the two kinds of redraw apart.
        ++reads_;
        s = ParamsFromControls(controls_, TParamsState{});
      });
    };
    // The exception is kept, not rethrown here, so that a test can check both when it arrived and
    // its type.
    panel_->OnError = [](std::exception_ptr e) { errors_.push_back(e); };
    // Counts frames that have reached the window; WaitShown compares it with a value taken
    // earlier.
    QObject::connect(panel_, &QOpenGLWidget::frameSwapped, [] { ++swaps_; });
    ASSERT_TRUE(testing::ShowAndWaitForContext(*panel_));
    // Copies are taken now because TearDown clears SkyTexture and some tests load other pictures
    // over SurfaceTexture.
    initialSurfaceTexture_ = SurfaceTexture;
    initialSkyTexture_ = SkyTexture;
  }
  static void TearDownTestSuite() {
    delete panel_;
    panel_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(panel_, nullptr);
    controls_ = StartupControls();
    view_ = TViewControls{};
    // The colour counts judge diffuse lighting; highlights, which would pass
    // for lighter colours, are tested on their own.
    view_.sh_specular = 0;
    View = home_;
    errors_.clear();
  }
  void TearDown() override {
    Race = TRaceState{};
    // Only the record is reset; the display list keeps the picture last loaded into it. A test
    // that needs a sky therefore loads its own.
    SkyTexture = TIMAGESOURCE{};
  }

  // A frame drawn from freshly read settings, as after any change, once it
  // has been shown.
  static TFrame Render() {
    // The count is taken before the invalidation, which can already draw. Taken afterwards, it
    // could include the awaited frame, and the wait would run until it timed out.
    const int shown = swaps_;
    InvalidateScene(*panel_);
    WaitShown(shown);
    return ReadFrame(*panel_);
  }
  static void WaitShown(int Before) {
    // A timeout is recorded as a failure but does not end the test, so callers go on to read
    // whatever frame is there.
    EXPECT_TRUE(QTest::qWaitFor([Before] { return swaps_ > Before; }, kPatience)) << "the frame was not shown";
  }

  // GL state left behind by the last frame.
  static bool Enabled(GLenum Cap) {
    // Outside the panel's own callbacks its context need not be current, and a GL query would then
    // ask another context or none.
    panel_->makeCurrent();
    return glIsEnabled(Cap) == GL_TRUE;
  }
  static bool DepthWrites() {
    panel_->makeCurrent();
    GLboolean mask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
    return mask == GL_TRUE;
  }
  // Sky list 35 holding a one-colour picture.
  static void LoadOneColourSky(uint8_t R, uint8_t G, uint8_t B) {
    panel_->makeCurrent();
    uint8_t texels[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) {
      texels[4 * i] = R;
      texels[4 * i + 1] = G;
      texels[4 * i + 2] = B;
      texels[4 * i + 3] = 255;
    }
    // GL copies the texels while the list is compiled, so the local array may go out of scope
    // before the list is called.
    glNewList(kSkyTextureList, GL_COMPILE);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    glEndList();
    // The record is filled by hand because LoadTexture is bypassed. Picture and texture are both 4
    // by 4, so there is no padding and both extents are 1.
    SkyTexture.PicWidth = SkyTexture.PicHeight = SkyTexture.TexWidth = SkyTexture.TexHeight = 4;
    SkyTexture.UExtent = SkyTexture.VExtent = 1;
    SkyTexture.Loaded = true;
  }
  // Counts pixels of a fixed, unlit colour such as the background or the sky, each channel within
  // Tolerance. CountLit, in contrast, accepts a whole range of brightness and suits the surfaces
  // and tubes.
  static int CountColour(const TFrame& F, int R, int G, int B, int Tolerance = 0) {
    int n = 0;
    for (int y = 0; y < F.H; ++y)
      for (int x = 0; x < F.W; ++x) {
        const TRgb p = F.At(x, y);
        n += std::abs(p.R - R) <= Tolerance && std::abs(p.G - G) <= Tolerance && std::abs(p.B - B) <= Tolerance;
      }
    return n;
  }
  // glGetError also clears the flag it returns, so a later check does not see the same error
  // again.
  static GLenum GLError() {
    panel_->makeCurrent();
    return glGetError();
  }

  static inline TGLPanel* panel_ = nullptr;
  static inline TSeiffert surface_;
  static inline TParams settings_;
  static inline TParamsControls controls_;
  static inline TViewControls view_;
  static inline TView home_;
  // Both counters run on through the whole suite; tests compare differences, not absolute values.
  static inline int reads_ = 0;
  static inline int swaps_ = 0;
  static inline std::vector<std::exception_ptr> errors_;
  // The texture sources as the GL set-up left them.
  static inline TIMAGESOURCE initialSurfaceTexture_, initialSkyTexture_;
};

TEST_F(SceneTest, TheDefaultKnotShowsBothSurfaceColoursAndItsTube) {
  const TFrame f = Render();
  f.Image().save(PLICORAMA_SCREENSHOT_DIR "/default_knot.png");
  const int all = f.W * f.H;

  const TRgb corner = f.At(0, 0);
  EXPECT_EQ(corner.R, 192);
  EXPECT_EQ(corner.G, 192);
  EXPECT_EQ(corner.B, 192);

  const int dark = CountLit(f, kDark), light = CountLit(f, kLight), tube = CountLit(f, kTube);
  EXPECT_GT(dark, all / 100) << "too few pixels of the dark surface colour";
  EXPECT_GT(light, all / 100) << "too few pixels of the light surface colour";
  EXPECT_GT(tube, all / 200) << "too few pixels of the tube colour";

  // Everything else is the background (or a tube seen through the surface).
  int background = 0;
  for (int y = 0; y < f.H; ++y)
    for (int x = 0; x < f.W; ++x) {
      const TRgb p = f.At(x, y);
      background += p.R == 192 && p.G == 192 && p.B == 192;
    }
  // The 2 percent of slack leaves room for blended pixels, such as a tube seen through the
  // surface, whose mixed colour fits none of the four counts.
  EXPECT_GT(background + dark + light + tube, all * 98 / 100) << "pixels of no colour of the scene";
}

TEST_F(SceneTest, TheClearColourIsTheTopBackgroundSwatch) {
  // Two equal colours draw no gradient.
  view_.sh_background = PackColor(10, 20, 30);
  view_.sh_background2 = view_.sh_background;
  const TFrame f = Render();
  for (const auto& [x, y] : {std::pair{0, 0}, {f.W - 1, 0}, {0, f.H - 1}, {f.W - 1, f.H - 1}}) {
    const TRgb p = f.At(x, y);
    EXPECT_EQ(p.R, 10) << x << "," << y;
    EXPECT_EQ(p.G, 20);
    EXPECT_EQ(p.B, 30);
  }
}

TEST_F(SceneTest, WithSurfacesOffOnlyTheTubesAreDrawn) {
  view_.cb_showsurfaces = false;
  const TFrame f = Render();
  EXPECT_EQ(CountLit(f, kDark), 0);
  EXPECT_EQ(CountLit(f, kLight), 0);
  EXPECT_GT(CountLit(f, kTube), f.W * f.H / 200);

  // The links switch off the tubes as well.
  controls_.cb_showlinks = false;
  const TFrame empty = Render();
  EXPECT_EQ(CountLit(empty, kTube), 0);
}

TEST_F(SceneTest, ANonOrientableSurfaceShowsOneColourOnBothSides) {
  // The flag is changed on the shared surface, without a rebuild, and set back once both frames
  // are read.
  surface_.Orientable = false;
  const TFrame oneColour = Render();
  view_.cb_moebius_color = false;
  const TFrame twoColours = Render();
  surface_.Orientable = true;
  EXPECT_EQ(CountLit(oneColour, kDark), 0) << "\"Use orientation\" gives both sides colour 0's back colour";
  EXPECT_GT(CountLit(oneColour, kLight), oneColour.W * oneColour.H / 50);
  EXPECT_GT(CountLit(twoColours, kDark), twoColours.W * twoColours.H / 100);
}

TEST_F(SceneTest, MeshLinesTakeTheirColourFromTheFacesColour) {
  // Line colours that no other part of the scene has.
  controls_.Swatches[10] = PackColor(250, 0, 0);
  controls_.Swatches[11] = PackColor(0, 0, 250);
  const TColorValue onColour0 = controls_.Swatches[10], onOthers = controls_.Swatches[11];

  const TFrame off = Render();
  EXPECT_EQ(CountLit(off, onColour0), 0);
  EXPECT_EQ(CountLit(off, onOthers), 0);

  view_.cbshline = true;
  const TFrame on = Render();
  // Lines are thin, so the bound is a fixed number of pixels and not a share of the frame.
  EXPECT_GT(CountLit(on, onColour0), 500) << "no lines on faces of colour 0";
  EXPECT_GT(CountLit(on, onOthers), 500) << "no lines on faces of colour 1";

  // Hidden faces leave holes, and their lines go with them.
  controls_.cb_shmat[2] = false;
  const TFrame withoutColour1 = Render();
  EXPECT_GT(CountLit(withoutColour1, onColour0), 500);
  EXPECT_EQ(CountLit(withoutColour1, onOthers), 0);
}

TEST_F(SceneTest, TheTransparencyPassShowsTheTubesBehindTheSurface) {
  // The two frames differ in this setting alone, so extra tube pixels in the second come from the
  // transparency pass.
  controls_.ud_transp = 0;
  const int none = CountLit(Render(), kTube);
  controls_.ud_transp = 100;
  const int full = CountLit(Render(), kTube);
  EXPECT_GT(full, none + 200) << "the hidden parts of the tubes are not drawn over the surface";
  EXPECT_FALSE(Enabled(GL_BLEND));
  // The depth mask also governs glClear: if the pass left depth writes off, the next frame could
  // not clear its depth buffer and would be tested against old depths.
  EXPECT_TRUE(DepthWrites());
  EXPECT_EQ(ColorAlpha, 1.0);
}

TEST_F(SceneTest, ACameraMoveReplaysTheListWithoutReadingTheSettings) {
  Render();
  // Taken after a full Render, so the list is known to be compiled and any further read means a
  // recompilation.
  const int reads = reads_;
  // A change that has not been reported through InvalidateScene.
  view_.cb_showsurfaces = false;
  View.Azimuth = 40;
  const int shown = swaps_;
  // Redraw, unlike InvalidateScene, does not ask for a new list. The camera is applied outside the
  // list, so the view turns while the unreported switch stays without effect.
  panel_->Redraw();
  WaitShown(shown);
  EXPECT_EQ(reads_, reads) << "the scene list was compiled again";
  const TFrame turned = ReadFrame(*panel_);
  EXPECT_GT(CountLit(turned, kDark), turned.W * turned.H / 100) << "the replayed list lost the surface";

  const TFrame changed = Render();
  EXPECT_EQ(reads_, reads + 1);
  EXPECT_EQ(CountLit(changed, kDark), 0);
}

// Faults that throw while the scene list is compiled: one inside an open
// GL_QUADS block of the faces, one inside the transparency pass.
struct TCompileFault {
  const char* Name;
  void (*Break)(TSeiffert&);
  void (*Mend)(TSeiffert&);
};

// Each Break plants an index that a bounds check rejects during compilation. The bad face sits in
// the middle of the list, so faces before it come first; Verts.Length() is the first index past
// the last vertex.
const TCompileFault kCompileFaults[] = {
    {"a face colour outside the colour table", [](TSeiffert& S) { S.Mesh.Faces[S.Mesh.NFaces / 2].Color = 20; },
     [](TSeiffert& S) { S.Mesh.Faces[S.Mesh.NFaces / 2].Color = 0; }},
    {"a link point outside the mesh, in the transparency pass",
     [](TSeiffert& S) { S.Links[0].Points[1] = S.Mesh.Verts.Length(); },
     [](TSeiffert& S) { S.Links[0].Points[1] = S.Links[0].Points[0]; }},
};

TEST_F(SceneTest, AnErrorWhileCompilingClosesTheListAndComesAfterTheFrame) {
  for (const TCompileFault& fault : kCompileFaults) {
    SCOPED_TRACE(fault.Name);
    TSeiffert saved = surface_;
    fault.Break(surface_);
    int shown = swaps_;
    // Called directly, InvalidateScene compiles within the call, so the error reaches its caller.
    // The frame must still be shown, which the wait checks.
    EXPECT_THROW(InvalidateScene(*panel_), BoundsError);
    WaitShown(shown);
    // The flag must be down even after a failure; otherwise the next redraw would compile again
    // and throw again instead of replaying the shortened list.
    EXPECT_FALSE(RebuildList);
    EXPECT_EQ(ColorAlpha, 1.0);
    // A glNewList or glBegin left without its end would make later GL calls fail with
    // GL_INVALID_OPERATION.
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FALSE(Enabled(GL_BLEND));
    EXPECT_FALSE(Enabled(GL_CULL_FACE));
    EXPECT_FALSE(Enabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_TRUE(DepthWrites());

    // The next frames replay the list without GL errors and with a clean depth buffer.
    shown = swaps_;
    panel_->Redraw();
    // The second replay starts from the state the first one left, so leftovers of the shortened
    // list would show here.
    panel_->Redraw();
    WaitShown(shown);
    EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(DepthWrites());
    const TFrame replay = ReadFrame(*panel_);
    EXPECT_GT(CountLit(replay, kDark) + CountLit(replay, kLight), replay.W * replay.H / 100);

    // During a paint the error is handed on after the paint, by the event loop.
    RebuildList = true;
    // repaint paints before it returns, and an exception must not travel through Qt's event
    // handling. The error is therefore still absent just after this call and arrives through
    // OnError once the event loop runs.
    panel_->repaint();
    EXPECT_TRUE(errors_.empty()) << "reported from inside the paint";
    ASSERT_TRUE(QTest::qWaitFor([] { return !errors_.empty(); }, kPatience));
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_THROW(std::rethrow_exception(errors_.front()), BoundsError);
    errors_.clear();

    surface_ = saved;
    const TFrame mended = Render();
    EXPECT_GT(CountLit(mended, kTube), 0);
  }
}

}  // namespace
}  // namespace plicorama

namespace plicorama {
namespace {

TEST_F(SceneTest, TheGradientRunsFromTheBottomToTheTopColour) {
  view_.sh_background = PackColor(62, 73, 96);     // "Ramp"
  view_.sh_background2 = PackColor(207, 213, 224);
  const TFrame f = Render();
  const TRgb top = f.At(0, 0), bottom = f.At(0, f.H - 1);
  EXPECT_NEAR(top.R, 62, 2);
  EXPECT_NEAR(top.B, 96, 2);
  EXPECT_NEAR(bottom.R, 207, 2);
  EXPECT_NEAR(bottom.B, 224, 2);
  // Column 0 lies beside the knot. Red grows from 62 at the top to 207 at the bottom, so no row
  // may be darker than the one above it; the assertion stops at the first bad row.
  for (int y = 1; y < f.H; ++y) ASSERT_GE(f.At(0, y).R, f.At(0, y - 1).R) << "row " << y;

  // During a ride there is no gradient: the clear colour is the background.
  view_.cb_useskyrace = false;
  Race.Active = true;
  // The ride needs a link of the surface to run along, so it is started from the built mesh before
  // the frame is drawn.
  RestartRace(surface_, view_.Ride);
  const TFrame ride = Render();
  EXPECT_GT(CountColour(ride, 62, 73, 96), ride.W * ride.H / 4);
  EXPECT_EQ(CountColour(ride, 207, 213, 224, 2), 0);
}

TEST_F(SceneTest, AOneColourSkyFillsTheBackgroundOfARide) {
  LoadOneColourSky(30, 160, 90);
  const TFrame still = Render();
  EXPECT_EQ(CountColour(still, 30, 160, 90), 0) << "\"Use standard\" is off outside a ride";

  Race.Active = true;
  RestartRace(surface_, view_.Ride);
  const TFrame ride = Render();
  ride.Image().save(PLICORAMA_SCREENSHOT_DIR "/ride_sky.png");
  EXPECT_EQ(CountColour(ride, 192, 192, 192), 0) << "the clear colour shows through the sky";
  EXPECT_GT(CountColour(ride, 30, 160, 90, 1), ride.W * ride.H / 4);

  view_.cb_useskyrace = false;
  EXPECT_EQ(CountColour(Render(), 30, 160, 90, 1), 0);

  // An empty mesh (a failed build) has no sky, and no link to ride.
  view_.cb_useskyrace = true;
  const TSeiffert saved = surface_;
  surface_.Mesh.NVerts = surface_.Mesh.NFaces = 0;
  surface_.NLinks = 0;
  const TFrame empty = Render();
  surface_ = saved;
  EXPECT_EQ(CountColour(empty, 192, 192, 192), empty.W * empty.H);
}

TEST_F(SceneTest, AWhiteReflectionGivesHighlightsABlackOneNone) {
  const auto highlights = [](const TFrame& F) {
    int n = 0;
    for (int y = 0; y < F.H; ++y)
      for (int x = 0; x < F.W; ++x) {
        const TRgb p = F.At(x, y);
        // Without highlights no colour of the scene gets this far in its weakest channel: at the
        // largest light factor, 1.2, the light surface has blue 150 * 1.2 = 180 and the tube 118 *
        // 1.2 = 141.6, and the background is 192.
        n += std::min({p.R, p.G, p.B}) >= 240;
      }
    return n;
  };
  view_.sh_specular = PackColor(255, 255, 255);
  view_.ud_shininess = 20;
  const int white = highlights(Render());
  view_.sh_specular = 0;
  const int black = highlights(Render());
  EXPECT_GT(white, 50);
  EXPECT_EQ(black, 0);
}

using testing::GradientPicture;
using testing::OneColourPicture;

// The current texture image as GL holds it, rows from row 0 on.
struct TTexImage {
  GLint W = 0, H = 0;
  std::vector<uint8_t> Texels;
  // Four bytes a texel, row after row: in a texture 128 wide, channel 1 of (99, 59) is at 4 * (128
  // * 59 + 99) + 1 = 30605. The cast keeps the product out of 32-bit arithmetic.
  int At(int32_t X, int32_t Y, int C) const { return Texels[4 * (static_cast<size_t>(W) * Y + X) + C]; }
};
TTexImage ReadTextureList(TGLPanel& Panel, unsigned List) {
  Panel.makeCurrent();
  // Calling the list runs its recorded upload, which makes its picture the current texture image;
  // the queries below then read that image.
  glCallList(List);
  TTexImage t;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.W);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.H);
  t.Texels.resize(4 * static_cast<size_t>(t.W) * t.H);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.Texels.data());
  return t;
}

TEST_F(SceneTest, TheGLSetUpLoadsTheBuiltInRailAndSky) {
  EXPECT_TRUE(initialSurfaceTexture_.Loaded);
  EXPECT_EQ(initialSurfaceTexture_.TexWidth, 64);
  EXPECT_EQ(initialSurfaceTexture_.TexHeight, 64);
  EXPECT_EQ(initialSurfaceTexture_.UExtent, 1);
  EXPECT_EQ(initialSurfaceTexture_.VExtent, 1);
  EXPECT_TRUE(initialSkyTexture_.Loaded);
  EXPECT_EQ(initialSkyTexture_.PicWidth, 512);
  EXPECT_EQ(initialSkyTexture_.TexHeight, 256);
  EXPECT_TRUE(initialSkyTexture_.FileName.empty());
}

TEST_F(SceneTest, ALoadedPictureIsReadBackTopRowFirstWithWhitePadding) {
  const TIMAGESOURCE saved = SurfaceTexture;
  panel_->makeCurrent();
  TIMAGESOURCE src;
  // The sides grow to the next powers of two, 128 and 64, and the extents are the picture's share
  // of them: 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
  EXPECT_TRUE(LoadTexture(GradientPicture(100, 60), kRailTextureList, src));
  EXPECT_EQ(src.TexWidth, 128);
  EXPECT_EQ(src.TexHeight, 64);
  EXPECT_DOUBLE_EQ(src.UExtent, 0.78125);
  EXPECT_DOUBLE_EQ(src.VExtent, 0.9375);
  EXPECT_TRUE(src.Loaded);
  const TTexImage t = ReadTextureList(*panel_, kRailTextureList);
  ASSERT_EQ(t.W, 128);
  ASSERT_EQ(t.H, 64);
  // In the gradient red is x and green is y, so a flipped, shifted or transposed upload shows up
  // at these points.
  for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 59}, {99, 59}, {50, 30}}) {
    EXPECT_EQ(t.At(x, y, 0), x) << x << "," << y;
    EXPECT_EQ(t.At(x, y, 1), y) << x << "," << y << ": the picture's top row is texture row 0";
    EXPECT_EQ(t.At(x, y, 2), 7);
  }
  int padding = 0;
  for (int32_t y = 0; y < t.H; ++y)
    for (int32_t x = 0; x < t.W; ++x)
      if (x >= 100 || y >= 60) {
        ++padding;
        for (int c = 0; c < 4; ++c) ASSERT_EQ(t.At(x, y, c), 255) << "padding at " << x << "," << y;
      }
  EXPECT_EQ(padding, 128 * 64 - 100 * 60);

  // A picture of another kind and shape is refused: the sizes, the image
  // and its extents stay.
  TTexturePicture other;
  other.Width = 30;
  other.Height = 20;
  EXPECT_FALSE(LoadTexture(other, kRailTextureList, src));
  EXPECT_EQ(src.PicWidth, 100);
  EXPECT_EQ(src.PicHeight, 60);
  EXPECT_EQ(src.TexWidth, 128);
  EXPECT_EQ(src.TexHeight, 64);
  EXPECT_DOUBLE_EQ(src.UExtent, 0.78125);
  EXPECT_TRUE(src.Loaded);
  const TTexImage kept = ReadTextureList(*panel_, kRailTextureList);
  EXPECT_EQ(kept.W, 128);
  EXPECT_EQ(kept.Texels, t.Texels);
  EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));

  // Oversize sides are brought within GL's largest.
  EXPECT_THROW(LoadTexture(GradientPicture(2, 40000), kRailTextureList, src), BoundsError) << "unscaled";
  EXPECT_TRUE(LoadTexture(GradientPicture(1, 16384), kRailTextureList, src));
  EXPECT_EQ(src.TexHeight, 16384);
  EXPECT_EQ(GLError(), static_cast<GLenum>(GL_NO_ERROR));
  const TTexImage tall = ReadTextureList(*panel_, kRailTextureList);
  EXPECT_EQ(tall.H, 16384);
  panel_->makeCurrent();
  // The list and its record are shared with later tests, so both go back: the built-in rail is
  // compiled into the list again, then the saved record is restored.
  LoadTexture(RailPicture(), kRailTextureList, SurfaceTexture);
  SurfaceTexture = saved;
}

TEST_F(SceneTest, APureBluePictureOnTheMeshLeavesNoRedOrGreenOnTheSurface) {
  // No tubes seen through the surface: they are not textured.
  controls_.ud_transp = 0;
  // This frame serves as a mask. The camera does not move before the textured frame, so the same
  // pixel shows the same spot of the surface in both.
  const TFrame plain = Render();
  panel_->makeCurrent();
  ASSERT_TRUE(LoadTexture(OneColourPicture(8, 8, 0, 0, 255), kRailTextureList, SurfaceTexture));
  controls_.cb_texturemapped = true;  // "Use standard"
  controls_.cb_texonmesh = true;      // "Mesh"
  const TFrame blue = Render();
  blue.Image().save(PLICORAMA_SCREENSHOT_DIR "/blue_texture.png");
  const auto onSurface = [&](int32_t X, int32_t Y) {
    const TRgb p = plain.At(X, Y);
    return testing::IsLit(p, kDark) || testing::IsLit(p, kLight);
  };
  int surface = 0, redOrGreen = 0, dark = 0;
  for (int32_t y = 1; y + 1 < plain.H; ++y)
    for (int32_t x = 1; x + 1 < plain.W; ++x) {
      // Inside the surface, away from the tubes' edges.
      bool inside = true;
      // A pixel counts only if its whole 3 by 3 neighbourhood is surface, which keeps out blended
      // edges. The outer loops leave out the border pixels so that the neighbours stay within the
      // frame.
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) inside = inside && onSurface(x + dx, y + dy);
      if (!inside) continue;
      ++surface;
      const TRgb q = blue.At(x, y);
      redOrGreen += q.R > 3 || q.G > 3;
      // The texture multiplies the lit colour, so blue survives only as far as the surface has it.
      // The dark colour's blue of 33 gives about 7 at the lowest factor, 0.2, and counts as dark;
      // the light colour's 150 still gives 30.
      dark += q.B < 10;
    }
  EXPECT_GT(surface, plain.W * plain.H / 50);
  EXPECT_EQ(redOrGreen, 0) << "of " << surface << " surface pixels";
  EXPECT_LT(dark, surface / 10) << "the blue is modulated by the lit surface colours";
  panel_->makeCurrent();
  LoadTexture(RailPicture(), kRailTextureList, SurfaceTexture);
}

TEST_F(SceneTest, AOneColourSkyPictureShowsWithTheStandardSwitchOn) {
  panel_->makeCurrent();
  // This goes through LoadTexture, where the ride test fills the list by hand, so the loader and
  // the sky drawing are checked together. TearDown clears the record afterwards.
  ASSERT_TRUE(LoadTexture(OneColourPicture(16, 8, 30, 160, 90), kSkyTextureList, SkyTexture));
  const TFrame off = Render();
  EXPECT_EQ(CountColour(off, 30, 160, 90, 1), 0);
  view_.cb_useskystand = true;
  const TFrame on = Render();
  EXPECT_EQ(CountColour(on, 192, 192, 192), 0) << "the clear colour shows through the sky";
  EXPECT_GT(CountColour(on, 30, 160, 90, 1), on.W * on.H / 4);
}

}  // namespace
}  // namespace plicorama
