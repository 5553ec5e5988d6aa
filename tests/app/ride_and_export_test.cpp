// The image buttons, Ctrl+C, and the roller coaster in the window.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <functional>

#include "export/image_export.h"
#include "tests/app/window_fixture.h"

namespace plicorama::testing {
namespace {

// Tests of loops that run inside a click or key handler and return only when they end. The main
// window is shown first, and whatever must happen during a loop is queued beforehand through
// WhileRunning.
class RideAndExportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ShowMainWindow();
    Main().ud_antialias->SetPosition(1);
  }
  // Runs During once the ride (or export) started by Start is under way, from
  // inside its event pumping.
  void WhileRunning(const std::function<void()>& Start, const std::function<void()>& During) {
    bool ran = false;
    // Start blocks until its loop ends, so the timer has to be armed before it. It can then fire
    // only from the loop's own event pumping, and ran tells whether that happened.
    QTimer::singleShot(300, [&] {
      ran = true;
      During();
    });
    Start();
    EXPECT_TRUE(ran) << "the loop ended before its events were handled";
  }
  // Delivers the event synchronously, so its effect can be checked on the next line. At is in
  // panel coordinates, and the global position is derived from it.
  void SendMouse(QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Buttons, QPoint At) {
    QMouseEvent e(Type, At, Main().GLPanel1->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Main().GLPanel1, &e);
  }
};

TEST_F(RideAndExportTest, F1StartsAndStopsTheRideFromEitherWindow) {
  TForm1& w = Main();
  EXPECT_EQ(w.but_start_race->text(), "START");
  // This key click does not return until the ride has ended.
  WhileRunning([&] { QTest::keyClick(w.GLPanel1, Qt::Key_F1); },
               [&] {
                 EXPECT_TRUE(Race.Active);
                 EXPECT_EQ(w.but_start_race->text(), "STOP");
                 EXPECT_TRUE(w.but_start_race->isChecked());
                 // The rider turns its head by 250 degrees per panel width dragged.
                 const int dx = w.GLPanel1->width() / 50;
                 // Taken before the press, so the check below measures the drag alone.
                 const double yaw = Race.LookYaw;
                 SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, {100, 100});
                 SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, {100 + dx, 100});
                 // The expected angle uses the whole-pixel dx, not a fiftieth of the width: a
                 // panel 540 wide gives dx 10 and about 4.63 degrees.
                 EXPECT_NEAR(Race.LookYaw - yaw, 250.0 * dx / w.GLPanel1->width(), 1e-9);
                 SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, {100 + dx, 100});
                 // Comes last because it ends the ride that the checks above need, and lets Start
                 // return.
                 QTest::keyClick(Advanced().cb_dupon, Qt::Key_F1);  // the advanced window's F1 stops it
               });
  EXPECT_FALSE(Race.Active);
  EXPECT_EQ(w.but_start_race->text(), "START");
  EXPECT_FALSE(w.but_start_race->isChecked());
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(RideAndExportTest, ClosingTheWindowMidRideEndsTheRideThenTheProgram) {
  TForm1& w = Main();
  int rebuildsAtClose = 0;
  WhileRunning([&] { w.but_start_race->click(); },
               [&] {
                 w.close();
                 // Counted right after the close, so a rebuild made while the ride winds down
                 // would show as a difference.
                 rebuildsAtClose = w.RebuildCount;
               });
  EXPECT_FALSE(Race.Active);
  // The close arrives inside the ride's own handler, so it may only request the end; the window
  // must outlive the loop that draws in it.
  EXPECT_TRUE(w.isVisible()) << "the window stays until the ride has returned";
  EXPECT_TRUE(ApplicationTerminating);
  EXPECT_EQ(w.RebuildCount, rebuildsAtClose) << "no rebuild for a program that ends";
}

