// The main window's frame: creation and the start-up sequence, closing, the
// keys, hiding the controls, the OpenGL panel's events and the handlers that
// only redraw.
#include "app/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>
#include <cmath>

#include "app/advanced_window.h"
#include "app/app_state.h"
#include "app/user_dialogs.h"
#include "knots/knot_table.h"
#include "layout/home_view.h"
#include "layout/shared_flags.h"
#include "mesh/smoothing_params.h"
#include "platform/errors.h"
#include "view/camera.h"
#include "view/color_conversion.h"
#include "export/image_export.h"
#include "view/mouse_navigation.h"
#include "view/scene.h"
#include "view/view_state.h"

namespace plicorama {

TSeiffert CurSurface;
TParams CurSettings;
int32_t SelectedKnot = 0;
int32_t RefineCount = 0;
bool SkipRotationRebuild = false;
bool ApplicationTerminating = false;

namespace {

// The default colours of the twelve swatches, as red, green, blue.
constexpr int kStartColors[12][3] = {
    {240, 200, 150}, {200, 120, 33},  {200, 120, 33},  {240, 200, 150}, {100, 100, 250}, {150, 150, 250},
    {252, 225, 118}, {120, 231, 250}, {250, 139, 120}, {153, 250, 120}, {100, 100, 100}, {200, 200, 200},
};

}  // namespace

// The controls must exist before BindHandlers and the event filters use them, and FormCreate comes
// last because it fills those controls and builds the first surface.
TForm1::TForm1(Tforma& Advanced) : QWidget(nullptr), forma_(Advanced) {
  setObjectName("Form1");
  setWindowTitle("Kelmora - Plicorama");
  move(9, 8);
  resize(783, 580);
  BuildControlsLayout();
  CreateLoopHosts();
  BindHandlers();
  // From here on the handlers of the advanced window reach this one.
  forma_.SetMainWindow(this);
  ed_braid->installEventFilter(this);
  ud_foc_length->installEventFilter(this);
  ed_winw->installEventFilter(this);
  ed_winh->installEventFilter(this);
  Guarded([&] { FormCreate(); });
}

TForm1::~TForm1() {
  // Clears the pointer so that the advanced window does not call a destroyed window. The
  // comparison leaves the pointer alone if another main window has been set since.
  if (forma_.MainWindow() == this) forma_.SetMainWindow(nullptr);
}

void TForm1::FormCreate() {
  SetDefaultColors();
  SetDefaultShapeParameters();
  // A new window starts with an empty knot-table list.
  KnotTableList = TKnotTableList{};
  FillKnotTable();
  for (const std::string& item : KnotTableList.Items) cb_knottable->addItem(QString::fromStdString(item));
  cb_knottable->setCurrentIndex(KnotTableList.ItemIndex);
  but_stacked_disksClick(nullptr);
  // Cleared only after the knot list and the start values are in place, right before the first
  // surface is built.
  SuppressRebuild = false;
  RebuildSurface();
  ResetView(SurfaceCenter, View);
  RebuildSurface();
  SmoothingParams.AvgEdgeKnown = false;
  SmoothingParams.FirstRun = true;
  hide();
  Race.Active = false;
  RaceCameraPreset(1);
  but_restartClick();
}

void TForm1::SetDefaultColors() {
  // sh_col counts from 1 and the colour table from 0, so sh_col[1] takes row 0, which is 240, 200,
  // 150.
  for (int i = 1; i <= 12; ++i)
    sh_col[i]->SetColor(PackColor(kStartColors[i - 1][0], kStartColors[i - 1][1], kStartColors[i - 1][2]));
  ResetView(SurfaceCenter, View);
  SmoothedMode = false;
  BuildForSmoothing = false;
}

void TForm1::but_advancedClick() {
  forma_.show();
  // show does nothing for a window that is already visible, so raise is what brings it back to the
  // front.
  forma_.raise();
}

void TForm1::closeEvent(QCloseEvent* Event) {
  // Set before the busy test, so a running export is told to stop whichever branch follows.
  ExportCancel = true;
  if (Race.Active || SmoothLoopRunning || SmoothedMode || ExportBusy) {
    // A loop or an export runs on this window: keep it until that has seen
    // its flag and returned.
    Event->ignore();
    Race.Active = false;
    SmoothLoopRunning = false;
    SmoothedMode = false;
  } else {
    Event->accept();
  }
  ApplicationTerminating = true;
  // TApplication turns off quitting on the last closed window, so closing this one has to ask for
  // it.
  QCoreApplication::quit();
}

void TForm1::PreviewKey(int Key, Qt::KeyboardModifiers Shift) {
  Guarded([&] { FormKeyDown(Key, Shift); });
}

// Receives the keys of both windows, as the advanced window forwards its own. The keys are not
// consumed, so Ctrl+C in an edit box starts the picture copy and still reaches the edit box.
void TForm1::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  // Drops modifiers such as the keypad flag, which would spoil the exact comparison below. Ctrl+C
  // matches, Ctrl+Shift+C does not.
  const Qt::KeyboardModifiers keys = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                              Qt::MetaModifier);
  if (Key == Qt::Key_F1) {
    but_restartClick();
    but_start_raceClick();
  } else if (Key == Qt::Key_C && keys == Qt::ControlModifier && QGuiApplication::mouseButtons() == Qt::NoButton) {
    // Passes the copy button as the one clicked, so the shortcut takes the path of that button.
    but_save_picClick(but_copy);
  } else if (Key == Qt::Key_Escape) {
    // Escape switches between the two states, and panel_control alone tells which one holds.
    // isHidden reports whether the panel itself was hidden, even while the whole window is not
    // visible.
    if (!panel_control->isHidden()) {
      but_fullscreenClick();
    } else {
      // The layout gives the view the client area less the right panel's
      // width and the bottom strip's height.
      GLPanel1->hide();
      panel_message->show();
      panel_control->show();
      GLPanel1->show();
    }
  }
}

