/*
 * Builds a stay-on-top window with two tabs of controls, keeps the settings in those controls and
 * passes actions on to the main window. The constructor creates the controls with their start
 * values and only then lets BindHandlers connect the signals, so the start values reach no
 * handler. Handlers that need the main window go through main_, which is null until SetMainWindow
 * is called, and do nothing while it is. Settings are read from the public control pointers, or
 * through ReadDuplicateSettings for the duplicate copy.
 */
#include "app/advanced_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_state.h"
#include "app/main_window.h"
#include "export/file_names.h"
#include "export/obj_file.h"
#include "app/user_dialogs.h"

namespace plicorama {

namespace {

// Page must already have a layout, which NewPage gives it. The grid installs itself as the layout
// of the box when it is constructed, and GridOf depends on that.
QGroupBox* NewGroup(QWidget* Page, const char* Caption) {
  auto* box = new QGroupBox(Caption, Page);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setVerticalSpacing(2);
  Page->layout()->addWidget(box);
  return box;
}

// The cast is unchecked. It holds for boxes made by NewGroup, whose layout is a QGridLayout.
QGridLayout* GridOf(QGroupBox* Box) { return static_cast<QGridLayout*>(Box->layout()); }

// Fills two cells of Row: the label in column 0, the up-down in column 1. Box is the parent of
// both and deletes them, so the caller does not own the returned pointer.
TUpDown* AddUpDown(QGroupBox* Box, int Row, const char* Caption, const char* UpDownName, const char* EditName,
                   int Min, int Max, int Default, int Step = 1, const char* Hint = nullptr) {
  auto* label = new QLabel(Caption, Box);
  auto* ud = new TUpDown(Box, UpDownName, EditName, Min, Max, Default, Step);
  if (Hint)  // on the whole row: the label, the up-down and its edit box
    for (QWidget* part : {static_cast<QWidget*>(label), static_cast<QWidget*>(ud), static_cast<QWidget*>(ud->EditBox())})
      part->setToolTip(Hint);
  GridOf(Box)->addWidget(label, Row, 0);
  GridOf(Box)->addWidget(ud, Row, 1);
  return ud;
}

QCheckBox* AddCheck(QGroupBox* Box, int Row, int Col, const char* Name, const char* Caption, bool Checked) {
  auto* cb = new QCheckBox(Caption, Box);
  cb->setObjectName(Name);
  cb->setChecked(Checked);
  GridOf(Box)->addWidget(cb, Row, Col);
  return cb;
}

// Latching is left at its default of false, so the button springs back after a click.
QPushButton* AddButton(QGroupBox* Box, int Row, int Col, const char* Name, const char* Caption) {
  QPushButton* b = NewButton(Box, Name, Caption);
  GridOf(Box)->addWidget(b, Row, Col);
  return b;
}

// The page gets a QVBoxLayout because NewGroup adds its boxes to the page's layout and the
// constructor casts that layout to QVBoxLayout for the closing stretch.
QWidget* NewPage(QTabWidget* Pages, const char* Caption) {
  auto* page = new QWidget(Pages);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(2, 2, 2, 2);
  Pages->addTab(page, Caption);
  return page;
}

}  // namespace

// With no parent this is a top-level window that no other widget deletes. CustomizeWindowHint
// switches off the default title bar hints, so the title and the close button have to be asked for
// by name.
Tforma::Tforma()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
  setObjectName("forma");
  setWindowTitle("Advanced options");
  move(568, 118);
  resize(265, 624);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  fill->addWidget(PageControl1);

