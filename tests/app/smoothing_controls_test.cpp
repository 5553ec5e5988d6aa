// The smoothing and refine controls on the real surface: "Smooth" started,
// stopped from inside its own run and continued, "Reset", "Refine" with its
// question, the repulsion presets, and the torus, which is neither smoothed
// nor refined.
#include <gtest/gtest.h>

#include <QTimer>

#include <vector>

#include "layout/surface.h"
#include "mesh/smoothing_params.h"
#include "mesh/texture_coords.h"
#include "tests/app/window_fixture.h"

namespace plicorama::testing {
namespace {

// Shortens the runs for all tests here and adds a way to compare two states of the mesh vertex by
// vertex.
class SmoothingControlsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Short runs: a few steps, each shown.
    Main().ud_seniter->SetPosition(3);
  }
  // Returns a copy, so the positions outlast the rebuilds and runs they are compared with. Mesh
  // vertices count from 0, unlike disks.
  std::vector<TVector> Positions() const {
    std::vector<TVector> p;
    for (int32_t v = 0; v < CurSurface.Mesh.NVerts; ++v) p.push_back(CurSurface.Mesh.Verts[v].Pos);
    return p;
  }
  // Compares exactly and without a tolerance: a kept mesh must not have moved at all, and the
  // smallest step of a run counts as a change. Different sizes are settled first, which keeps the
  // index valid in both lists.
  static bool Same(const std::vector<TVector>& A, const std::vector<TVector>& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i)
      if (A[i].X != B[i].X || A[i].Y != B[i].Y || A[i].Z != B[i].Z) return false;
    return true;
  }
};