// Undone by the Escape branch of FormKeyDown. Both panels must be hidden and shown together, since
// only panel_control is tested there.
void TForm1::but_fullscreenClick() {
  GLPanel1->hide();
  panel_message->hide();
  panel_control->hide();
  GLPanel1->show();
}

bool TForm1::eventFilter(QObject* Watched, QEvent* Event) {
  // The braid edit is handled on key release, when its text already includes the key; the other
  // edits react to the press.
  if (Watched == ed_braid && Event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    Guarded([&] { ed_braidKeyUp(key); });
  } else if (Watched == ud_foc_length && Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    Guarded([&] { ed_marginKeyDown(key); });
  } else if ((Watched == ed_winw || Watched == ed_winh) && Event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(Event)->key();
    Guarded([&] { ed_winwKeyDown(key); });
  }
  // Returning false passes the event on, so the watched control still handles the key itself.
  return false;
}

// Takes a fresh snapshot of the view settings from both windows. It runs for each redraw and each
// mouse press or move on the panel, so it should stay cheap and change nothing.
TViewControls TForm1::ReadViewControls() const {
  TViewControls c;
  c.cb_iso = cb_iso->isChecked();
  c.ud_foc_length = ud_foc_length->Position();
  c.rb_y = rb_y->isChecked();
  c.rb_z = rb_z->isChecked();
  c.rb_x = rb_x->isChecked();
  c.ud_lr_light = ud_lr_light->Position();
  c.ud_ud_light = ud_ud_light->Position();
  c.cb_dir_light = cb_dir_light->isChecked();
  c.cb_world_light = cb_world_light->isChecked();
  c.sh_background = sh_background->Color();
  c.sh_background2 = sh_background2->Color();
  c.sh_specular = sh_specular->Color();
  c.ud_shininess = ud_shininess->Position();
  c.cb_useskystand = forma_.cb_useskystand->isChecked();
  c.cb_useskyrace = forma_.cb_useskyrace->isChecked();
  c.Ride = ReadRaceControls();
  forma_.ReadDuplicateSettings(c.Duplicate);
  c.cb_showsurfaces = cb_showsurfaces->isChecked();
  c.cbshline = cbshline->isChecked();
  c.ud_linewidth = ud_linewidth->Position();
  c.cb_moebius_color = cb_moebius_color->isChecked();
  c.RefineCount = RefineCount;
  return c;
}

void TForm1::GLPanel1GLInit() { InitSceneGL(GLPanel1->PixelWidth(), GLPanel1->PixelHeight()); }

void TForm1::GLPanel1Redraw() {
  // ReadParams is handed over as a callback, so the build settings are read from the controls only
  // when RedrawScene calls it.
  RedrawScene(GLPanel1->PixelWidth(), GLPanel1->PixelHeight(), CurSurface, CurSettings, ReadViewControls(),
              [this](TParams& Settings) { ReadParams(Settings); });
}

void TForm1::GLPanel1Resize() {
  UpdateImageSizeLabels();
  InvalidateScene(*GLPanel1);
  InvalidateScene(*GLPanel1);
}

void TForm1::GLPanel1MouseDown(const TShiftState& Shift, int32_t X, int32_t Y) {
  // The panel size is given in window units, not in framebuffer pixels as for drawing: on a screen
  // with ratio 2, a panel 800 wide has 1600 pixels. A redraw follows only if MouseDown returns
  // true, and it does not invalidate the scene.
  if (MouseDown(Shift, X, Y, GLPanel1->width(), GLPanel1->height(), View, ReadViewControls())) GLPanel1->Redraw();
}

