// The windows shown: the splash click and the first frame, the keys of both
// windows, hiding the controls, mouse drags in the view and the error box.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <utility>

#include "tests/app/window_fixture.h"
#include "tests/view/gl_test_support.h"
#include "view/mouse_navigation.h"

namespace plicorama::testing {
namespace {

// Drives the real windows with synthetic clicks, keys and mouse events, then checks widget state,
// the global View and surface, and pixels read back from the panel. The fixture clicks the splash
// away and wraps the panel's redraw handler in a counter, so the first frame is drawn before
// counting starts; tests that count set frames_ to zero or read it just after an action. Errors
// land in the recording dialogs instead of a box that would block. The splash-closing test uses
// plain WindowTest because it needs the splash still open.
class ShownWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ShowMainWindow();
    // Count the frames the panel draws, keeping the window's own redraw.
    auto redraw = Main().GLPanel1->OnRedraw;
    // The lambda holds a copy of the window's handler and calls it after counting; without that
    // call the panel would no longer draw the scene.
    Main().GLPanel1->OnRedraw = [this, redraw](TGLPanel& Panel) {
      ++frames_;
      redraw(Panel);
    };
  }
  // Button is the one that caused the event and Buttons those still held, so a move passes
  // NoButton for the first and a release for the second. sendEvent returns after the handlers have
  // run, so the caller can check results at once.
  void SendMouse(QEvent::Type Type, Qt::MouseButton Button, Qt::MouseButtons Buttons, QPoint At) {
    QMouseEvent e(Type, At, Main().GLPanel1->mapToGlobal(At), Button, Buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(Main().GLPanel1, &e);
  }
  int frames_ = 0;
};

// Closing the splash before it is clicked (Alt+F4, the window manager's
// close) ends the program's event loop, as closing the main window does.
TEST_F(WindowTest, ClosingTheSplashEndsTheProgram) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(windows_->Form2.get(), kPatience));
  bool gaveUp = false;
  QTimer patience;  // stopped with the test, whichever way the loop ends
  patience.setSingleShot(true);
  // Without this way out, a splash whose closing did not end the loop would hang the test run. The
  // flag tells the two endings apart.
  QObject::connect(&patience, &QTimer::timeout, [&gaveUp] {
    gaveUp = true;
    QCoreApplication::quit();
  });
  patience.start(kPatience);
  // The close is queued to run inside the event loop, because a quit requested before exec()
  // starts has no effect.
  QTimer::singleShot(0, windows_->Form2.get(), [this] { windows_->Form2->close(); });
  QCoreApplication::exec();
  EXPECT_FALSE(gaveUp) << "the program went on without a window";
  EXPECT_TRUE(ApplicationTerminating);
  EXPECT_FALSE(windows_->Form2->isVisible());
  EXPECT_FALSE(Main().isVisible());
}

TEST_F(ShownWindowTest, TheSplashClickShowsTheMainWindowWithTheFirstSurface) {
  EXPECT_FALSE(windows_->Form2->isVisible());
  EXPECT_TRUE(Main().isVisible());
  EXPECT_TRUE(Main().GLPanel1->ContextReady());
  Main().GLPanel1->Redraw();
  const TFrame f = ReadFrame(*Main().GLPanel1);
  EXPECT_EQ(f.W, 540);
  EXPECT_EQ(f.H, 540);
  // A point this close to the corner lies off the surface and shows the plain background.
  const TRgb corner = f.At(2, 2);
  EXPECT_EQ(corner.R, 192);
  EXPECT_EQ(corner.G, 192);
  EXPECT_EQ(corner.B, 192);
  // Both sides of the surface in their default colours.
  EXPECT_GT(CountLit(f, PackColor(200, 120, 33)) + CountLit(f, PackColor(240, 200, 150)), 2000);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(ShownWindowTest, EscapeHidesAndShowsTheControlsInEitherWindow) {
  TForm1& w = Main();
  const QSize client = w.size();
  QTest::keyClick(w.ed_braid, Qt::Key_Escape);
  // Lets posted layout events run, so that the sizes compared below are the settled ones.
  QTest::qWait(50);
  EXPECT_TRUE(w.panel_control->isHidden());
  EXPECT_TRUE(w.panel_message->isHidden());
  // With both control panels hidden, the view takes the whole window.
  EXPECT_EQ(w.Panel1->size(), client);

  // Keys pressed in the advanced window reach the main window.
  Advanced().show();
  // Escape is sent with Shift held and must still act as the toggle, here bringing the controls
  // back.
  QTest::keyClick(Advanced().cb_dupon, Qt::Key_Escape, Qt::ShiftModifier);
  QTest::qWait(50);
  EXPECT_FALSE(w.panel_control->isHidden());
  EXPECT_FALSE(w.panel_message->isHidden());
  EXPECT_EQ(w.Panel1->width(), client.width() - w.panel_control->width());
  EXPECT_EQ(w.Panel1->height(), client.height() - w.panel_message->height());

  // The button hides the controls just as Escape did, starting from the shown state restored
  // above.
  w.findChild<QPushButton*>("but_fullscreen")->click();
  QTest::qWait(50);
  EXPECT_TRUE(w.panel_control->isHidden());
  EXPECT_EQ(w.Panel1->size(), client);
}

TEST_F(ShownWindowTest, APressRedrawsOnceAndDragsTurnZoomAndPanTheView) {
  TForm1& w = Main();
  const QPoint at(200, 200);
  frames_ = 0;
  SendMouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
  EXPECT_EQ(frames_, 1);
  const double azimuth = View.Azimuth;
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at + QPoint(10, 0));
  // Ten pixels to the right lower the azimuth by exactly 10.
  EXPECT_DOUBLE_EQ(View.Azimuth, azimuth - 10);
  EXPECT_EQ(frames_, 2);
  SendMouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at + QPoint(10, 0));
  EXPECT_EQ(MouseDragMode, 0);
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, at);
  EXPECT_EQ(frames_, 2) << "a move without a drag draws nothing";

  const double scale = View.Scale;
  const int h = w.GLPanel1->height();
  SendMouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, at);
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, at - QPoint(0, h / 10));
  // The zoom follows the share of the panel height dragged: with a height of 540, 54 pixels up
  // give 1 + 2 * 54 / 540 = 1.2 times the scale. Both sides use the same integer h / 10, so
  // rounding cannot part them.
  EXPECT_NEAR(View.Scale, scale * (1 + 2.0 * (h / 10) / h), 1e-9);
  SendMouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, at);

  const TVector center = View.Center;
  SendMouse(QEvent::MouseButtonPress, Qt::MiddleButton, Qt::MiddleButton, at);
  SendMouse(QEvent::MouseMove, Qt::NoButton, Qt::MiddleButton, at + QPoint(0, 20));
  EXPECT_GT(View.Center.Z, center.Z) << "dragged down, the centre goes up: the picture follows";
  SendMouse(QEvent::MouseButtonRelease, Qt::MiddleButton, Qt::NoButton, at);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// Everything of an up-down inside the visible part of Area.
