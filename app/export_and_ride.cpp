// The image buttons and the roller coaster's buttons: the window's side of
// the image export and of the ride loop.
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>

#include "app/advanced_window.h"
#include "app/app_state.h"
#include "app/main_window.h"
#include "app/user_dialogs.h"
#include "layout/shared_flags.h"
#include "view/mouse_navigation.h"
#include "view/race.h"

namespace plicorama {

namespace {

// Gives the export code access to both windows without it knowing them. It keeps references, so
// the two windows must outlive it.
class TWindowExportHost : public TImageExportHost {
 public:
  TWindowExportHost(TForm1& Main, Tforma& Advanced) : main_(Main), advanced_(Advanced) {}

  TExportControls ReadExportControls() override {
    TExportControls c;
    c.ud_imgscale = main_.ud_imgscale->Position();
    c.ud_antialias = main_.ud_antialias->Position();
    c.ud_jpqual = main_.ud_jpqual->Position();
    c.cb_jpg = main_.cb_jpg->isChecked();
    c.Filter.cb_filter = advanced_.cb_filter->currentIndex();
    c.Filter.ud_blur = advanced_.ud_blur->Position();
    c.Filter.ud_jitter = advanced_.ud_jitter->Position();
    c.Filter.ud_seed = advanced_.ud_seed->Position();
    return c;
  }
  // The dialog starts from the name chosen last. The new name is stored only once the dialog is
  // accepted, so cancelling keeps the old one.
  std::optional<std::string> RunSavePictureDialog(const std::string& Filter) override {
    std::string name = main_.SavePictureFileName;
    if (!Dialogs().ChooseSaveFile(Filter, name)) return std::nullopt;
    main_.SavePictureFileName = name;
    return name;
  }
  std::string Caption(TImageButton Button) override { return ButtonOf(Button)->text().toStdString(); }
  void SetCaption(TImageButton Button, const std::string& Caption) override {
    ButtonOf(Button)->setText(QString::fromStdString(Caption));
  }
  bool PauseDown() override { return main_.but_pause->isChecked(); }
  void SetPauseDown(bool Down) override { main_.but_pause->setChecked(Down); }
  void CopyToClipboard(const TBitmap24& Picture) override {
    // This QImage merely refers to the bitmap's memory, and the row length is passed because rows
    // may be padded. The copy below gives the clipboard pixels of its own, which stay valid after
    // Picture is gone.
    const QImage image(Picture.Pixels.begin(), Picture.Width, Picture.Height, Picture.RowBytes(),
                       QImage::Format_BGR888);
    QGuiApplication::clipboard()->setImage(image.copy());
  }
  bool AskYesCancel(const std::string& Warning) override { return Dialogs().AskYesCancel(Warning); }
  // Lets clicks and a close request arrive during an export. The close handler sets the flag that
  // Terminating reports.
  void ProcessMessages() override { ProcessPendingEvents(); }
  bool Terminating() const override { return ApplicationTerminating; }

 private:
  QPushButton* ButtonOf(TImageButton Button) const {
    return Button == TImageButton::Copy ? main_.but_copy : main_.but_save;
  }
  TForm1& main_;
  Tforma& advanced_;
};

class TWindowRaceHost : public TRaceHost {
 public:
  explicit TWindowRaceHost(TForm1& Main) : main_(Main) {}

  void RebuildSurface() override { main_.RebuildSurface(); }
  void Redraw() override { main_.GLPanel1->Redraw(); }
  // The qualified name is needed: inside this class the plain name would find this member function
  // instead of the shared flag.
  bool SmoothLoopRunning() const override { return plicorama::SmoothLoopRunning; }
  // Clearing the flag only asks the loop to stop; it has not returned yet when this call does.
  void StopSmoothLoop() override { plicorama::SmoothLoopRunning = false; }
  // setChecked does not emit clicked, so showing the state this way does not act like a press of
  // the button.
  void ShowRaceButton(bool Running) override {
    main_.but_start_race->setText(Running ? "STOP" : "START");
    main_.but_start_race->setChecked(Running);
  }
  void ProcessMessages() override { ProcessPendingEvents(); }
  bool Terminating() const override { return ApplicationTerminating; }

 private:
  TForm1& main_;
};

}  // namespace

void TForm1::CreateLoopHosts() {
  export_host_ = std::make_unique<TWindowExportHost>(*this, forma_);
  race_host_ = std::make_unique<TWindowRaceHost>(*this);
  smoothing_host_ = MakeWindowSmoothingHost(*this);
}

// Gathers the ride settings from both windows as they are at this moment. Nothing is cached, so a
// change made during a ride shows in the next reading.
TRaceControls TForm1::ReadRaceControls() const {
  TRaceControls c;
  c.but_pause = but_pause->isChecked();
  c.ud_ilink = ud_ilink->Position();
  c.ud_speed = forma_.ud_speed->Position();
  c.ud_acc = forma_.ud_acc->Position();
  c.ud_roll = forma_.ud_roll->Position();
  c.ud_pitch = forma_.ud_pitch->Position();
  c.ud_yaw = forma_.ud_yaw->Position();
  c.ud_bf = forma_.ud_bf->Position();
  c.ud_lr = forma_.ud_lr->Position();
  c.ud_ud = forma_.ud_ud->Position();
  c.MouseDragging = MouseDragMode != 0;
  return c;
}

// One handler serves both buttons and tells them apart by Sender; Ctrl+C passes but_copy to get
// the copying branch.
void TForm1::but_save_picClick(QObject* Sender) {
  ExportImage(Sender == but_copy ? TImageButton::Copy : TImageButton::Save, *GLPanel1, *export_host_);
}

void TForm1::but_start_raceClick() { StartStopRace(*race_host_); }

void TForm1::but_restartClick() { RestartRace(CurSurface, ReadRaceControls()); }

// The preset works on a copy of the current settings, which is then written back to the controls,
// since later readings take their values from there. Fields the preset leaves alone are written
// back unchanged. Acceleration, link position and pause are not written back, and SetPosition
// keeps the rest within each control's range.
void TForm1::RaceCameraPreset(int32_t Preset) {
  TRaceControls c = ReadRaceControls();
  bool showSurfaces = cb_showsurfaces->isChecked();
  ApplyRaceCameraPreset(Preset, c, showSurfaces);
  forma_.ud_speed->SetPosition(c.ud_speed);
  forma_.ud_roll->SetPosition(c.ud_roll);
  forma_.ud_yaw->SetPosition(c.ud_yaw);
  forma_.ud_pitch->SetPosition(c.ud_pitch);
  forma_.ud_bf->SetPosition(c.ud_bf);
  forma_.ud_lr->SetPosition(c.ud_lr);
  forma_.ud_ud->SetPosition(c.ud_ud);
  cb_showsurfaces->setChecked(showSurfaces);
}

}  // namespace plicorama