void TForm1::GLPanel1MouseMove(const TShiftState& Shift, int32_t X, int32_t Y) {
  if (MouseMove(Shift, X, Y, GLPanel1->width(), GLPanel1->height(), View, ReadViewControls())) GLPanel1->Redraw();
}

void TForm1::GLPanel1MouseUp() { MouseUp(); }

void TForm1::ClickForceRedraw() { InvalidateScene(*GLPanel1); }

void TForm1::cb_showlinksClick() { InvalidateScene(*GLPanel1); }

void TForm1::rb_yClick() { RebuildSurface(); }

void TForm1::Button18Click() {
  ResetView(SurfaceCenter, View);
  InvalidateScene(*GLPanel1);
}

void TForm1::ed_marginKeyDown(int Key) {
  if (Key == Qt::Key_Return || Key == Qt::Key_Enter) InvalidateScene(*GLPanel1);
}

namespace {

// The integer a size edit holds, or the conversion error.
int32_t EditInteger(const QLineEdit* Edit) {
  // Spaces around the number are accepted. Empty text, "12.5" and numbers beyond the int range
  // fail and throw.
  bool ok = false;
  const int32_t value = Edit->text().trimmed().toInt(&ok, 10);
  if (!ok) throw RangeError("'" + Edit->text().toStdString() + "' is not a valid integer value");
  return value;
}

}  // namespace

void TForm1::ed_winwKeyDown(int Key) {
  if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
  // Both edits are converted before anything is resized, so an invalid height leaves the window as
  // it was.
  int32_t a = EditInteger(ed_winw), b = EditInteger(ed_winh);
  // A view larger than the screen gets a framebuffer no one can see, and a
  // huge one fails or exhausts memory: the typed size stays within the screen.
  const QRect screen = this->screen()->availableGeometry();
  // The sizes count the pixels of the view's framebuffer, which an export
  // writes: on a scaled screen a window unit holds several.
  const double ratio = GLPanel1->devicePixelRatioF();
  // Zero and negative sizes become 1. The inner max keeps the upper bound from falling below the
  // lower one, which std::clamp does not allow. A screen 1280 units wide at ratio 1.5 allows up to
  // 1920 pixels.
  a = std::clamp(a, 1, std::max(1, static_cast<int32_t>(screen.width() * ratio)));
  b = std::clamp(b, 1, std::max(1, static_cast<int32_t>(screen.height() * ratio)));
  // Turns pixels back into window units: 1000 pixels at ratio 1.5 give 667 units. The rounding
  // means the view can differ from the typed size by a pixel or so.
  const int32_t viewW = std::max(1, static_cast<int32_t>(std::lround(a / ratio)));
  const int32_t viewH = std::max(1, static_cast<int32_t>(std::lround(b / ratio)));
  // The difference between window and view is what the panels around it take up. With a window 783
  // wide and a view of 600, 183 is added to the new view width.
  resize(viewW + (width() - GLPanel1->width()), viewH + (height() - GLPanel1->height()));
  InvalidateScene(*GLPanel1);
}

// Serves whichever swatch is passed in. The dialog starts from a copy of its colour, so cancelling
// leaves the swatch and the scene untouched.
void TForm1::sh_diffuseMouseDown(TColorSwatch* Swatch) {
  TColorValue color = Swatch->Color();
  if (!Dialogs().ChooseColor(color)) return;
  Swatch->SetColor(color);
  InvalidateScene(*GLPanel1);
}

void TForm1::button22Click() {
  sh_background->SetColor(kColorSilver);
  sh_background2->SetColor(kColorSilver);
  RebuildSurface();
}

void TForm1::Button23Click() {
  sh_background->SetColor(PackColor(62, 73, 96));
  sh_background2->SetColor(PackColor(207, 213, 224));
  RebuildSurface();
}

void TForm1::cb_jpgClick() { SavePictureFileName.clear(); }

// Also overwrites sizes typed but not yet confirmed with Enter. For a view of 600 x 400, a scale
// of 3 shows "1800 x 1200" and an antialias of 4 shows 16 samples, as the samples form an n by n
// grid; an antialias of 1 leaves the label empty. The 64-bit products cannot overflow with 16-bit
// positions.
void TForm1::UpdateImageSizeLabels() {
  const int64_t w = GLPanel1->PixelWidth(), h = GLPanel1->PixelHeight();
  const int64_t s = ud_imgscale->Position(), n = ud_antialias->Position();
  ed_winw->setText(QString::number(w));
  ed_winh->setText(QString::number(h));
  lab_imgscale->setText(QString("%1 x %2").arg(s * w).arg(s * h));
  lab_aa->setText(n == 1 ? QString() : QString("%1 samples").arg(n * n));
}

}  // namespace plicorama