  QWidget* one = NewPage(PageControl1, "one");
  QGroupBox* race = NewGroup(one, "Race control");
  ud_speed = AddUpDown(race, 0, "Velocity", "ud_speed", "ed_speed", -100, 100, 10);
  ud_acc = AddUpDown(race, 1, "Accelerate", "ud_acc", "ed_acc", -100, 100, 30);
  GridOf(race)->addWidget(new QLabel("Camera", race), 2, 0);
  ud_roll = AddUpDown(race, 3, "Roll", "ud_roll", "ed_roll", -180, 180, 90, 5);
  ud_pitch = AddUpDown(race, 4, "Pitch", "ud_pitch", "ed_pitch", -180, 180, 0, 5);
  ud_yaw = AddUpDown(race, 5, "Yaw", "ud_yaw", "ed_yaw", -180, 180, 0, 5);
  ud_lr = AddUpDown(race, 6, "Left/right", "ud_lr", "ed_lr", -180, 180, -5);
  ud_bf = AddUpDown(race, 7, "Back/front", "ud_bf", "ed_bf", -180, 180, 10);
  ud_ud = AddUpDown(race, 8, "Up/down", "ud_ud", "ed_ud", -180, 180, 5);

  QGroupBox* texture = NewGroup(one, "Texture");
  GridOf(texture)->addWidget(new QLabel("On surface", texture), 0, 0);
  cb_texturemapped = AddCheck(texture, 0, 1, "cb_texturemapped", "Use standard", false);
  cb_texturemappedrace = AddCheck(texture, 0, 2, "cb_texturemappedrace", "Use racing", true);
  cb_texonmesh = AddCheck(texture, 1, 1, "cb_texonmesh", "Mesh", false);
  cb_texhidecracks = AddCheck(texture, 1, 2, "cb_texhidecracks", "Hide cracks", false);
  // The edits of these three up-downs do not follow the ud_/ed_ pattern: a search by name finds
  // the edit of ud_twid as Edit29, not as ed_twid.
  ud_twid = AddUpDown(texture, 2, "Width", "ud_twid", "Edit29", 0, 100, 5);
  ud_toff = AddUpDown(texture, 3, "Offset", "ud_toff", "Edit30", -100, 100, 3);
  ud_tstretch = AddUpDown(texture, 4, "Stretch", "ud_tstretch", "Edit31", 0, 1000, 10);
  but_loadbitmap = AddButton(texture, 5, 1, "but_loadbitmap", "Load...");
  GridOf(texture)->addWidget(new QLabel("On sky", texture), 6, 0);
  cb_useskystand = AddCheck(texture, 6, 1, "cb_useskystand", "Use standard", false);
  cb_useskyrace = AddCheck(texture, 6, 2, "cb_useskyrace", "Use racing", true);
  Button26 = AddButton(texture, 7, 1, "Button26", "Load...");

  QGroupBox* filter = NewGroup(one, "Image filter (save/copy)");
  GridOf(filter)->addWidget(new QLabel("Filter", filter), 0, 0);
  cb_filter = new QComboBox(filter);
  cb_filter->setObjectName("cb_filter");
  cb_filter->addItems({"Box", "Quadratic", "B-spline", "Mitchell", "Lanczos"});
  // Adding items to an empty combo box selects the first one. This clears the selection again
  // until FormCreate sets index 0.
  cb_filter->setCurrentIndex(-1);
  GridOf(filter)->addWidget(cb_filter, 0, 1);
  ud_blur = AddUpDown(filter, 1, "Blur", "ud_blur", "ed_blur", 0, 1000, 100, 5, "Percentage of natural footprint");
  ud_jitter =
      AddUpDown(filter, 2, "Jitter", "ud_jitter", "ed_jitter", 0, 1000, 100, 5, "Percentage random subpixel jittering");
  ud_seed = AddUpDown(filter, 3, "Seed", "ud_seed", "ed_seed", 0, 1000, 0);
  // The stretch takes up the spare height, so the groups stay together at the top of the tab.
  // QLayout itself has no addStretch, hence the cast.
  static_cast<QVBoxLayout*>(one->layout())->addStretch(1);

