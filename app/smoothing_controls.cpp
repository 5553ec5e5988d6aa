// The smoothing and refine controls: "Smooth" (start and stop a run),
// "Refine", the repulsion presets "Weak" and "Strong", the "Dynamic
// smoothing" group and its plane and sphere switches. The run itself lives
// in the mesh code and reaches the window through a small host.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/app_state.h"
#include "app/application.h"
#include "app/main_window.h"
#include "app/rebuild_batch.h"
#include "app/user_dialogs.h"
#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_mesh.h"
#include "mesh/link_lines.h"
#include "mesh/texture_coords.h"
#include "view/camera.h"
#include "view/view_state.h"

namespace plicorama {

namespace {

class TWindowSmoothingHost : public TSmoothingHost {
 public:
  explicit TWindowSmoothingHost(TForm1& Main) : main_(Main) {}

  void ProcessMessages() override { ProcessPendingEvents(); }
  bool Terminating() const override { return ApplicationTerminating; }
  TSeiffert& Surface() override { return CurSurface; }
  TSmoothingControls ReadSmoothingControls() override { return main_.ReadSmoothingControls(); }
  void RebuildSurface() override { main_.RebuildSurface(); }
  void SetCoarsestMesh() override {
    TRebuildBatch batch;
    main_.ud_subdiv->SetPosition(1);
    main_.ud_ccsub->SetPosition(0);
  }
  bool AskYesCancel(const std::string& Warning) override { return Dialogs().AskYesCancel(Warning); }
  void SetSmoothCaption(const std::string& Caption) override {
    main_.but_sestart->setText(QString::fromStdString(Caption));
  }
  void SetSmoothButtonDown(bool Down) override { main_.but_sestart->setChecked(Down); }

 private:
  TForm1& main_;
};

// Meshes of more vertices than this ask before "Refine".
constexpr int32_t kRefineVertexLimit = 10000;

}  // namespace

std::unique_ptr<TSmoothingHost> MakeWindowSmoothingHost(TForm1& Main) {
  return std::make_unique<TWindowSmoothingHost>(Main);
}

TSmoothingControls TForm1::ReadSmoothingControls() const {
  TSmoothingControls c;
  c.ud_seniter = ud_seniter->Position();
  c.ud_krep = ud_krep->Position();
  c.ud_hatr = ud_hatr->Position();
  c.ud_alpha = ud_alpha->Position();
  c.ud_beta = ud_beta->Position();
  c.ud_rscale = ud_rscale->Position();
  c.ud_sedt = ud_sedt->Position();
  c.ud_dtfac = ud_dtfac->Position();
  c.ud_damp = ud_damp->Position();
  c.ud_noise = ud_noise->Position();
  c.ud_pressure = ud_pressure->Position();
  c.ud_BendForce = ud_BendForce->Position();
  c.cb_bendknot = cb_bendknot->isChecked();
  c.ud_att_interior = ud_att_interior->Position();
  c.ud_planeforce = ud_planeforce->Position();
  c.cb_planeforceon = cb_planeforceon->isChecked();
  c.ud_sphereforce = ud_sphereforce->Position();
  c.cb_sphereforceon = cb_sphereforceon->isChecked();
  c.cb_checkcol = cb_checkcol->isChecked();
  c.cb_seshowintermediate = cb_seshowintermediate->isChecked();
  return c;
}

void TForm1::but_sestartClick() {
  // The torus is no surface of the knot's: it is not smoothed.
  if (cb_torus->isChecked() && !SmoothLoopRunning) {
    but_sestart->setChecked(false);
    return;
  }
  StartStopSmoothing(*smoothing_host_);
}

void TForm1::Button6Click() {
  if (cb_torus->isChecked()) return;
  if (CurSurface.Mesh.NVerts > kRefineVertexLimit && !Dialogs().AskYesCancel("Trying to refine a fine mesh. Sure?"))
    return;
  SmoothingParams.AvgEdge /= 2;
  ++RefineCount;
  // RefineMesh labels the knot vertices of the mesh it refines itself.
  RefineMesh(CurSurface, CurSettings, ReadBuildControls());
  if (CurSettings.TextureMapped) ComputeTextureCoords(CurSurface, ReadTextureControls());
  MarkKnotVertices(CurSurface.Mesh);
  InvalidateScene(*GLPanel1);
  // The refined link line has twice the points, old point i now at 2i: the
  // rider stops at the same place of the curve.
  if (Race.Active) {
    Race.Velocity = 0;
    Race.Segment = static_cast<int32_t>(std::min<int64_t>(2 * int64_t{Race.Segment}, INT32_MAX));
  }
  SmoothLoopRunning = false;
}

void TForm1::Button4Click() {
  ud_alpha->SetPosition(kWeakRepulsion.ud_alpha);
  ud_damp->SetPosition(kWeakRepulsion.ud_damp);
  SmoothLoopRunning = false;
}

void TForm1::Button14Click() {
  ud_alpha->SetPosition(kStrongRepulsion.ud_alpha);
  ud_damp->SetPosition(kStrongRepulsion.ud_damp);
  SmoothLoopRunning = false;
}

void TForm1::Edit9Change() { ReadSmoothingParams(ReadSmoothingControls(), CurSurface.Mesh); }

void TForm1::cb_planeforceonClick() {
  SetForceFields(ReadSmoothingControls(), CurSurface.Mesh, View.Center, ModelviewMatrix, View.Scale);
}

}  // namespace plicorama
