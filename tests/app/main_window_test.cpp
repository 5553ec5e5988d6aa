// The main window's start-up, controls, settings, rebuilds and knot choice.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "knots/knot_table.h"
#include "tests/app/window_fixture.h"

namespace plicorama::testing {
namespace {

using MainWindowTest = WindowTest;

// Hidden in the window definition: the control or a group it lies in is
// hidden (the pages of the tabs not on top do not count).
bool NeverShown(QWidget* Control) {
  // Climbs from the control to the window itself, which is left out because it need not be shown
  // in these tests. isVisible would not do here: it is false for every control while its window is
  // not shown.
  for (QWidget* w = Control; w && !w->isWindow(); w = w->parentWidget()) {
    // This must come before the isHidden test. A tab page lies in a QStackedWidget, which hides
    // the pages not on top, so testing the page first would report each control on them as hidden.
    // Reaching a page thus ends the climb with "shown".
    if (qobject_cast<QStackedWidget*>(w->parentWidget())) return false;
    if (w->isHidden()) return true;
  }
  // Nothing up to the window was hidden. A null control also ends here, so the callers check their
  // lookup first.
  return false;
}

// Looks only at what the fixture's start-up leaves behind and touches no control. The surface is
// already built while the panel still has no context, so building must not depend on drawing.
TEST_F(MainWindowTest, StartUpBuildsTheFirstSurfaceBehindTheSplashWithTheDisks1Sizes) {
  TForm1& w = Main();
  EXPECT_TRUE(windows_->Form2->isVisible());
  EXPECT_FALSE(w.isVisible());
  EXPECT_FALSE(Advanced().isVisible());
  EXPECT_FALSE(w.GLPanel1->ContextReady()) << "nothing is drawn before the splash is clicked";
  EXPECT_EQ(CurSurface.Text, "AbAb");
  EXPECT_GT(CurSurface.Mesh.NFaces, 0);
  EXPECT_EQ(SelectedKnot, 0);
  EXPECT_FALSE(SuppressRebuild);

  struct Case {
    TUpDown* UpDown;
    int Value;
  };
  // These are the positions after the first build, not the limits of the controls. The distance of
  // 83 is also what NewKnot gives for 5 and 6 crossings in the preset test further down.
  const Case cases[] = {{w.ud_subdiv, 2}, {w.ud_ccsub, 0},   {w.ud_presmooth, 0}, {w.ud_diameter, 60},
                        {w.ud_height, 2}, {w.ud_diax, 20},   {w.ud_diay, 2},      {w.ud_distance, 83},
                        {w.ud_shift, 0},  {w.ud_taper, 0},   {w.ud_smdt, 0}};
  for (const Case& c : cases) EXPECT_EQ(c.UpDown->Position(), c.Value) << c.UpDown->objectName().toStdString();
  EXPECT_TRUE(w.cbsmooth->isChecked());
  EXPECT_TRUE(w.rb_stacked->isChecked());
  EXPECT_EQ(w.sh_col[2]->Color(), PackColor(200, 120, 33));
  EXPECT_EQ(w.sh_col[9]->Color(), PackColor(250, 139, 120));
  EXPECT_EQ(Advanced().cb_filter->currentText(), "Box");

  // Fatal on purpose: the texts below are looked up by row, and with 249 rows the last one is row
  // 248.
  ASSERT_EQ(w.cb_knottable->count(), 249);
  EXPECT_EQ(w.cb_knottable->itemText(0), "3_1, genus 1 (AAA)");
  EXPECT_EQ(w.cb_knottable->itemText(248), "10_165, genus 2 (AABacBaBCCB)");
  // The list already stands on row 1, the knot with the word AbAb, although SelectedKnot is 0.
  // SelectedKnot counts rows from 1 and keeps 0 for "not chosen in the list", so row 1 would be 2
  // there.
  EXPECT_EQ(w.cb_knottable->currentIndex(), 1);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// Finds each control by its object name, so a renamed or lost control in the window shows up here
// and not as a crash in some other test.
TEST_F(MainWindowTest, EveryUpDownHasItsEditItsRangeAndItsVisibility) {
  struct Case {
    const char* UpDown;
    const char* Edit;
    int Min, Max;
    bool Hidden;
  };
  // Both names are matched letter for letter by findChild and have to follow the window's own
  // spelling, such as ed_linkofsset. The numbers are the least and greatest position, and the last
  // column is the answer expected from NeverShown.
  const Case cases[] = {
      {"ud_diameter", "ed_diameter", 1, 1000, false},   {"ud_height", "ed_height", 0, 1000, false},
      {"ud_distance", "ed_distance", 1, 1000, false},   {"ud_taper", "Edit1", -100, 200, false},
      {"ud_diax", "ed_diax", 0, 200, false},            {"ud_diay", "ed_diay", 0, 200, false},
      {"ud_shift", "ed_shift", -20, 20, false},         {"ud_tubecurve", "ed_tubecurve", 0, 10, false},
      {"ud_linkdia", "ed_linkdia", 1, 200, false},      {"ud_linkoffset", "ed_linkofsset", -40, 40, false},
      {"ud_split", "Edit2", 0, 10, false},              {"ud_knwidth", "ed_knwidth", 0, 100, false},
      {"ud_r1", "Edit5", -100, 100, true},              {"ud_r2", "Edit6", -100, 100, true},
      {"ud_smdt", "ed_smdt", -100, 100, true},          {"ud_subdiv", "ed_subdiv", 1, 30, false},
      {"ud_ccsub", "ed_ccsub", 0, 10, false},           {"ud_presmooth", "ed_presmooth", 0, 100, false},
      {"ud_tuberes", "ed_tuberes", -10, 10, false},     {"ud_smoothrot", "ed_smoothrot", 0, 10, true},
      {"ud_psnonbnd", "ed_psnonbnd", 0, 100, true},     {"ud_minlinkseg", "ed_minlinkseg", 0, 30, true},
      {"ud_minsurf", "edminsurf", 0, 2000, true},       {"ud_seniter", "Edit9", 1, 30000, false},
      {"ud_krep", "Edit10", 0, 10000, false},           {"ud_hatr", "Edit14", 0, 10000, false},
      {"ud_alpha", "Edit16", 0, 6, false},              {"ud_beta", "Edit15", -1, 6, false},
      {"ud_rscale", "Edit17", -100, 100, false},        {"ud_sedt", "Edit13", 1, 10000, false},
      {"ud_dtfac", "Edit19", 0, 1000, false},           {"ud_damp", "Edit21", 0, 100, false},
      {"ud_noise", "Edit18", 0, 100, true},             {"ud_pressure", "Edit20", 0, 10000, true},
      {"ud_BendForce", "Edit24", 0, 100, true},         {"ud_att_interior", "Edit25", 0, 10000, true},
      {"ud_planeforce", "Edit26", 0, 100, true},        {"ud_sphereforce", "Edit27", 0, 100, true},
      {"ud_transp", "ed_transp", 0, 100, false},        {"ud_shininess", "Edit3", 0, 1000, false},
      {"ud_foc_length", "Edit12", 5, 1000, false},      {"ud_tbig", "Edit7", 1, 20, false},
      {"ud_tsmall", "Edit8", 1, 20, false},             {"ud_lr_light", "ed_llight_lr", -90, 90, false},
      {"ud_ud_light", "Edit11", -90, 90, false},        {"ud_imgscale", "ed_imgscale", 1, 100, false},
      {"ud_antialias", "Edit22", 1, 100, false},        {"ud_jpqual", "Edit4", 1, 100, false},
  };
  for (const Case& c : cases) {
    auto* ud = Main().findChild<TUpDown*>(c.UpDown);
    // A missing control ends the test, since the next lines go through the pointer. The checks
    // after it let the loop go on, so one run lists every wrong range.
    ASSERT_NE(ud, nullptr) << c.UpDown;
    EXPECT_EQ(ud->minimum(), c.Min) << c.UpDown;
    EXPECT_EQ(ud->maximum(), c.Max) << c.UpDown;
    // The search starts at the up-down and not at the window, so the edit has to be its child. An
    // edit with the right name elsewhere in the window does not count.
    EXPECT_NE(ud->findChild<QLineEdit*>(c.Edit), nullptr) << c.UpDown << " has no edit " << c.Edit;
    // Hidden by itself or by its group, never shown.
    EXPECT_EQ(NeverShown(ud), c.Hidden) << c.UpDown;
  }
  // The list mixes buttons, check boxes, groups and other controls, hence the lookup as plain
  // QWidget. For a control inside a hidden group, the climb in NeverShown finds the group.
  for (const char* hidden : {"Button18", "Button1", "Button8", "Button2", "rb_flatdt", "cb_multitwist", "cb_reduce",
                             "sh_construct", "cb_dir_light", "cb_shmat4", "cb_shmat7", "cb_checkcol", "GroupBox9",
                             "GroupBox15", "Button15", "rail_image", "sky_image"}) {
    auto* widget = Main().findChild<QWidget*>(hidden);
    ASSERT_NE(widget, nullptr) << hidden;
    EXPECT_TRUE(NeverShown(widget)) << hidden;
  }
  // The second "Shape" sheet is never shown.
  EXPECT_EQ(Main().PageControl1->count(), 6);
  // A hidden tab keeps its index and still counts, so the six include it and the visible "Shape"
  // sheet stays at 3. Code that uses tab numbers has to count the hidden one too.
  EXPECT_FALSE(Main().PageControl1->isTabVisible(2));
  EXPECT_EQ(Main().PageControl1->tabText(3), "Shape");
}

// Calls SetMeshResolution for all 32 pairs of slider positions and reads back the three controls
// it writes.
TEST_F(MainWindowTest, TheSlidersSplitTheResolutionBetweenSubdivisionAndCatmullClark) {
  // (ud_subdiv, ud_ccsub, ud_presmooth) for smoothness s (rows) and fineness r (columns).
  const int expected[8][4][3] = {
      {{1, 0, 0}, {2, 0, 0}, {4, 0, 0}, {8, 0, 0}},     {{1, 0, 1}, {2, 0, 1}, {4, 0, 1}, {8, 0, 1}},
      {{1, 0, 2}, {2, 0, 2}, {2, 1, 2}, {4, 1, 2}},     {{1, 0, 3}, {2, 0, 3}, {2, 1, 3}, {4, 1, 3}},
      {{1, 0, 4}, {1, 1, 4}, {2, 1, 4}, {2, 2, 4}},     {{1, 0, 6}, {1, 1, 6}, {2, 1, 6}, {2, 2, 6}},
      {{1, 0, 10}, {1, 1, 10}, {1, 2, 10}, {1, 3, 10}}, {{1, 0, 16}, {1, 1, 16}, {1, 2, 16}, {1, 3, 16}},
  };
  TForm1& w = Main();
  // With their signals blocked the sliders do not start their own pass on setValue.
  // SetMeshResolution then runs once for each pair, after both sliders have their new value.
  w.tb_smooth->blockSignals(true);
  w.tb_res->blockSignals(true);
  // The three controls would otherwise rebuild the surface when they change, which costs time and
  // adds nothing to this check.
  SuppressRebuild = true;
  // In each row of the table ud_subdiv times 2 to the power ud_ccsub equals 2 to the power r. For
  // r = 3 that is 8 x 1 at s = 0, 4 x 2 at s = 2, 2 x 4 at s = 4 and 1 x 8 at s = 7. Smoothness
  // only moves the doublings from one control to the other, and ud_presmooth depends on s alone.
  for (int s = 0; s <= 7; ++s)
    for (int r = 0; r <= 3; ++r) {
      w.tb_smooth->setValue(s);
      w.tb_res->setValue(r);
      w.SetMeshResolution();
      EXPECT_EQ(w.ud_subdiv->Position(), expected[s][r][0]) << "s " << s << " r " << r;
      EXPECT_EQ(w.ud_ccsub->Position(), expected[s][r][1]) << "s " << s << " r " << r;
      EXPECT_EQ(w.ud_presmooth->Position(), expected[s][r][2]) << "s " << s << " r " << r;
    }
  // The flag is global and not part of the window, so the test puts it back itself.
  SuppressRebuild = false;
}

// Chooses knots and presets one after another and reads the five size controls after each.
TEST_F(MainWindowTest, PresetsAndKnotsGiveTheirSizes) {
  TForm1& w = Main();
  struct Case {
    const char* Name;
    std::function<void()> Choose;
    int Diameter, Height, BandWidth, BandHeight, Distance;
  };
  // The order matters. The Tubes, Ribbons and Braid cases choose no knot and work on the AbAb set
  // by the case before them. The diameters fit 10 for each crossing with 60 as the least: 4, 5 and
  // 6 crossings give 60, 7 give 70 and 12 give 120. NewKnot's distances are the diameter plus 23,
  // so 83 and 143.
  const Case cases[] = {
      {"5 crossings", [&] { w.NewKnot("AAAAA"); }, 60, 2, 20, 2, 83},
      {"6 crossings", [&] { w.NewKnot("AAAAAA"); }, 60, 2, 20, 2, 83},
      {"12 crossings", [&] { w.NewKnot("AAAAAAAAAAAA"); }, 120, 2, 20, 2, 143},
      {"stacked Balls on 7", [&] { w.NewKnot("AAAAAAA"); w.but_stackedballs->click(); }, 70, 70, 20, 20, 25},
      {"flat Disks on 4", [&] { w.NewKnot("AbAb"); w.but_flat_disks->click(); }, 60, 2, 20, 2, 50},
      {"Tubes on 4", [&] { w.but_flat_tubes->click(); }, 60, 60, 30, 30, 40},
      {"Ribbons on 4", [&] { w.but_flat_ribbons->click(); }, 60, 2, 30, 2, 40},
      {"Braid", [&] { w.but_braid->click(); }, 60, 2, 20, 2, 83},
  };
  for (const Case& c : cases) {
    c.Choose();
    EXPECT_EQ(w.ud_diameter->Position(), c.Diameter) << c.Name;
    EXPECT_EQ(w.ud_height->Position(), c.Height) << c.Name;
    EXPECT_EQ(w.ud_diax->Position(), c.BandWidth) << c.Name;
    EXPECT_EQ(w.ud_diay->Position(), c.BandHeight) << c.Name;
    EXPECT_EQ(w.ud_distance->Position(), c.Distance) << c.Name;
  }
  // From here on the checks describe what the last case, Braid, has left: stacked again after
  // three flat presets, with its own taper and shift.
  EXPECT_TRUE(w.rb_stacked->isChecked());
  EXPECT_EQ(w.ud_taper->Position(), 100);
  EXPECT_EQ(w.ud_shift->Position(), 2);
  EXPECT_TRUE(w.cb_tjoint->isChecked()) << "the stacked presets leave \"with T-joints\" as it was";
}

// Pins down how many rebuilds a preset costs, because its writes go to controls that each may
// rebuild by themselves.
TEST_F(MainWindowTest, PresetsRebuildOnceForTheirKnotAndOnceForEveryWriteAfterAMovedSlider) {
  TForm1& w = Main();
  struct Case {
    QPushButton* Button;
    int Rebuilds;
  };
  // Disks 2: its one changed write is suppressed. Balls: the sphere slider's
  // pass rebuilds, then the shift write, then the knot. Braid: pass, shift,
  // taper, knot. Disks 1: taper and shift suppressed, then the knot.
  const Case cases[] = {{w.but_stacked_disks2, 1}, {w.but_stackedballs, 3}, {w.but_braid, 4},
                        {w.but_stacked_disks, 1}};
  // The cases cannot be reordered. Writing a value that a control already has does not rebuild, so
  // each count depends on what the preset before it left in the controls.
  for (const Case& c : cases) {
    const int before = w.RebuildCount;
    c.Button->click();
    EXPECT_EQ(w.RebuildCount - before, c.Rebuilds) << c.Button->text().toStdString();
    // If a preset left the flag set, the rebuilds of the next one would be swallowed and its count
    // would be wrong for a reason that lies here.
    EXPECT_FALSE(SuppressRebuild);
  }
  EXPECT_TRUE(dialogs_.Errors.empty());
}

TEST_F(MainWindowTest, TorusButtonsWriteTheirControlsAndRebuildOnce) {
  TForm1& w = Main();
  int before = w.RebuildCount;
  // Two positions are written but one rebuild is allowed, so the surface must not be built between
  // the two writes with only one of them in place.
  w.but_swap_torus->click();
  EXPECT_EQ(w.ud_tbig->Position(), 3);
  EXPECT_EQ(w.ud_tsmall->Position(), 2);
  EXPECT_EQ(w.RebuildCount - before, 1);

  // A new baseline that stands for the rest of the test: the tick adds nothing to it and the two
  // buttons add one each, which makes the 2 at the end.
  before = w.RebuildCount;
  w.cb_torus->setChecked(true);
  EXPECT_EQ(w.RebuildCount, before) << "\"Show\" alone waits for the next rebuild";
  w.but_show_band->click();
  // The two buttons write the same check box in opposite directions, so each check shows that its
  // own button has done it.
  EXPECT_FALSE(w.cb_shmat[1]->isChecked());
  w.but_show_torus->click();
  EXPECT_TRUE(w.cb_shmat[1]->isChecked());
  EXPECT_EQ(w.RebuildCount - before, 2);
}

// Tells the controls that change the shape, which rebuild, from those that only change how the
// built surface is drawn, which must leave RebuildCount alone.
TEST_F(MainWindowTest, ControlChangesRebuildOrOnlyRedrawAsTheyAreBound) {
  TForm1& w = Main();
  struct Case {
    const char* Name;
    std::function<void()> Change;
    int Rebuilds;
  };
  // Later cases lean on earlier ones: "back to stacked" needs the split layout chosen just before
  // it, and "an unchanged value" needs the height of 30 from the first case.
  const Case cases[] = {
      {"disk height", [&] { w.ud_height->SetPosition(30); }, 1},
      {"typed in the edit", [&] {
         // Selects the old text so that the typed digit replaces it. Otherwise the 3 would be
         // added to the digits already there and give another number.
         Edit("ed_tuberes")->selectAll();
         QTest::keyClicks(Edit("ed_tuberes"), "3");
       }, 1},
      {"flip letters", [&] { w.ed_wands->setText("AB"); }, 1},
      {"layout radio", [&] { w.rb_split->setChecked(true); }, 1},
      {"back to stacked", [&] { w.rb_stacked->setChecked(true); }, 1},
      {"hidden rotation", [&] { w.ud_r1->SetPosition(2); }, 1},
      {"rotation written by the split layout", [&] {
         // The same kind of write as the case above, which rebuilds once. With the flag set it
         // must not, or the split layout would start a new build from within its own when it shows
         // the rotations it found.
         SkipRotationRebuild = true;
         w.ud_r2->SetPosition(5);
         SkipRotationRebuild = false;
       }, 0},
      {"transparency", [&] { w.ud_transp->SetPosition(20); }, 0},
      {"link diameter", [&] { w.ud_linkdia->SetPosition(6); }, 0},
      {"mesh lines", [&] { w.cbshline->setChecked(true); }, 0},
      {"up axis", [&] { w.rb_x->setChecked(true); }, 1},
      {"an unchanged value", [&] { w.ud_height->SetPosition(30); }, 0},
  };
  for (const Case& c : cases) {
    const int before = w.RebuildCount;
    c.Change();
    EXPECT_EQ(w.RebuildCount - before, c.Rebuilds) << c.Name;
  }
  // Reports each error by its text, which says more than a check that the list is empty.
  for (const std::string& e : dialogs_.Errors) ADD_FAILURE() << e;
}

// The attachment slots of every disk, each set in increasing order.
std::vector<std::vector<int32_t>> DiskSlots() {
  // Disks and their attachments count from 1 but the result counts from 0, so entry 0 belongs to
  // disk 1.
  std::vector<std::vector<int32_t>> all;
  for (int32_t d = 1; d <= CurSurface.NDisks; ++d) {
    std::vector<int32_t> s;
    for (int32_t a = 1; a <= CurSurface.Disks[d].NAttach; ++a) s.push_back(CurSurface.Disks[d].Attach[a].Slot);
    // A turn can carry the highest slot past the end to a low one. Sorting makes the comparison
    // one of sets, whatever the order of the attachments.
    std::sort(s.begin(), s.end());
    all.push_back(s);
  }
  return all;
}

// First lets the layout find its own rotations, then turns one column by hand and checks from the
// slots of the disks that only that column moved.
TEST_F(MainWindowTest, TheSplitLayoutShowsTheRotationsItFindsAndTurnsByTypedOnes) {
  TForm1& w = Main();
  w.NewKnot("AbAbAb");
  w.rb_split->setChecked(true);
  // Sets 1 first so that the following write of 2 is a real change. An unchanged value would not
  // rebuild and the count would stay at 0.
  w.ud_split->SetPosition(1);
  int before = w.RebuildCount;
  w.ud_split->SetPosition(2);
  EXPECT_EQ(w.RebuildCount - before, 1) << "the rotations the search writes back do not rebuild";
  // The controls must show what the search found, because the typed rotation further down starts
  // from these values.
  EXPECT_EQ(w.ud_r1->Position(), w.SplitRotations.R1);
  EXPECT_EQ(w.ud_r2->Position(), w.SplitRotations.R2);

  // Unticked before the slots and the count are taken, so whatever this change does to the surface
  // belongs to the starting state and not to the typed rotation.
  w.cb_autotwist->setChecked(false);
  const std::vector<std::vector<int32_t>> turned = DiskSlots();
  before = w.RebuildCount;
  // One step from the value found, not a fixed number, so the write is a change whatever the
  // search gave.
  w.ud_r1->SetPosition(w.ud_r1->Position() + 1);
  EXPECT_EQ(w.RebuildCount - before, 1);
  const std::vector<std::vector<int32_t>> now = DiskSlots();
  ASSERT_EQ(now.size(), turned.size());
  int shifted = 0, kept = 0;
  for (size_t d = 0; d < now.size(); ++d) {
    // The mesh counts slots Resolution times finer than the skeleton.
    const int32_t n = CurSurface.Disks[static_cast<int32_t>(d) + 1].NSlots, step = CurSettings.Resolution;
    std::vector<int32_t> plusOne;
    // Slots run from 0 to n - 1 and wrap around the disk. With n = 12 and step = 4, the slots 2
    // and 10 become 6 and 2, sorted 2 and 6.
    for (int32_t slot : turned[d]) plusOne.push_back((slot + step) % n);
    std::sort(plusOne.begin(), plusOne.end());
    // A disk whose slots map onto themselves cannot show a turn and counts as kept. With n = 12
    // and step = 4, the slots 1, 5 and 9 give 1, 5 and 9 again.
    if (now[d] == plusOne && now[d] != turned[d]) ++shifted;
    else if (now[d] == turned[d]) ++kept;
  }
  EXPECT_GT(shifted, 0) << "the first column turns by one slot";
  EXPECT_GT(kept, 0) << "the second column stays";
  // A disk that moved by any other amount is in neither count, so the sum would fall short.
  EXPECT_EQ(shifted + kept, static_cast<int>(now.size()));
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// Calls ReadParams directly on controls set by hand and looks at the numbers it hands over,
// without building a surface.
TEST_F(MainWindowTest, ReadParamsConvertsTheControlsIntoModelUnits) {
  TForm1& w = Main();
  // The writes below would each build a surface, some of them at the finest resolution.
  SuppressRebuild = true;
  TParams p;
  w.ud_height->SetPosition(0);
  w.ud_subdiv->SetPosition(30);
  w.ud_smoothrot->SetPosition(10);
  w.ud_linkdia->SetPosition(4);
  w.cb_tjoint->setChecked(true);
  w.ReadParams(p);
  // Positions are hundredths, as the height of 1 below gives 0.01, but 0 becomes a small positive
  // height and not zero.
  EXPECT_EQ(p.Height, 0.0001);
  EXPECT_EQ(p.Resolution, 60);
  // Both rotations checked here fit 0.9 plus a tenth of the position: 10 gives 1.9 and 1 gives
  // 1.0.
  EXPECT_DOUBLE_EQ(p.SmoothRot, 1.9);
  EXPECT_DOUBLE_EQ(p.LinkRadius, 0.021);
  // The box is ticked, but the layout is still the stacked one from start-up. The same tick counts
  // further down, once rb_flat2 is chosen.
  EXPECT_FALSE(p.TJoints) << "T-joints belong to the reduced-flat layouts only";
  EXPECT_FALSE(p.ReducedMesh);
  EXPECT_FALSE(p.AltPoleMesh);

  w.ud_height->SetPosition(1);
  w.ud_smoothrot->SetPosition(1);
  w.rb_flat2->setChecked(true);
  w.cb_showlinks->setChecked(false);
  w.sh_col[5]->SetColor(0x123456);
  // Set around this one call only. The flag is global, and the later calls of ReadParams are meant
  // to run without it.
  BuildForSmoothing = true;
  w.ReadParams(p);
  BuildForSmoothing = false;
  EXPECT_DOUBLE_EQ(p.Height, 0.01);
  EXPECT_DOUBLE_EQ(p.SmoothRot, 1.0);
  EXPECT_EQ(p.Layout, 2);
  EXPECT_TRUE(p.TJoints);
  EXPECT_FALSE(p.ReducedMesh) << "not with T-joints";
  EXPECT_TRUE(p.AltPoleMesh);
  // The swatches are numbered from 1 and the colours handed over from 0, so swatch 5 arrives in
  // Colors[4].
  EXPECT_EQ(p.Colors[4], 0x123456u);
  // The one box for the links switches off the four entries 3 to 6 together, while entry 0 keeps
  // its own state.
  for (int i = 3; i <= 6; ++i) EXPECT_FALSE(p.Show[i]) << i;
  EXPECT_TRUE(p.Show[0]);

  // Texture mapping follows "Use racing" during a ride, "Use standard" outside.
  Advanced().cb_texturemapped->setChecked(false);
  // The two boxes are set to opposite states, so the result tells which of them was read.
  Advanced().cb_texturemappedrace->setChecked(true);
  w.ReadParams(p);
  EXPECT_FALSE(p.TextureMapped);
  // Only the flag is set and no ride runs, as ReadParams needs nothing more to pick the other box.
  Race.Active = true;
  w.ReadParams(p);
  Race.Active = false;
  EXPECT_TRUE(p.TextureMapped);
  SuppressRebuild = false;
}

// Follows SelectedKnot through the ways of choosing a knot: it holds a row number from 1 after a
// choice in the list and 0 after a button or Enter.
TEST_F(MainWindowTest, KnotsAreChosenByButtonTableAndEnter) {
  TForm1& w = Main();
  QPushButton* trefoil = w.findChild<QPushButton*>("but_trf");
  ASSERT_NE(trefoil, nullptr);
  trefoil->click();
  EXPECT_EQ(w.ed_braid->text(), "AAA");
  EXPECT_EQ(CurSurface.NCross, 3);
  // The word AAA is also the one in the first row of the list, yet the button leaves 0: what
  // counts is how the knot was chosen, not whether the list has it.
  EXPECT_EQ(SelectedKnot, 0);

  // A user's choice in the list: 3_1, then 4_1 again.
  w.cb_knottable->setFocus();
  // A real key press stands for the user here. Row 0 is reported as 1 and row 1 as 2.
  QTest::keyClick(w.cb_knottable, Qt::Key_Up);
  EXPECT_EQ(SelectedKnot, 1);
  QTest::keyClick(w.cb_knottable, Qt::Key_Down);
  EXPECT_EQ(SelectedKnot, 2);
  EXPECT_EQ(w.ed_braid->text(), "AbAb");
  EXPECT_EQ(w.ReadBuildControls().SelectedKnot, 2) << "\"Flat DT\" reads the row shown";
  EXPECT_EQ(w.findChild<QPushButton*>("Button9")->text(), "Whitehead");
  w.findChild<QPushButton*>("Button9")->click();
  EXPECT_EQ(SelectedKnot, 0) << "a knot button's word has no table row";
  EXPECT_EQ(w.ReadBuildControls().SelectedKnot, 0);

  // Enter with the same text builds it again from scratch; other keys do nothing.
  SmoothedMode = true;
  // Together with the lines around it this fakes a smoothing run on a knot from the list, so that
  // the checks after Enter can see all three values cleared.
  SmoothLoopRunning = true;
  SelectedKnot = 2;
  int before = w.RebuildCount;
  // Typing alone must not build, since a half-typed word is often another knot. Neither may
  // setText below, as the single rebuild is counted from before both.
  QTest::keyClick(w.ed_braid, Qt::Key_A);
  EXPECT_EQ(w.RebuildCount, before);
  w.ed_braid->setText("AbAbb");
  QTest::keyClick(w.ed_braid, Qt::Key_Return);
  EXPECT_EQ(SelectedKnot, 0);
  EXPECT_FALSE(SmoothedMode);
  EXPECT_FALSE(SmoothLoopRunning);
  EXPECT_EQ(w.RebuildCount - before, 1);

  QPushButton* unknot = w.findChild<QPushButton*>("Button3");
  unknot->click();
  EXPECT_EQ(w.ed_braid->text(), "");
  // An empty word is valid input and gives one disk without bands, not an empty surface.
  EXPECT_EQ(CurSurface.NDisks, 1);
  EXPECT_EQ(CurSurface.NBands, 0);

  w.findChild<QPushButton*>("Button21")->click();  // "P 1,-3,5"
  ASSERT_EQ(CurSurface.NCross, 3);
  // A twist of -3 is split in two: Mults holds the size 3 and the negative entry in Gens holds the
  // sign. Both arrays count from 1.
  EXPECT_EQ(CurSurface.Mults[1], 1);
  EXPECT_EQ(CurSurface.Mults[2], 3);
  EXPECT_EQ(CurSurface.Mults[3], 5);
  EXPECT_LT(CurSurface.Gens[2], 0);
  EXPECT_GT(CurSurface.Gens[3], 0);
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// Sends odd and oversized words through Enter. Each must give either a surface or exactly one
// error, and the window must react to its controls afterwards.
TEST_F(MainWindowTest, TypedTextsGiveTheSurfaceOrTheErrorBoxAndTheWindowGoesOn) {
  TForm1& w = Main();
  std::string twists;
  for (int i = 0; i < 1000; ++i) twists += "1 ";
  std::string pairs, letters;
  for (int i = 0; i < 100; ++i) pairs += "AB";
  // Goes round the 25 letters A to Y, 8 times each. It is as long as the text of pairs, which puts
  // 100 letters on A and 100 on B and must fail, so the length alone does not decide.
  for (int i = 0; i < 200; ++i) letters += static_cast<char>('A' + i % 25);
  struct Case {
    const char* Name;
    std::string Text;
    bool Fails;
  };
  const Case cases[] = {
      {"no crossing", "   ", false},        {"only unknown characters", "?!%*", false},
      {"200 letters, 100 on a strand", pairs, true}, {"200 letters over 25 positions", letters, false},
      {"1000 twists", twists, true},
  };
  for (const Case& c : cases) {
    // Errors from the case before must not count for this one.
    dialogs_.Errors.clear();
    // Gives every case the same known surface to start from. Its face count is what a text
    // rejected before the build has to leave in place.
    w.NewKnot("AAA");
    const int32_t faces = CurSurface.Mesh.NFaces;
    w.ed_braid->setText(QString::fromStdString(c.Text));
    QTest::keyClick(w.ed_braid, Qt::Key_Return);
    EXPECT_EQ(dialogs_.Errors.size(), c.Fails ? 1u : 0u) << c.Name;
    EXPECT_FALSE(SuppressRebuild) << c.Name;
    if (c.Fails) {
      // Either the old surface untouched (rejected before the build) or none.
      EXPECT_TRUE(CurSurface.Mesh.NFaces == 0 || (CurSurface.Mesh.NFaces == faces && CurSurface.Text == "AAA"))
          << c.Name;
    } else {
      EXPECT_GT(CurSurface.Mesh.NFaces, 0) << c.Name;
    }
    // The program goes on: the next control change rebuilds.
    const int before = w.RebuildCount;
    // Picks whichever of 1 and 2 the control does not hold, as only a change rebuilds. The test
    // has not replaced the text in ed_braid, so RebuildCount has to rise after a failed text as
    // well.
    w.ud_tuberes->SetPosition(w.ud_tuberes->Position() == 1 ? 2 : 1);
    EXPECT_EQ(w.RebuildCount - before, 1) << c.Name;
  }
}

// Runs the self-test by its button and reads the report from disk.
TEST_F(MainWindowTest, DumpHolesWritesTheSelfTestReportIntoTheCurrentFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString before = QDir::currentPath();
  // The report goes to the current folder, so the whole process is moved into the temporary one
  // and moved back before the next check can end the test.
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  Main().Button2->click();
  QDir::setCurrent(before);
  QFile report(dir.filePath("aaa.txt"));
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray text = report.readAll();
  EXPECT_TRUE(text.startsWith("KNOT 3_1 "));
  // 180 and 69 make 249, the number of rows in the knot list. The file is read without text
  // conversion, so the line end has to be the two characters shown.
  EXPECT_TRUE(text.endsWith("OK = 180; WRONG = 69\r\n")) << text.right(40).toStdString();
  EXPECT_TRUE(dialogs_.Errors.empty());
}

// Makes a slider pass fail halfway, while it holds rebuilds back, and checks that the error path
// lets them go again.
TEST_F(MainWindowTest, AnErrorInABatchOfWritesLeavesRebuildsOn) {
  TForm1& w = Main();
  std::string twists;
  for (int i = 0; i < 1000; ++i) twists += "1 ";
  w.ed_braid->setText(QString::fromStdString(twists));
  w.tb_smooth->setValue(1);  // the slider pass parses the text and fails
  ASSERT_EQ(dialogs_.Errors.size(), 1u);
  EXPECT_FALSE(SuppressRebuild);
  // Replaces the bad text first. The count is taken after that, so the one rebuild comes from the
  // diameter alone, and the three crossings show that it read the new text.
  w.ed_braid->setText("AAA");
  const int before = w.RebuildCount;
  w.ud_diameter->SetPosition(90);
  EXPECT_EQ(w.RebuildCount - before, 1);
  EXPECT_EQ(CurSurface.NCross, 3);
}

TEST_F(MainWindowTest, TheColourDialogSetsASwatchAndRebuildsUnlessCancelled) {
  TForm1& w = Main();
  int before = w.RebuildCount;
  QTest::mouseClick(w.sh_col[3], Qt::LeftButton);
  EXPECT_EQ(w.RebuildCount, before) << "cancelled";
  dialogs_.ColorAnswers.push_back(PackColor(1, 2, 3));
  QTest::mouseClick(w.sh_col[3], Qt::LeftButton);
  EXPECT_EQ(w.sh_col[3]->Color(), PackColor(1, 2, 3));
  // The colour must reach the settings of the build and not only the swatch; swatch 3 is entry 2
  // there.
  EXPECT_EQ(CurSettings.Colors[2], PackColor(1, 2, 3));
  EXPECT_EQ(w.RebuildCount - before, 1);
}

// The first close only asks the loops to stop, because their code is still running inside the
// window. The second, with nothing running, goes through.
TEST_F(MainWindowTest, ClosingKeepsTheWindowWhileALoopRunsAndAlwaysEndsTheProgram) {
  TForm1& w = Main();
  w.show();
  // Only the flags are set and no loop runs, so they are cleared by the close itself and not by a
  // loop that ends.
  SmoothedMode = true;
  Race.Active = true;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(SmoothedMode);
  EXPECT_FALSE(Race.Active);
  EXPECT_TRUE(ExportCancel);
  EXPECT_TRUE(ApplicationTerminating);
  // Cleared by hand so that the last check sees the second close set it again.
  ApplicationTerminating = false;
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(ApplicationTerminating);
}

}  // namespace
}  // namespace plicorama::testing
