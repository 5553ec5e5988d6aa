// The advanced-options window: the roller coaster's camera and speed, texture
// mapping, the resampling filter of image export, saving the geometry and the
// duplicate copy of the scene. Created hidden before the main window, shown
// by "Advanced...", on top of the main window and not modal; its keys go to
// the main window.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

#include "app/application.h"
#include "app/controls.h"
#include "view/view_controls.h"

namespace plicorama {

class TForm1;

class Tforma : public QWidget, public TKeyPreview {
 public:
  Tforma();

  // The main window, which takes the keys of this one.
  void SetMainWindow(TForm1* Main) { main_ = Main; }
  TForm1* MainWindow() const { return main_; }

  void FormCreate();
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  // The duplicate copy as the view draws it: rotations as they stand,
  // translations in hundredths.
  void ReadDuplicateSettings(TDuplicate& Duplicate) const;
  // The surface and the sky "Load...", run by the main window.
  void but_loadbitmapClick();
  void Button26Click();
  // Any of the six check boxes of "Texture": a rebuild once a picture is loaded.
  void cb_texhidecracksClick();
  // "Width", "Offset" or "Stretch" of "Texture": new texture coordinates.
  void Edit29Change();
  void cb_duponClick();
  void cb_smallstepsClick();
  void but_reset_rotClick();
  void but_reset_traClick();
  // "Save...": the surface and its link tubes as an OBJ file.
  void Button1Click();
  void PreviewKey(int Key, Qt::KeyboardModifiers Shift) override;

  QTabWidget* PageControl1;
  // Tab "one", "Race control".
  TUpDown *ud_speed, *ud_acc, *ud_roll, *ud_pitch, *ud_yaw, *ud_lr, *ud_bf, *ud_ud;
  // Tab "one", "Texture".
  QCheckBox *cb_texturemapped, *cb_texturemappedrace, *cb_texonmesh, *cb_texhidecracks;
  TUpDown *ud_twid, *ud_toff, *ud_tstretch;
  QPushButton* but_loadbitmap;
  QCheckBox *cb_useskystand, *cb_useskyrace;
  QPushButton* Button26;
  // Tab "one", "Image filter (save/copy)".
  QComboBox* cb_filter;
  TUpDown *ud_blur, *ud_jitter, *ud_seed;
  // Tab "two", "Save geometry" and "Duplicate".
  QPushButton* Button1;  // "Save..."
  QCheckBox *cb_dupon, *cb_save;
  TUpDown *ud_rx, *ud_ry, *ud_rz, *ud_tx, *ud_ty, *ud_tz;
  QCheckBox* cb_smallsteps;
  QPushButton *but_reset_rot, *but_reset_tra;

 private:
  void BindHandlers();

  TForm1* main_ = nullptr;
};

}  // namespace plicorama