TEST_F(SmoothingControlsTest, ARunRelaxesTheCoarsestMeshWhichLaterRebuildsKeepUntilReset) {
  TForm1& w = Main();
  // Kept for the end, where Reset has to bring this value back after the run has set the control
  // to 1.
  const int subdiv = w.ud_subdiv->Position();
  ASSERT_GT(subdiv, 1) << "the start-up sliders give a finer mesh than a run starts from";
  w.but_sestart->click();
  EXPECT_TRUE(SmoothedMode);
  // The two flags part here: the loop has ended, but SmoothedMode stays on and marks the mesh as
  // relaxed for later rebuilds.
  EXPECT_FALSE(SmoothLoopRunning);
  EXPECT_FALSE(SmoothingParams.FirstRun);
  EXPECT_FALSE(w.but_sestart->isChecked());
  EXPECT_EQ(w.but_sestart->text(), "Smooth");
  EXPECT_EQ(w.ud_subdiv->Position(), 1);
  EXPECT_EQ(w.ud_ccsub->Position(), 0);
  const std::vector<TVector> relaxed = Positions();

  // A build setting changed: the relaxed mesh stays.
  w.ud_diameter->SetPosition(w.ud_diameter->Position() + 5);
  EXPECT_TRUE(Same(Positions(), relaxed));

  // Pressed again it goes on from there.
  w.but_sestart->click();
  // Any difference will do: the run goes on from the relaxed mesh, so at least one vertex must
  // have moved.
  EXPECT_FALSE(Same(Positions(), relaxed));
  EXPECT_EQ(w.ud_subdiv->Position(), 1);

  // Resetting has to undo the mode, the known edge length and the resolution together, or the next
  // run would start from values of the old mesh.
  w.Button5->click();
  EXPECT_FALSE(SmoothedMode);
  EXPECT_FALSE(SmoothingParams.AvgEdgeKnown);
  EXPECT_EQ(w.ud_subdiv->Position(), subdiv) << "Reset takes the resolution from the sliders again";
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(SmoothingControlsTest, ControlsPressedDuringARunStopItAndTheRelaxedMeshStays) {
  TForm1& w = Main();
  // So many steps that a run does not end by itself before the timer presses the button.
  w.ud_seniter->SetPosition(30000);
  struct TCase {
    const char* what;
    QPushButton* button;
    int alpha, damping;  // -1: not a preset
  } cases[] = {
      {"Smooth", w.but_sestart, -1, -1},
      {"Weak", w.Button4, 0, 20},
      {"Strong", w.Button14, 2, 40},
  };
  for (const TCase& c : cases) {
    QPushButton* button = c.button;
    // Clicked from inside the run's event processing.
    QTimer::singleShot(50, button, [button] { button->click(); });
    // Returns only after the timer's click has stopped the run. In the first case the same button
    // is pressed twice, the second time from inside the first.
    w.but_sestart->click();
    EXPECT_FALSE(SmoothLoopRunning) << c.what;
    EXPECT_TRUE(SmoothedMode) << c.what;
    EXPECT_FALSE(w.but_sestart->isChecked()) << c.what;
    if (c.alpha >= 0) {
      EXPECT_EQ(w.ud_alpha->Position(), c.alpha) << c.what;
      EXPECT_EQ(w.ud_damp->Position(), c.damping) << c.what;
      // The control holds per cent, so 20 arrives as 0.2 and 40 as 0.4.
      EXPECT_DOUBLE_EQ(SmoothingParams.Damping, c.damping / 100.0) << c.what << ": the run reads the new values";
      EXPECT_EQ(EdgeKindParams[kKnotPair].Alpha, c.alpha) << c.what;
    }
  }
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(SmoothingControlsTest, ClosingTheWindowEndsARun) {
  TForm1& w = Main();
  w.ud_seniter->SetPosition(30000);
  // The close comes from inside the run, so the click below returns only if the run notices it and
  // ends.
  QTimer::singleShot(50, &w, [&w] { w.close(); });
  w.but_sestart->click();
  EXPECT_FALSE(SmoothLoopRunning);
  EXPECT_TRUE(ApplicationTerminating);
}

// Goes from a coarse mesh over several refinements to one above 10000 vertices, where the question
// starts, and back to the coarse one by a rebuild.
TEST_F(SmoothingControlsTest, RefineAsksOnAFineMeshAndDoublesTheKnotsPoints) {
  TForm1& w = Main();
  // A coarse mesh refines without a question; its texture is laid anew.
  Advanced().cb_texturemapped->setChecked(true);
  w.ud_subdiv->SetPosition(1);
  w.ud_ccsub->SetPosition(0);
  ASSERT_LE(CurSurface.Mesh.NVerts, 10000);
  // Runs the edit's handler by hand before the average edge is taken as the value to be halved.
  w.Edit9Change();
  const double edge = SmoothingParams.AvgEdge;
  const int32_t points = CurSurface.Links[0].NPoints, verts = CurSurface.Mesh.NVerts, faces = CurSurface.Mesh.NFaces;
  w.Button6->click();
  EXPECT_TRUE(dialogs_.Questions.empty());
  EXPECT_EQ(RefineCount, 1);
  // The same growth as when each edge and each face of a closed mesh of quads gets a new vertex: a
  // cube goes from 8 to 8 + 3 x 6 = 26.
  EXPECT_EQ(CurSurface.Mesh.NVerts, verts + 3 * faces);
  EXPECT_EQ(CurSurface.Links[0].NPoints, 2 * points);
  EXPECT_DOUBLE_EQ(SmoothingParams.AvgEdge, edge / 2);
  ASSERT_TRUE(CurSettings.TextureMapped);
  // Lays the texture again on a copy and compares. If the refined surface still had its old
  // coordinates, the two would differ.
  TSeiffert laid = CurSurface;
  ComputeTextureCoords(laid, w.ReadTextureControls());
  int32_t laidNew = 0;
  for (int32_t v = 0; v < CurSurface.Mesh.NVerts; ++v) {
    ASSERT_EQ(CurSurface.Mesh.Texture[v].TexU, laid.Mesh.Texture[v].TexU) << "vertex " << v;
    ASSERT_EQ(CurSurface.Mesh.Texture[v].TexV, laid.Mesh.Texture[v].TexV) << "vertex " << v;
    // Old vertices keep their numbers and new ones follow from verts on. Counting new ones with a
    // coordinate other than 0 rules out that both sides agree only because they are all zero.
    laidNew += v >= verts && CurSurface.Mesh.Texture[v].TexV != 0;
  }
  EXPECT_GT(laidNew, 0) << "the new vertices have coordinates";

  // Refined until the mesh is fine: then it asks, and Cancel leaves it.
  while (CurSurface.Mesh.NVerts <= 10000) w.Button6->click();
  const int32_t fine = CurSurface.Mesh.NVerts;
  dialogs_.AnswerYes = false;
  w.Button6->click();
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0], "Trying to refine a fine mesh. Sure?");
  EXPECT_EQ(CurSurface.Mesh.NVerts, fine);

  // The next rebuild without a relaxed mesh builds afresh.
  w.ud_diameter->SetPosition(w.ud_diameter->Position() + 5);
  // No run has relaxed this mesh, so the rebuild drops the refinements. The changed diameter moves
  // vertices but adds none, hence the old count.
  EXPECT_EQ(RefineCount, 0);
  EXPECT_EQ(CurSurface.Mesh.NVerts, verts);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(SmoothingControlsTest, TheTorusIsNeitherSmoothedNorRefinedAndEndsARelaxedSurface) {
  TForm1& w = Main();
  w.but_sestart->click();
  ASSERT_TRUE(SmoothedMode);
  const std::vector<TVector> relaxed = Positions();

  // The tick alone does not rebuild; the button on the next line brings the torus.
  w.cb_torus->setChecked(true);
  w.but_show_torus->click();
  ASSERT_TRUE(CurSurface.TorusShown);
  EXPECT_FALSE(SmoothedMode) << "the torus is no relaxed surface";
  EXPECT_TRUE(CurSurface.Orientable);
  const std::vector<TVector> torus = Positions();
  w.Button6->click();
  w.but_sestart->click();
  // One check for both buttons: neither the refinement nor the run may have touched a vertex.
  EXPECT_TRUE(Same(Positions(), torus));
  EXPECT_FALSE(SmoothedMode);
  EXPECT_FALSE(w.but_sestart->isChecked());
  EXPECT_EQ(RefineCount, 0);
  EXPECT_TRUE(dialogs_.Questions.empty());

  // Unticked, the next rebuild brings the knot's unrelaxed surface back.
  w.cb_torus->setChecked(false);
  w.ud_diameter->SetPosition(w.ud_diameter->Position() + 5);
  EXPECT_FALSE(CurSurface.TorusShown);
  // The relaxed shape must not return, because showing the torus has ended SmoothedMode.
  EXPECT_FALSE(Same(Positions(), relaxed));
  EXPECT_EQ(CurSurface.NLinks, 1);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

}  // namespace
}  // namespace plicorama::testing
