// The advanced-options window: the duplicate copy, its steps and resets, and
// saving the geometry.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "tests/app/window_fixture.h"
#include "tests/view/gl_test_support.h"

namespace plicorama::testing {
namespace {

using AdvancedWindowTest = WindowTest;

TEST_F(AdvancedWindowTest, TheDuplicateSettingsAreTheControlsWithTranslationsInHundredths) {
  Tforma& a = Advanced();
  TForm1& w = Main();
  const int before = w.RebuildCount;
  a.ud_tx->SetPosition(1000);
  a.ud_ry->SetPosition(45);
  a.cb_dupon->setChecked(true);
  EXPECT_EQ(w.RebuildCount - before, 3) << "every change of the group rebuilds";
  TDuplicate d;
  // Position 1000 must read back as 10 because a translation counts hundredths, while the angle 45
  // passes through unscaled.
  a.ReadDuplicateSettings(d);
  EXPECT_DOUBLE_EQ(d.TransX, 10);
  EXPECT_DOUBLE_EQ(d.RotY, 45);
  EXPECT_TRUE(d.DupOn);
  EXPECT_FALSE(d.DupSave);

  // An angle steps by 15 and a translation by 10, which is 0.1 of a unit. Small steps bring both
  // down to 1, and clearing the box must restore the two different values. The checks use
  // different axes, so a step applied to one axis alone would fail.
  EXPECT_EQ(a.ud_rx->singleStep(), 15);
  EXPECT_EQ(a.ud_tx->singleStep(), 10);
  a.cb_smallsteps->setChecked(true);
  EXPECT_EQ(a.ud_rz->singleStep(), 1);
  EXPECT_EQ(a.ud_tz->singleStep(), 1);
  a.cb_smallsteps->setChecked(false);
  EXPECT_EQ(a.ud_ry->singleStep(), 15);
  EXPECT_EQ(a.ud_ty->singleStep(), 10);

  // The rotation reset goes first, while the translation is still 1000, to show that each button
  // leaves the other group alone.
  a.but_reset_rot->click();
  EXPECT_EQ(a.ud_ry->Position(), 0);
  EXPECT_EQ(a.ud_tx->Position(), 1000);
  a.but_reset_tra->click();
  EXPECT_EQ(a.ud_tx->Position(), 0);
}

// A row's hint shows wherever the pointer rests on the row: its label, its
// up-down and the up-down's edit box.
TEST_F(AdvancedWindowTest, TheImageFilterHintsCoverTheirWholeRows) {
  Tforma& a = Advanced();
  const struct {
    const char* Caption;
    TUpDown* UpDown;
    const char* Hint;
  } rows[] = {{"Blur", a.ud_blur, "Percentage of natural footprint"},
              {"Jitter", a.ud_jitter, "Percentage random subpixel jittering"}};
  for (const auto& r : rows) {
    QLabel* label = nullptr;
    // The label is found by its caption among the labels of the up-down's parent.
    for (QLabel* l : r.UpDown->parentWidget()->findChildren<QLabel*>())
      if (l->text() == r.Caption) label = l;
    // ASSERT rather than EXPECT, since the next line dereferences the pointer.
    ASSERT_NE(label, nullptr) << r.Caption;
    EXPECT_EQ(label->toolTip(), r.Hint);
    EXPECT_EQ(r.UpDown->toolTip(), r.Hint);
    EXPECT_EQ(r.UpDown->EditBox()->toolTip(), r.Hint);
  }
  EXPECT_EQ(a.ud_seed->toolTip(), "") << "a row without a hint";
}

TEST_F(AdvancedWindowTest, SaveWritesTheGeometryUnderItsNameAfterTheOverwriteQuestion) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Tforma& a = Advanced();
  // No FileAnswer has been set yet, so the dialog counts as cancelled.
  a.Button1->click();
  EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "a cancelled dialog writes nothing";

  // The name has no extension; the save is expected to add ".obj" itself.
  dialogs_.FileAnswer = dir.filePath("knot").toStdString();
  a.Button1->click();
  QFile file(dir.filePath("knot.obj"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // These bytes are the baseline for both later comparisons: equal after a declined overwrite,
  // different after an accepted one. The second works only because another knot is made in
  // between.
  const QByteArray written = file.readAll();
  file.close();
  EXPECT_TRUE(written.startsWith("# Plicorama\r\n"));
  EXPECT_TRUE(written.contains("usemtl red"));
  EXPECT_TRUE(dialogs_.Questions.empty());

  // Declined: the file stays as it was.
  Main().NewKnot("AAA");
  dialogs_.AnswerYes = false;
  a.Button1->click();
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0], "File " + dir.filePath("knot.obj").toStdString() + " already exists. Overwrite?");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), written);
  file.close();
  dialogs_.AnswerYes = true;
  a.Button1->click();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_NE(file.readAll(), written);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(AdvancedWindowTest, TheCopyIsDrawnMovedAndSaveKeepsTheOldSceneInIt) {
  ShowMainWindow();
  TForm1& w = Main();
  Tforma& a = Advanced();
  const auto frame = [&] {
    w.GLPanel1->Redraw();
    return ReadFrame(*w.GLPanel1);
  };
  // The copy moved by half the view's width to the right of the screen.
  const int alone = CountLit(frame(), PackColor(200, 120, 33)) + CountLit(frame(), PackColor(240, 200, 150));
  a.ud_tx->SetPosition(150);
  a.cb_dupon->setChecked(true);
  const TFrame both = frame();
  const int twice = CountLit(both, PackColor(200, 120, 33)) + CountLit(both, PackColor(240, 200, 150));
  // Half as many lit pixels again is enough: if the surface alone lights 1000, the two together
  // must light more than 1500.
  EXPECT_GT(twice, alone * 3 / 2) << alone << " " << twice;

  // Frozen: after a new knot the copy still shows the old one. Turning "Save"
  // off again lets the copy follow; only the copy's side of the view changes.
  a.cb_save->setChecked(true);
  // Draws with "Save" on while the old knot is still current, before the button below replaces it.
  frame();
  w.findChild<QPushButton*>("but_trf")->click();
  const TFrame frozen = frame();
  a.cb_save->setChecked(false);
  const TFrame live = frame();
  int liveDiffers = 0, copyDiffers = 0;
  for (int32_t y = 0; y < frozen.H; ++y)
    for (int32_t x = 0; x < frozen.W; ++x) {
      const TRgb p = frozen.At(x, y), q = live.At(x, y);
      // Small colour differences are tolerated: channel differences of 2, 2 and 2 add up to 6 and
      // count as equal, 3, 2 and 2 count as a change.
      const bool differs = std::abs(p.R - q.R) + std::abs(p.G - q.G) + std::abs(p.B - q.B) > 6;
      // Only the outer quarters are compared, the live surface's on the left and the copy's on the
      // right. In a frame 540 wide these are x below 135 and x above 405; the middle, where the
      // two may meet, is ignored.
      if (x < frozen.W / 4) liveDiffers += differs;
      if (x > frozen.W * 3 / 4) copyDiffers += differs;
    }
  EXPECT_EQ(liveDiffers, 0);
  EXPECT_GT(copyDiffers, 500);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

}  // namespace
}  // namespace plicorama::testing