  QWidget* two = NewPage(PageControl1, "two");
  QGroupBox* geometry = NewGroup(two, "Save geometry");
  Button1 = AddButton(geometry, 0, 0, "Button1", "Save...");
  QGroupBox* duplicate = NewGroup(two, "Duplicate");
  cb_dupon = AddCheck(duplicate, 0, 0, "cb_dupon", "On", false);
  cb_save = AddCheck(duplicate, 0, 1, "cb_save", "Save", false);
  GridOf(duplicate)->addWidget(new QLabel("Rotate:", duplicate), 1, 0);
  // The step of 15 here and the step of 10 for the translations are those of an unchecked
  // cb_smallsteps. cb_smallstepsClick repeats both numbers, so they have to change together.
  ud_rx = AddUpDown(duplicate, 2, "X", "ud_rx", "ed_rx", -360, 360, 0, 15);
  ud_ry = AddUpDown(duplicate, 3, "Y", "ud_ry", "ed_ry", -360, 360, 0, 15);
  ud_rz = AddUpDown(duplicate, 4, "Z", "ud_rz", "ed_rz", -360, 360, 0, 15);
  GridOf(duplicate)->addWidget(new QLabel("Translate:", duplicate), 5, 0);
  // Positions count hundredths: the range of -1000 to 1000 stands for shifts of -10 to 10, and one
  // step of 10 for 0.1.
  ud_tx = AddUpDown(duplicate, 6, "X", "ud_tx", "ed_tx", -1000, 1000, 0, 10);
  ud_ty = AddUpDown(duplicate, 7, "Y", "ud_ty", "ed_ty", -1000, 1000, 0, 10);
  ud_tz = AddUpDown(duplicate, 8, "Z", "ud_tz", "ed_tz", -1000, 1000, 0, 10);
  cb_smallsteps = AddCheck(duplicate, 9, 0, "cb_smallsteps", "Small steps", false);
  but_reset_rot = AddButton(duplicate, 10, 0, "but_reset_rot", "Reset rotation");
  but_reset_tra = AddButton(duplicate, 10, 1, "but_reset_tra", "Reset translation");
  static_cast<QVBoxLayout*>(two->layout())->addStretch(1);

  // Tab indexes start at 0, so the window opens on tab "two".
  PageControl1->setCurrentIndex(1);
  BindHandlers();
  Guarded([&] { FormCreate(); });
}

// The race and image filter controls get no connection here, so changing one of them calls no
// handler of this window.
void Tforma::BindHandlers() {
  // Drops the value a signal carries, so that handlers without parameters fit every signal; they
  // read the controls instead. The lambda outlives this call and therefore captures Handler by
  // value. With this as the context object, the connection ends when the window is destroyed.
  const auto bind = [this](auto* Control, auto Signal, void (Tforma::*Handler)()) {
    connect(Control, Signal, this, [this, Handler] { Guarded([&] { (this->*Handler)(); }); });
  };
  for (QCheckBox* cb : {cb_texturemapped, cb_texturemappedrace, cb_texonmesh, cb_texhidecracks, cb_useskystand,
                        cb_useskyrace})
    bind(cb, &QCheckBox::toggled, &Tforma::cb_texhidecracksClick);
  for (TUpDown* ud : {ud_twid, ud_toff, ud_tstretch}) bind(ud, &QSpinBox::valueChanged, &Tforma::Edit29Change);
  bind(but_loadbitmap, &QPushButton::clicked, &Tforma::but_loadbitmapClick);
  bind(Button26, &QPushButton::clicked, &Tforma::Button26Click);
  for (QCheckBox* cb : {cb_dupon, cb_save}) bind(cb, &QCheckBox::toggled, &Tforma::cb_duponClick);
  // The signal comes from each up-down separately, so code that writes several of them causes one
  // rebuild for each value that really changes.
  for (TUpDown* ud : {ud_rx, ud_ry, ud_rz, ud_tx, ud_ty, ud_tz}) bind(ud, &QSpinBox::valueChanged, &Tforma::cb_duponClick);
  bind(cb_smallsteps, &QCheckBox::toggled, &Tforma::cb_smallstepsClick);
  bind(but_reset_rot, &QPushButton::clicked, &Tforma::but_reset_rotClick);
  bind(but_reset_tra, &QPushButton::clicked, &Tforma::but_reset_traClick);
  bind(Button1, &QPushButton::clicked, &Tforma::Button1Click);
}