TEST_F(RideAndExportTest, CtrlCCopiesThePictureAndOtherModifiersDoNothing) {
  TForm1& w = Main();
  QClipboard* clipboard = QGuiApplication::clipboard();
  // The Alt entry is converted explicitly because a single modifier is an enum value while a
  // combination is a flags object, and the braced list needs one type.
  for (const Qt::KeyboardModifiers keys : {Qt::ControlModifier | Qt::ShiftModifier, Qt::KeyboardModifiers(Qt::AltModifier)}) {
    // Emptied on each pass, so a null image afterwards shows that this combination copied nothing.
    clipboard->clear();
    QTest::keyClick(w.GLPanel1, Qt::Key_C, keys);
    EXPECT_TRUE(clipboard->image().isNull());
  }
  QTest::keyClick(w.GLPanel1, Qt::Key_C, Qt::ControlModifier);
  const QImage copied = clipboard->image();
  EXPECT_EQ(copied.size(), QSize(540, 540));
  EXPECT_EQ(copied.pixelColor(2, 2), QColor(192, 192, 192));
  // The busy flag and the button's caption must be back to their idle state once the copy is done.
  EXPECT_FALSE(ExportBusy);
  EXPECT_EQ(w.but_copy->text(), "Copy image");
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(RideAndExportTest, SaveImageWritesThePictureTheDialogNamed) {
  TForm1& w = Main();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Scale 2 doubles each side, so the view of 540 x 540 is saved as 1080 x 1080.
  w.ud_imgscale->SetPosition(2);
  dialogs_.FileAnswer = dir.filePath("picture").toStdString();
  w.but_save->click();
  QImageReader jpeg(dir.filePath("picture.jpg"));
  EXPECT_EQ(jpeg.format(), "jpeg");
  EXPECT_EQ(jpeg.size(), QSize(1080, 1080));

  w.cb_jpg->setChecked(false);
  EXPECT_TRUE(w.SavePictureFileName.empty()) << "\"JPG\" empties the dialog's name";
  // The dialog still answers "picture"; with "JPG" off the same answer must now produce a .bmp
  // file.
  w.but_save->click();
  QImageReader bmp(dir.filePath("picture.bmp"));
  EXPECT_EQ(bmp.format(), "bmp");
  EXPECT_EQ(bmp.size(), QSize(1080, 1080));

  // An existing file is replaced only after the question.
  dialogs_.AnswerYes = false;
  // The picture.bmp written by the previous save is what makes this one ask.
  w.but_save->click();
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_NE(dialogs_.Questions[0].find("already exists. Overwrite?"), std::string::npos);
  EXPECT_EQ(w.but_save->text(), "Save image");
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// The image-size label and the size edits count the pixels an export writes,
// also on a scaled screen (this test runs again with QT_SCALE_FACTOR=2).
TEST_F(RideAndExportTest, TheImageSizeLabelIsTheSizeOfTheSavedPicture) {
  TForm1& w = Main();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  w.cb_jpg->setChecked(false);
  // Saves under Name and returns the size read from the file in the label's own "W x H" form. Each
  // call needs a new name, or the overwrite question would come up.
  const auto saved = [&](const char* Name) {
    dialogs_.FileAnswer = dir.filePath(Name).toStdString();
    w.but_save->click();
    const QSize size = QImageReader(dir.filePath(Name) + ".bmp").size();
    return QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString();
  };
  // With a ratio of 1 the width edit must show 540, with a ratio of 2 it must show 1080.
  const int ratio = static_cast<int>(std::lround(w.GLPanel1->devicePixelRatioF()));
  EXPECT_EQ(w.lab_imgscale->text().toStdString(), saved("start"));
  EXPECT_EQ(w.ed_winw->text().toInt(), 540 * ratio);

  // A typed size in those pixels (multiples of 4, which the export keeps).
  const int typedW = w.GLPanel1->PixelWidth() + 40, typedH = w.GLPanel1->PixelHeight() - 80;
  w.ed_winw->setText(QString::number(typedW));
  w.ed_winh->setText(QString::number(typedH));
  // Return in the width edit has to apply both edits, as the height check below shows.
  QTest::keyClick(w.ed_winw, Qt::Key_Return);
  // The panel may take its new size only after further events, so the test waits for the width
  // before it looks at the height.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GLPanel1->PixelWidth() == typedW; }, kPatience));
  EXPECT_EQ(w.GLPanel1->PixelHeight(), typedH);
  w.ud_imgscale->SetPosition(2);
  // At a ratio of 1 a panel of 540 x 540 becomes 580 x 460, and scale 2 makes that 1160 x 920.
  const std::string twice = QString("%1 x %2").arg(2 * typedW).arg(2 * typedH).toStdString();
  EXPECT_EQ(w.lab_imgscale->text().toStdString(), twice);
  EXPECT_EQ(saved("typed"), twice);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(RideAndExportTest, CameraPresetsWriteTheRaceControls) {
  TForm1& w = Main();
  Tforma& a = Advanced();
  // The presets are pressed in an order that makes each one change something: "4" hides the
  // surfaces that "2" must show again, and "2" sets a negative speed and a pitch of 180 that "1"
  // must undo.
  w.findChild<QPushButton*>("Button25")->click();  // "4"
  EXPECT_EQ(a.ud_roll->Position(), -90);
  EXPECT_EQ(a.ud_bf->Position(), 0);
  EXPECT_FALSE(w.cb_showsurfaces->isChecked());
  w.findChild<QPushButton*>("Button27")->click();  // "2"
  EXPECT_LT(a.ud_speed->Position(), 0);
  EXPECT_EQ(a.ud_pitch->Position(), 180);
  EXPECT_TRUE(w.cb_showsurfaces->isChecked());
  w.findChild<QPushButton*>("Button24")->click();  // "1", as at start-up
  EXPECT_GT(a.ud_speed->Position(), 0);
  EXPECT_EQ(a.ud_roll->Position(), 90);
  EXPECT_EQ(a.ud_pitch->Position(), 0);
  EXPECT_EQ(a.ud_bf->Position(), 5);
}

}  // namespace
}  // namespace plicorama::testing