void ExpectUpDownsWhole(QWidget* Page, QWidget* Area, const std::string& Where) {
  for (TUpDown* ud : Page->findChildren<TUpDown*>()) {
    // Controls hidden at this moment, such as those on another tab, are left out, so the caller
    // has to select a page before checking it.
    if (!ud->isVisible()) continue;
    const std::string what = Where + ": " + ud->objectName().toStdString();
    EXPECT_GE(ud->width(), ud->sizeHint().width()) << what << " is too narrow for " << ud->maximum();
    // Area must be an ancestor of the up-down for mapTo to work. Only the left and right edges are
    // checked, so one further down a scrolling page still passes.
    const QRect at(ud->mapTo(Area, QPoint(0, 0)), ud->size());
    EXPECT_GE(at.left(), 0) << what;
    // QRect::right() is the last column inside, so in an area 100 wide the limit is 99.
    EXPECT_LE(at.right(), Area->width() - 1) << what << " is cut off by the panel's edge";
  }
}

// At the start-up size, with the default style and fonts: the five tab
// captions side by side with no scroll buttons, and every up-down wide enough
// for its longest value and within its panel, on every tab of both windows.
TEST_F(ShownWindowTest, EveryTabAndUpDownShowsWholeAtTheStartUpSize) {
  QTabWidget* pages = Main().PageControl1;
  QTabBar* bar = pages->tabBar();
  int shown = 0;
  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    ++shown;
    const QRect tab = bar->tabRect(i);
    EXPECT_GE(tab.left(), 0) << pages->tabText(i).toStdString();
    EXPECT_LE(tab.right(), bar->width() - 1) << pages->tabText(i).toStdString();
  }
  EXPECT_EQ(shown, 5);
  // The tab bar's scroll arrows are tool buttons, which Qt shows when the tabs do not fit.
  for (const QToolButton* arrow : bar->findChildren<QToolButton*>()) EXPECT_FALSE(arrow->isVisible());

  for (int i = 0; i < pages->count(); ++i) {
    if (!pages->isTabVisible(i)) continue;
    pages->setCurrentIndex(i);
    // Relies on every page of the main window's tabs being a QScrollArea; a page of another type
    // would make this cast invalid.
    auto* scroll = static_cast<QScrollArea*>(pages->widget(i));
    // The newly selected page is laid out by pending events; before they run its up-downs may
    // still have old sizes.
    QCoreApplication::processEvents();
    ExpectUpDownsWhole(scroll->widget(), scroll->viewport(), pages->tabText(i).toStdString());
  }
  Advanced().show();
  QTabWidget* advanced = Advanced().PageControl1;
  for (int i = 0; i < advanced->count(); ++i) {
    advanced->setCurrentIndex(i);
    QCoreApplication::processEvents();
    ExpectUpDownsWhole(advanced->widget(i), &Advanced(), "advanced " + advanced->tabText(i).toStdString());
  }
}