void Tforma::ReadDuplicateSettings(TDuplicate& Duplicate) const {
  Duplicate.DupOn = cb_dupon->isChecked();
  Duplicate.DupSave = cb_save->isChecked();
  Duplicate.RotX = ud_rx->Position();
  Duplicate.RotY = ud_ry->Position();
  Duplicate.RotZ = ud_rz->Position();
  // The division is done in floating point, as an integer division would cut the hundredths off:
  // position 250 gives 2.5, not 2, and -5 gives -0.05.
  Duplicate.TransX = static_cast<double>(static_cast<long double>(ud_tx->Position()) / 100);
  Duplicate.TransY = static_cast<double>(static_cast<long double>(ud_ty->Position()) / 100);
  Duplicate.TransZ = static_cast<double>(static_cast<long double>(ud_tz->Position()) / 100);
}

// The null test covers the time before SetMainWindow and the time after the main window's
// destructor has cleared the pointer.
void Tforma::but_loadbitmapClick() {
  if (main_) main_->but_loadbitmapClick();
}

void Tforma::Button26Click() {
  if (main_) main_->Button26Click();
}

void Tforma::cb_texhidecracksClick() {
  if (main_) main_->cb_texturemappedClick();
}

void Tforma::Edit29Change() {
  if (main_) main_->UpdateTextureCoords();
}

void Tforma::cb_duponClick() {
  if (main_) main_->RebuildSurface();
}

// Changes only how far one arrow press moves. The positions stay and no valueChanged is sent, so
// nothing is rebuilt: a rotation of 45 then goes to 46 instead of 60.
void Tforma::cb_smallstepsClick() {
  const bool small = cb_smallsteps->isChecked();
  for (TUpDown* ud : {ud_rx, ud_ry, ud_rz}) ud->setSingleStep(small ? 1 : 15);
  for (TUpDown* ud : {ud_tx, ud_ty, ud_tz}) ud->setSingleStep(small ? 1 : 10);
}

// An up-down already at 0 sends no signal. Rotations of 30, 0 and 45 therefore cause two rebuilds
// through cb_duponClick, and three zeros cause none.
void Tforma::but_reset_rotClick() {
  for (TUpDown* ud : {ud_rx, ud_ry, ud_rz}) ud->SetPosition(0);
}

void Tforma::but_reset_traClick() {
  for (TUpDown* ud : {ud_tx, ud_ty, ud_tz}) ud->SetPosition(0);
}

namespace {

// Lets ConfirmOverwrite, which asks through a TQuestionBox, put its question in the program's own
// dialogs.
class TDialogQuestions : public TQuestionBox {
 public:
  bool AskYesCancel(const std::string& Warning) override { return Dialogs().AskYesCancel(Warning); }
};

}  // namespace

// Leaves without writing when the file dialog is cancelled or the overwrite is refused. The
// surface is saved as it stands in CurSurface; no rebuild runs first.
void Tforma::Button1Click() {
  if (!main_) return;
  std::string name;
  if (!Dialogs().ChooseSaveFile("OBJ files (*.obj)|*.obj", name)) return;
  // The extension has to be settled before the overwrite check, so that the name asked about is
  // the name written.
  name = EnsureExtension(name, "obj");
  TDialogQuestions questions;
  if (!ConfirmOverwrite(name, questions)) return;
  TObjControls controls;
  // This check box belongs to the main window, which is why the handler needs main_ although the
  // surface and the settings are globals.
  controls.cb_showsurfaces = main_->cb_showsurfaces->isChecked();
  controls.RefineCount = RefineCount;
  SaveObjFile(name, CurSurface, CurSettings, controls);
}

void Tforma::FormCreate() { cb_filter->setCurrentIndex(0); }

// TApplication::notify calls this before the focused control receives the key, and the control
// still gets it afterwards.
void Tforma::PreviewKey(int Key, Qt::KeyboardModifiers Shift) {
  Guarded([&] { FormKeyDown(Key, Shift); });
}

// The main window's shortcuts work here too: F1 pressed in this window starts the ride.
void Tforma::FormKeyDown(int Key, Qt::KeyboardModifiers Shift) {
  if (main_) main_->FormKeyDown(Key, Shift);
}

}  // namespace plicorama
