// The one rebuild entry, the settings read from the controls, the default
// shape values and the sizes derived from the sliders, the layout presets,
// the torus buttons, and the bindings of the controls to their handlers.
#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "app/advanced_window.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/rebuild_batch.h"
#include "app/user_dialogs.h"
#include "knots/knot_text.h"
#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "platform/rounding.h"
#include "view/camera.h"
#include "view/view_state.h"

namespace plicorama {

namespace {

using Ext = long double;

}  // namespace

// Copies the controls into a plain struct, adds the three mode flags and leaves every derived
// value to ParamsFromControls. Settings is assigned only once that call has returned, so an error
// in it leaves the old settings whole.
void TForm1::ReadParams(TParams& Settings) {
  TParamsControls c;
  c.ud_subdiv = ud_subdiv->Position();
  c.ud_tuberes = ud_tuberes->Position();
  c.ud_diameter = ud_diameter->Position();
  c.ud_taper = ud_taper->Position();
  c.ud_height = ud_height->Position();
  c.ud_distance = ud_distance->Position();
  c.ud_smoothrot = ud_smoothrot->Position();
  c.cb_multitwist = cb_multitwist->isChecked();
  c.cb_reduce = cb_reduce->isChecked();
  c.ud_diax = ud_diax->Position();
  c.ud_diay = ud_diay->Position();
  c.ud_shift = ud_shift->Position();
  c.ud_smdt = ud_smdt->Position();
  c.ud_ccsub = ud_ccsub->Position();
  c.ud_minsurf = ud_minsurf->Position();
  c.ud_psnonbnd = ud_psnonbnd->Position();
  c.cb_tjoint = cb_tjoint->isChecked();
  c.cb_convexflat2 = cb_convexflat2->isChecked();
  c.cb_simple_morph = cb_simple_morph->isChecked();
  c.ud_minlinkseg = ud_minlinkseg->Position();
  c.cb_beziertubes = cb_beziertubes->isChecked();
  c.cb_simplemesh = cb_simplemesh->isChecked();
  c.cb_reducedmesh = cb_reducedmesh->isChecked();
  c.ud_knwidth = ud_knwidth->Position();
  c.ud_tubecurve = ud_tubecurve->Position();
  c.rb_flat = rb_flat->isChecked();
  c.rb_flat2 = rb_flat2->isChecked();
  c.rb_flatdt = rb_flatdt->isChecked();
  c.rb_split = rb_split->isChecked();
  c.rb_stacked = rb_stacked->isChecked();
  c.ud_split = ud_split->Position();
  c.cbsmooth = cbsmooth->isChecked();
  c.ud_linkdia = ud_linkdia->Position();
  c.ud_linkoffset = ud_linkoffset->Position();
  c.ud_presmooth = ud_presmooth->Position();
  // sh_col counts from 1 and Swatches from 0, while cb_shmat keeps its index 1 to 7 on both sides.
  for (int i = 1; i <= 12; ++i) c.Swatches[i - 1] = sh_col[i]->Color();
  for (int i = 1; i <= 7; ++i) c.cb_shmat[i] = cb_shmat[i]->isChecked();
  c.cb_showlinks = cb_showlinks->isChecked();
  c.sh_construct = sh_construct->isChecked();
  c.cb_autocenter = cb_autocenter->isChecked();
  c.cb_smoothtubes = cb_smoothtubes->isChecked();
  c.cb_smoothdisks = cb_smoothdisks->isChecked();
  c.ud_transp = ud_transp->Position();
  c.ud_tbig = ud_tbig->Position();
  c.ud_tsmall = ud_tsmall->Position();
  c.cb_texturemapped = forma_.cb_texturemapped->isChecked();
  c.cb_texturemappedrace = forma_.cb_texturemappedrace->isChecked();
  c.cb_texonmesh = forma_.cb_texonmesh->isChecked();

  TParamsState state;
  state.SmoothedMode = SmoothedMode;
  state.BuildForSmoothing = BuildForSmoothing;
  state.RaceActive = Race.Active;
  Settings = ParamsFromControls(c, state);
}

// Gathers what a build takes besides the settings. RebuildSurface and Button6Click pass it on
// whole; SuggestedDiskDiameter uses only its Flip part, so that the text is parsed there with the
// same flips as in a build.
TBuildControls TForm1::ReadBuildControls() const {
  TBuildControls c;
  c.Flip.Checked = cb_wand->isChecked();
  c.Flip.Letters = ed_wands->text().toStdString();
  c.RaceActive = Race.Active;
  c.cb_torus = cb_torus->isChecked();
  c.Texture = ReadTextureControls();
  c.SelectedKnot = SelectedKnot;
  return c;
}

// Control handlers end up here: the controls are read into CurSettings, the braid text is built
// into CurSurface, the rotations go back to their controls and the scene is invalidated.
// RefineCount restarts because Button6Click counts the refinements made since the last rebuild.
void TForm1::RebuildSurface() {
  if (SuppressRebuild) return;
  ReadParams(CurSettings);
  RefineCount = 0;
  ++RebuildCount;
  SplitRotations.AutoTwist = cb_autotwist->isChecked();
  try {
    BuildSurface(ed_braid->text().toStdString(), CurSurface, CurSettings, ReadBuildControls(), SplitRotations);
  } catch (...) {
    // The rotation controls are brought in line with SplitRotations after a failed build too; the
    // error then goes on to the caller, and the scene is not invalidated.
    ShowSplitRotations();
    throw;
  }
  ShowSplitRotations();
  InvalidateScene(*GLPanel1);
}

void TForm1::ShowSplitRotations() {
  struct TSkip {
    TSkip() { SkipRotationRebuild = true; }
    ~TSkip() { SkipRotationRebuild = false; }
  } skip;
  // Only the shown number is limited to 16 bits: a rotation of 40000 appears as 32767 while
  // SplitRotations keeps 40000.
  const auto shown = [](int32_t R) { return std::clamp<int32_t>(R, INT16_MIN, INT16_MAX); };
  ud_r1->SetPosition(shown(SplitRotations.R1));
  ud_r2->SetPosition(shown(SplitRotations.R2));
}

// Nearly every write here would start a rebuild of its own through ed_heightChange, so
// tb_SliderChange and Button1Click hold a TRebuildBatch around the call. The mesh resolution is no
// fixed default: it follows the sliders.
void TForm1::SetDefaultShapeParameters() {
  cbsmooth->setChecked(true);
  ud_height->SetPosition(20);
  ud_diameter->SetPosition(100);
  ud_distance->SetPosition(25);
  ud_diax->SetPosition(10);
  ud_diay->SetPosition(10);
  ud_smdt->SetPosition(0);
  SetMeshResolution();
}

void TForm1::SetMeshResolution() {
  const int32_t r = tb_res->value(), s = tb_smooth->value(), m = tb_smooth->maximum();
  // r levels of refinement, split between plain subdivision (powers of two)
  // and Catmull-Clark levels as the smoothness slider moves right.
  const int32_t n = RoundToInt(static_cast<Ext>(m - s) * r / m);
  // Doubling n times from 1 gives 2^n, and the other r - n levels go to ud_ccsub. With m = 10, r =
  // 4 and s = 5, n is 2: ud_subdiv goes 1, 2, 4 and ud_ccsub gets 2. The 64-bit factor keeps the
  // doubling from overflowing before SetPosition gets it.
  ud_subdiv->SetPosition(1);
  for (int32_t i = 0; i < n; ++i) ud_subdiv->SetPosition(int64_t{2} * ud_subdiv->Position());
  ud_ccsub->SetPosition(int64_t{r} - n);
  // Zero needs its own case, since the power below already gives 1 at s = 1.
  if (s == 0) {
    ud_presmooth->SetPosition(0);
  } else {
    // The base is chosen so that its power m - 1 is 16: ud_presmooth grows geometrically from 1 at
    // s = 1 to 16 at s = m. With m = 5 the base is 2 and the steps are 1, 2, 4, 8, 16.
    const double base = static_cast<double>(std::pow(10.0L, std::log10(16.0L) / (m - 1)));
    ud_presmooth->SetPosition(RoundToInt(std::pow(static_cast<Ext>(base), static_cast<Ext>(s - 1))));
  }
}

// More than a query: it also stores the parsed text in CurSurface, so a call changes the surface's
// braid description before any rebuild has made a mesh for it.
double TForm1::SuggestedDiskDiameter() {
  // The braid edit's knot replaces the surface's braid description; parsed
  // aside first, so that a text the parser rejects leaves the surface whole.
  const std::string text = ed_braid->text().toStdString();
  IntegerArray gens, mults;
  BooleanArray flip, bracket;
  int32_t nCross = 0, nStrands = 0;
  ParseKnotText(text, ReadBuildControls().Flip, gens, mults, flip, bracket, nCross, nStrands);
  CurSurface.Text = text;
  CurSurface.Gens = std::move(gens);
  CurSurface.Mults = std::move(mults);
  CurSurface.FlipMask = std::move(flip);
  CurSurface.BracketMask = std::move(bracket);
  CurSurface.NCross = nCross;
  CurSurface.NStrands = nStrands;

  // The layout comes from CurSettings, which ReadParams fills, and not from the radio buttons.
  if (CurSettings.Layout >= 1 && CurSettings.Layout <= 3) return 60;
  // Ten per crossing from six crossings on: 6 give 60, which meets the fixed value below, and 9
  // give 90.
  if (CurSurface.NCross >= 6) return static_cast<double>(static_cast<Ext>(CurSurface.NCross) * 60 / 6);
  return 60;
}

// Derives the disk and band sizes from the sliders, with a and b as their positions in fractions
// of the maximum. The order counts: the diameter is set first because the height and distance use
// it, and the height before the distance because the stacked case reads it back.
void TForm1::AutoSizeLayout() {
  const Ext a = static_cast<Ext>(tb_smooth->value()) / tb_smooth->maximum();
  const Ext b = static_cast<Ext>(tb_sphere->value()) / tb_sphere->maximum();
  ud_diameter->SetPosition(RoundToInt(SuggestedDiskDiameter()));
  // Read back from the control, so that the other sizes follow the value it really holds.
  const Ext d = ud_diameter->Position();
  // b blends from a thin disk of height 2 to a full one, whose height goes from d at a = 0 to 40
  // at a = 1. With d = 90, a = 0.5 and b = 1 the height is 45 + 20 = 65.
  ud_height->SetPosition(RoundToInt((d * (1 - a) + 40 * a) * b + 2 * (1 - b)));
  const int32_t width = cb_tjoint->isChecked() && !rb_stacked->isChecked() ? 30 : 20;
  ud_diax->SetPosition(width);
  // The same blend as for the height: with width 20 and b = 0.5 this gives 10 + 1 = 11, while
  // ud_diax keeps the full 20.
  ud_diay->SetPosition(RoundToInt(width * b + 2 * (1 - b)));
  // Stacked disks keep height plus distance at d + 25, so thicker disks leave smaller gaps. With d
  // = 60, a stacked height of 2 gives 83; otherwise the distance is 40 with T-joints and 50
  // without.
  if (rb_stacked->isChecked())
    ud_distance->SetPosition(RoundToInt(d + 25 - ud_height->Position()));
  else if (cb_tjoint->isChecked())
    ud_distance->SetPosition(RoundToInt(100 - d));
  else
    ud_distance->SetPosition(RoundToInt(d - 10));
}

// A slider move overwrites sizes the user has set by hand: the defaults go in first, then
// AutoSizeLayout replaces the sizes that depend on the knot and the sliders.
void TForm1::tb_SliderChange() {
  {
    TRebuildBatch batch;
    SetDefaultShapeParameters();
    AutoSizeLayout();
  }
  // Has to stand outside the block: while the batch lives, SuppressRebuild is set and this call
  // would return without building.
  RebuildSurface();
}

void TForm1::ed_heightChange() { RebuildSurface(); }

// Leaves CurSurface as it is. ud_ccsub itself is not bound here but to ed_heightChange, as it
// changes the mesh.
void TForm1::ed_ccsubChange() { InvalidateScene(*GLPanel1); }

void TForm1::Edit5Change() {
  if (SkipRotationRebuild) return;
  // A rotation the user typed.
  SplitRotations.R1 = ud_r1->Position();
  // Either control's change takes over both values, so one handler serves the two.
  SplitRotations.R2 = ud_r2->Position();
  RebuildSurface();
}

// RebuildSurface reads the switch itself, so nothing is stored here.
void TForm1::cb_autotwistClick() { RebuildSurface(); }

// The dialog works on a copy of the colour: when it returns false, swatch and surface stay as they
// were. The new colour reaches the settings through ReadParams.
void TForm1::sh_col1MouseDown(TColorSwatch* Swatch) {
  TColorValue color = Swatch->Color();
  if (!Dialogs().ChooseColor(color)) return;
  Swatch->SetColor(color);
  RebuildSurface();
}

// Unlike a slider move this skips AutoSizeLayout, so the fixed sizes stay, such as diameter 100
// and height 20.
void TForm1::Button1Click() {
  {
    TRebuildBatch batch;
    SetDefaultShapeParameters();
  }
  RebuildSurface();
}

void TForm1::Button8Click() {
  ResetView(SurfaceCenter, View);
  RebuildSurface();
}

// The presets write their controls under SuppressRebuild and end with the
// current text as a new knot, whose slider pass clears it and rebuilds. A
// slider they move runs its own pass at once, so the writes after it rebuild
// one by one.

void TForm1::but_stacked_disksClick(QObject* Sender) {
  TRebuildBatch batch;
  rb_stacked->setChecked(true);
  // If the slider moves, tb_SliderChange runs inside this call. rb_stacked is checked before it
  // because AutoSizeLayout picks the width and distance by that button.
  tb_sphere->setValue(tb_sphere->minimum());
  ud_taper->SetPosition(0);
  ud_shift->SetPosition(Sender == but_stacked_disks2 ? 2 : 0);
  NewKnot(ed_braid->text().toStdString());
}

void TForm1::but_stackedballsClick() {
  TRebuildBatch batch;
  rb_stacked->setChecked(true);
  // At the maximum b is 1 in AutoSizeLayout, so the disks get their full height instead of 2.
  tb_sphere->setValue(tb_sphere->maximum());
  ud_shift->SetPosition(0);
  ud_taper->SetPosition(0);
  NewKnot(ed_braid->text().toStdString());
}

// Differs from the but_stacked_disks2 preset only in ud_taper, 100 instead of 0.
void TForm1::but_braidClick() {
  TRebuildBatch batch;
  rb_stacked->setChecked(true);
  tb_sphere->setValue(tb_sphere->minimum());
  ud_shift->SetPosition(2);
  ud_taper->SetPosition(100);
  NewKnot(ed_braid->text().toStdString());
}

void TForm1::but_flat_disksClick(QObject* Sender) { FlatPreset(Sender == but_flat_ribbons, tb_sphere->minimum()); }

void TForm1::but_flatballsClick(QObject* Sender) { FlatPreset(Sender == but_flat_tubes, tb_sphere->maximum()); }

// Shared by the four flat buttons, which differ in T-joints and sphere slider end. The T-joint
// switch and the layout come before the slider, whose pass sizes the disks by both.
void TForm1::FlatPreset(bool TJoints, int Sphere) {
  TRebuildBatch batch;
  cb_tjoint->setChecked(TJoints);
  rb_flat2->setChecked(true);
  ud_shift->SetPosition(0);
  tb_sphere->setValue(Sphere);
  ud_taper->SetPosition(0);
  NewKnot(ed_braid->text().toStdString());
}

void TForm1::but_swap_torusClick() {
  {
    TRebuildBatch batch;
    // Both values are read before either is written. From 2 and 3 the controls pass through 3 and
    // 3, a state the batch keeps from being built.
    const int32_t p = ud_tbig->Position(), q = ud_tsmall->Position();
    ud_tbig->SetPosition(q);
    ud_tsmall->SetPosition(p);
  }
  RebuildSurface();
}

void TForm1::but_show_torusClick() {
  {
    TRebuildBatch batch;
    cb_shmat[1]->setChecked(true);
  }
  // cb_shmat[1] only invalidates the scene through its own handler, so the rebuild is asked for
  // here, and it runs even if the box was already checked.
  RebuildSurface();
}

void TForm1::but_show_bandClick() {
  {
    TRebuildBatch batch;
    cb_shmat[1]->setChecked(false);
  }
  RebuildSurface();
}

namespace {

// Connects a control's change to a handler that runs inside the error guard.
template <class TControl, class TSignal, class THandler>
void Bind(TControl* Control, TSignal Signal, TForm1* Form, THandler Handler) {
  // Form is the connection's context object, so Qt drops the connection when the form is
  // destroyed. The lambda takes no arguments, which lets signals with different parameters share
  // one kind of handler.
  QObject::connect(Control, Signal, Form, [Form, Handler] { Guarded([&] { (Form->*Handler)(); }); });
}

template <class THandler>
void BindUpDown(TUpDown* Control, TForm1* Form, THandler Handler) {
  // valueChanged also fires when code sets a new value, not just on user input; that is why
  // SuppressRebuild and SkipRotationRebuild exist.
  Bind(Control, &QSpinBox::valueChanged, Form, Handler);
}

template <class THandler>
void BindCheck(QCheckBox* Control, TForm1* Form, THandler Handler) {
  Bind(Control, &QCheckBox::toggled, Form, Handler);
}

// A radio button's click: it was checked (unchecking its neighbours is no click of theirs).
template <class THandler>
void BindRadio(QRadioButton* Control, TForm1* Form, THandler Handler) {
  QObject::connect(Control, &QRadioButton::toggled, Form, [Form, Handler](bool Checked) {
    if (Checked) Guarded([&] { (Form->*Handler)(); });
  });
}

template <class THandler>
void BindButton(QPushButton* Control, TForm1* Form, THandler Handler) {
  // clicked does not fire on setChecked, so but_sestartClick can release its button without
  // running itself again.
  Bind(Control, &QPushButton::clicked, Form, Handler);
}

}  // namespace

// Call once, after the controls have been created: a second call would add a second set of
// connections and run the handlers twice per change.
void TForm1::BindHandlers() {
  // Build settings: rebuild.
  for (TUpDown* ud : {ud_height, ud_diameter, ud_distance, ud_taper, ud_diax, ud_diay, ud_shift, ud_tubecurve,
                      ud_knwidth, ud_split, ud_subdiv, ud_ccsub, ud_presmooth, ud_tuberes, ud_tbig, ud_tsmall,
                      ud_smdt, ud_minlinkseg})
    BindUpDown(ud, this, &TForm1::ed_heightChange);
  // Only cb_shmat 4 to 7 rebuild; 1 to 3 are bound further down and just invalidate the scene.
  for (QCheckBox* cb : {cbsmooth, cb_tjoint, cb_wand, cb_shmat[4], cb_shmat[5], cb_shmat[6], cb_shmat[7]})
    BindCheck(cb, this, &TForm1::ed_heightChange);
  for (QRadioButton* rb : {rb_stacked, rb_split, rb_flat2, rb_flat}) BindRadio(rb, this, &TForm1::ed_heightChange);
  Bind(ed_wands, &QLineEdit::textChanged, this, &TForm1::ed_heightChange);

  // Display settings: the scene is compiled again at the next frame.
  for (TUpDown* ud : {ud_transp, ud_linewidth, ud_foc_length, ud_linkdia, ud_linkoffset, ud_lr_light, ud_ud_light,
                      ud_smoothrot, ud_psnonbnd, ud_minsurf})
    BindUpDown(ud, this, &TForm1::ed_ccsubChange);
  for (QCheckBox* cb : {cb_shmat[1], cb_shmat[2], cb_shmat[3], cb_moebius_color, cb_iso, cb_torus, cb_convexflat2,
                        cb_multitwist, cb_reduce, sh_construct, cb_simple_morph, cb_beziertubes, cb_smoothdisks,
                        cb_smoothtubes})
    BindCheck(cb, this, &TForm1::ed_ccsubChange);
  BindRadio(rb_flatdt, this, &TForm1::ed_ccsubChange);

  // The rotations have their own handler because RebuildSurface writes them too, and it must be
  // able to tell its own writes from the user's.
  BindUpDown(ud_r1, this, &TForm1::Edit5Change);
  BindUpDown(ud_r2, this, &TForm1::Edit5Change);
  BindCheck(cb_autotwist, this, &TForm1::cb_autotwistClick);
  for (int i = 1; i <= 12; ++i) {
    TColorSwatch* swatch = sh_col[i];
    // The pointer is captured by value, so each swatch's callback keeps its own swatch after the
    // loop has ended.
    swatch->OnMouseDown = [this, swatch] { Guarded([&] { sh_col1MouseDown(swatch); }); };
  }
  for (QSlider* tb : {tb_smooth, tb_res, tb_sphere}) Bind(tb, &QSlider::valueChanged, this, &TForm1::tb_SliderChange);
  BindButton(Button1, this, &TForm1::Button1Click);
  BindButton(Button8, this, &TForm1::Button8Click);

  // Presets; the pairs tell their buttons apart by the sender.
  const auto preset = [this](QPushButton* Button, void (TForm1::*Handler)(QObject*)) {
    connect(Button, &QPushButton::clicked, this, [this, Button, Handler] {
      Guarded([&] { (this->*Handler)(Button); });
    });
  };
  preset(but_stacked_disks, &TForm1::but_stacked_disksClick);
  preset(but_stacked_disks2, &TForm1::but_stacked_disksClick);
  preset(but_flat_disks, &TForm1::but_flat_disksClick);
  preset(but_flat_ribbons, &TForm1::but_flat_disksClick);
  preset(but_flatballs, &TForm1::but_flatballsClick);
  preset(but_flat_tubes, &TForm1::but_flatballsClick);
  BindButton(but_stackedballs, this, &TForm1::but_stackedballsClick);
  BindButton(but_braid, this, &TForm1::but_braidClick);
  BindButton(but_swap_torus, this, &TForm1::but_swap_torusClick);
  BindButton(but_show_torus, this, &TForm1::but_show_torusClick);
  BindButton(but_show_band, this, &TForm1::but_show_bandClick);

  // Knot choice.
  pb_braid->OnPaint = [this](QPainter& Canvas, int Width, int Height) {
    Guarded([&] { pb_braidPaint(Canvas, Width, Height); });
  };
  // activated fires on a user's choice only, so code may set the index without loading a knot.
  connect(cb_knottable, &QComboBox::activated, this, [this] { Guarded([&] { cb_knottableChange(); }); });
  BindButton(Button5, this, &TForm1::Button5Click);
  BindButton(Button2, this, &TForm1::Button2Click);

  // Smoothing and refine.
  BindButton(but_sestart, this, &TForm1::but_sestartClick);
  BindButton(Button6, this, &TForm1::Button6Click);
  BindButton(Button4, this, &TForm1::Button4Click);
  BindButton(Button14, this, &TForm1::Button14Click);
  // Edit9Change just reads the smoothing parameters again; the surface is not rebuilt, so its
  // smoothed shape survives a change of these values.
  for (TUpDown* ud : {ud_seniter, ud_krep, ud_sedt, ud_hatr, ud_beta, ud_alpha, ud_rscale, ud_dtfac, ud_damp, ud_noise,
                      ud_pressure, ud_BendForce, ud_att_interior, ud_planeforce, ud_sphereforce})
    BindUpDown(ud, this, &TForm1::Edit9Change);
  for (QCheckBox* cb : {cb_checkcol, cb_bendknot}) BindCheck(cb, this, &TForm1::Edit9Change);
  // These switches go through SetForceFields instead, which is also given the current view's
  // centre, matrix and scale.
  for (QCheckBox* cb : {cb_planeforceon, cb_sphereforceon}) BindCheck(cb, this, &TForm1::cb_planeforceonClick);

  // Display settings that only redraw.
  BindUpDown(ud_shininess, this, &TForm1::ClickForceRedraw);
  BindCheck(cbshline, this, &TForm1::ClickForceRedraw);
  BindCheck(cb_dir_light, this, &TForm1::ClickForceRedraw);
  BindCheck(cb_world_light, this, &TForm1::cb_texturemappedClick);
  BindCheck(cb_showsurfaces, this, &TForm1::cb_showlinksClick);
  BindCheck(cb_showlinks, this, &TForm1::cb_showlinksClick);
  for (QRadioButton* rb : {rb_x, rb_y, rb_z}) BindRadio(rb, this, &TForm1::rb_yClick);
  BindButton(Button18, this, &TForm1::Button18Click);
  for (TUpDown* ud : {ud_imgscale, ud_antialias, ud_jpqual}) BindUpDown(ud, this, &TForm1::UpdateImageSizeLabels);
  for (TColorSwatch* swatch : {sh_specular, sh_background, sh_background2})
    swatch->OnMouseDown = [this, swatch] { Guarded([&] { sh_diffuseMouseDown(swatch); }); };
  BindButton(button22, this, &TForm1::button22Click);
  BindButton(Button23, this, &TForm1::Button23Click);
  BindCheck(cb_jpg, this, &TForm1::cb_jpgClick);

  // Image export and the roller coaster.
  for (QPushButton* b : {but_save, but_copy})
    connect(b, &QPushButton::clicked, this, [this, b] { Guarded([&] { but_save_picClick(b); }); });
  BindButton(but_start_race, this, &TForm1::but_start_raceClick);
  BindButton(but_restart, this, &TForm1::but_restartClick);
  // The numbers are RaceCameraPreset's arguments and do not follow the button names: Button25
  // comes last with 4.
  const std::pair<QPushButton*, int32_t> presets[] = {{Button24, 1}, {Button27, 2}, {Button29, 3}, {Button25, 4}};
  for (const auto& [button, preset] : presets)
    connect(button, &QPushButton::clicked, this, [this, preset] { Guarded([&] { RaceCameraPreset(preset); }); });

  // Windows.
  BindButton(but_advanced, this, &TForm1::but_advancedClick);
  BindButton(but_fullscreen, this, &TForm1::but_fullscreenClick);

  // The OpenGL panel.
  GLPanel1->OnGLInit = [this](TGLPanel&) { Guarded([&] { GLPanel1GLInit(); }); };
  // The panel's callbacks are assigned, not connected, so Qt does not drop them with the form.
  // They hold this, and the form must therefore be alive whenever the panel calls them.
  GLPanel1->OnResize = [this](TGLPanel&) { Guarded([&] { GLPanel1Resize(); }); };
  // A frame's error reaches the box through OnError, after the paint.
  GLPanel1->OnRedraw = [this](TGLPanel&) { GLPanel1Redraw(); };
  GLPanel1->OnError = [](std::exception_ptr Error) { ShowErrorBox(Error); };
  GLPanel1->OnMouseDown = [this](TGLPanel&, const TShiftState& Shift, int32_t X, int32_t Y) {
    Guarded([&] { GLPanel1MouseDown(Shift, X, Y); });
  };
  GLPanel1->OnMouseMove = [this](TGLPanel&, const TShiftState& Shift, int32_t X, int32_t Y) {
    Guarded([&] { GLPanel1MouseMove(Shift, X, Y); });
  };
  GLPanel1->OnMouseUp = [this](TGLPanel&, const TShiftState&, int32_t, int32_t) {
    Guarded([&] { GLPanel1MouseUp(); });
  };
}

}  // namespace plicorama