TEST_F(ShownWindowTest, AnErrorInAHandlerIsShownInTheBoxAndTheProgramGoesOn) {
  TForm1& w = Main();
  std::string twists;
  // A braid of 1000 entries, which the handler must reject with a message containing 999.
  for (int i = 0; i < 1000; ++i) twists += "1 ";
  w.ed_braid->setText(QString::fromStdString(twists));
  QTest::keyClick(w.ed_braid, Qt::Key_Return);
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_NE(dialogs_.Errors[0].find("999"), std::string::npos) << dialogs_.Errors[0];
  frames_ = 0;
  // A good knot after the failed one: no second error may appear, the surface must be the new one
  // and at least one frame must be drawn.
  w.findChild<QPushButton*>("but_trf")->click();
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(CurSurface.NCross, 3);
  EXPECT_GE(frames_, 1);
}

TEST_F(ShownWindowTest, TheWindowSizeEditsGiveTheViewTheTypedSizeWithinTheScreen) {
  TForm1& w = Main();
  const auto enter = [&](const char* Width, const char* Height) {
    w.ed_winw->setText(Width);
    w.ed_winh->setText(Height);
    // One Return in the width box applies both edits.
    QTest::keyClick(w.ed_winw, Qt::Key_Return);
  };
  enter("543", "400");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GLPanel1->size() == QSize(543, 400); }, kPatience));
  w.ud_imgscale->SetPosition(3);
  // The label is the view size times the image scale: 543 * 3 = 1629 and 400 * 3 = 1200.
  EXPECT_EQ(w.lab_imgscale->text(), "1629 x 1200");
  // The samples are the square of the position, 5 giving 25 and 10 giving 100; at 1 the label is
  // empty.
  for (const auto& [n, label] : {std::pair{1, ""}, {5, "25 samples"}, {10, "100 samples"}}) {
    w.ud_antialias->SetPosition(n);
    EXPECT_EQ(w.lab_aa->text(), label) << n;
  }

  enter("800", "600");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GLPanel1->size() == QSize(800, 600); }, kPatience));
  EXPECT_EQ(w.ed_winw->text(), "800");
  EXPECT_EQ(w.ed_winh->text(), "600");
  // The scale of 3 is still set, so the label must follow the new view size without the up-down
  // being touched.
  EXPECT_EQ(w.lab_imgscale->text(), "2400 x 1800");

  enter("abc", "600");
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_EQ(dialogs_.Errors[0], "'abc' is not a valid integer value");
  // Nothing should happen, so there is no condition to wait for; the pause gives an unwanted
  // resize time to show itself.
  QTest::qWait(50);
  EXPECT_EQ(w.GLPanel1->size(), QSize(800, 600));

  enter("100000", "600");
  const QRect screen = w.screen()->availableGeometry();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.GLPanel1->width() == screen.width(); }, kPatience))
      << w.GLPanel1->width();
  // Still the one error from "abc": a width beyond the screen is cut to the screen's width without
  // a message.
  EXPECT_EQ(dialogs_.Errors.size(), 1u);
}

TEST_F(ShownWindowTest, BackgroundPresetsAndTheJpegSwitch) {
  TForm1& w = Main();
  const int before = w.RebuildCount;
  w.Button23->click();
  EXPECT_EQ(w.sh_background->Color(), PackColor(62, 73, 96));
  EXPECT_EQ(w.sh_background2->Color(), PackColor(207, 213, 224));
  w.button22->click();
  EXPECT_EQ(w.sh_background->Color(), kColorSilver);
  EXPECT_EQ(w.sh_background2->Color(), kColorSilver);
  // One rebuild for each preset button, whereas the single colour chosen further down adds none.
  EXPECT_EQ(w.RebuildCount - before, 2);

  w.SavePictureFileName = "picture.jpg";
  w.cb_jpg->click();
  // Two clicks bring the switch back to checked, and the file name set before them must be gone.
  w.cb_jpg->click();
  EXPECT_TRUE(w.cb_jpg->isChecked());
  EXPECT_TRUE(w.SavePictureFileName.empty());

  // The click on the colour field takes this answer from the queue; with the queue empty the
  // dialog would count as cancelled.
  dialogs_.ColorAnswers.push_back(PackColor(10, 20, 30));
  QTest::mouseClick(w.sh_background, Qt::LeftButton);
  EXPECT_EQ(w.sh_background->Color(), PackColor(10, 20, 30));
  EXPECT_EQ(w.RebuildCount - before, 2) << "a background colour only redraws";
  // The gradient runs from the top colour to the bottom one.
  w.GLPanel1->Redraw();
  const TFrame f = ReadFrame(*w.GLPanel1);
  const TRgb top = f.At(1, 1), bottom = f.At(1, f.H - 2);
  // Row 1 is slightly into the gradient: over 540 rows red climbs from 10 to 192, about a third of
  // a step per row, well inside the tolerance of 3.
  EXPECT_NEAR(top.R, 10, 3);
  EXPECT_NEAR(top.G, 20, 3);
  EXPECT_NEAR(top.B, 30, 3);
  EXPECT_NEAR(bottom.R, 192, 3);
  EXPECT_NEAR(bottom.B, 192, 3);
}

}  // namespace
}  // namespace plicorama::testing
