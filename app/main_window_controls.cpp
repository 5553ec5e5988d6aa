// The controls of the main window: every control with its name, caption,
// range, step and default, on its tab and in its group. Hidden controls are
// created hidden and keep their defaults.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProxyStyle>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "app/user_dialogs.h"

namespace plicorama {

namespace {

// Builds the widget tree of the main window and stores the controls that other methods use in the
// members of TForm1. BuildControlsLayout is the entry point: it makes the view and the strip, then
// passes each new tab page to its Build...Tab method, and last puts the three regions into the
// window's layout. The tab methods work through the small Add... helpers, which create a control,
// set its start value and place it in the grid of a group. Widgets get a Qt parent that deletes
// them, so the member pointers own nothing. The members point to nothing usable until this has
// run.
constexpr int kControlPanelWidth = 241;
constexpr int kMessageStripHeight = 38;
constexpr int kControlFontSize = 8;

// The page must already have a layout, as NewTab gives it, because the group appends itself there;
// groups therefore appear in the order of the calls. The grid created here is what GridOf later
// relies on.
QGroupBox* NewGroup(QWidget* Tab, const char* Name, const char* Caption) {
  auto* box = new QGroupBox(Caption, Tab);
  box->setObjectName(Name);
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  Tab->layout()->addWidget(box);
  return box;
}

// The cast is unchecked, so it holds only for boxes whose layout is a QGridLayout, which NewGroup
// guarantees. A group made another way, or given another layout, must not be passed to the Add...
// helpers.
QGridLayout* GridOf(QGroupBox* Box) { return static_cast<QGridLayout*>(Box->layout()); }

QLabel* NewLabel(QWidget* Parent, const char* Caption) {
  auto* label = new QLabel(Caption, Parent);
  return label;
}

// Label and up-down side by side at (Row, Col) and (Row, Col + 1).
TUpDown* AddUpDown(QGroupBox* Box, int Row, int Col, const char* Caption, const char* UpDownName,
                   const char* EditName, int Min, int Max, int Default, int Step = 1, bool Hidden = false) {
  // Each up-down takes two grid columns, so two of them share a row when they are placed at
  // columns 0 and 2. A second one at column 1 would land on the first one's field.
  auto* ud = new TUpDown(Box, UpDownName, EditName, Min, Max, Default, Step);
  QLabel* label = NewLabel(Box, Caption);
  GridOf(Box)->addWidget(label, Row, Col);
  GridOf(Box)->addWidget(ud, Row, Col + 1);
  // The label is a separate widget and has to be hidden as well, or its caption would stay behind
  // alone. The grid gives no room to hidden widgets, so a row that holds nothing else closes up.
  if (Hidden) {
    label->hide();
    ud->hide();
  }
  return ud;
}

QCheckBox* AddCheck(QGroupBox* Box, int Row, int Col, const char* Name, const char* Caption, bool Checked,
                    bool Hidden = false, int Span = 1) {
  auto* cb = new QCheckBox(Caption, Box);
  cb->setObjectName(Name);
  // The start value goes in before the caller gets the pointer, so a handler connected later is
  // not called for it.
  cb->setChecked(Checked);
  GridOf(Box)->addWidget(cb, Row, Col, 1, Span);
  if (Hidden) cb->hide();
  return cb;
}

QRadioButton* AddRadio(QGroupBox* Box, int Row, int Col, const char* Name, const char* Caption, bool Checked,
                       bool Hidden = false) {
  // Radio buttons with the same parent exclude each other by Qt's default, so the group box
  // decides which buttons form one choice. Two independent choices need two boxes.
  auto* rb = new QRadioButton(Caption, Box);
  rb->setObjectName(Name);
  rb->setChecked(Checked);
  GridOf(Box)->addWidget(rb, Row, Col);
  if (Hidden) rb->hide();
  return rb;
}

QPushButton* AddButton(QGroupBox* Box, int Row, int Col, const char* Name, const char* Caption, bool Hidden = false,
                       bool Latching = false, int Span = 1) {
  // Latching is handed on to NewButton. Hidden, Latching and Span are positional, so a call that
  // needs a span has to spell out both flags first: "false, true, 2" is a visible, latching button
  // across two columns.
  QPushButton* b = NewButton(Box, Name, Caption, Latching);
  // Buttons share the group's width, whatever their captions ask for.
  b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  GridOf(Box)->addWidget(b, Row, Col, 1, Span);
  if (Hidden) b->hide();
  return b;
}

// A slider fills a whole row: the left caption in column 0, the slider in column 1 and the right
// caption in column 2. Values run from 0 to Max in whole steps.
QSlider* AddSlider(QGroupBox* Box, int Row, const char* Name, const char* Left, const char* Right, int Max,
                   int Default) {
  auto* tb = new QSlider(Qt::Horizontal, Box);
  tb->setObjectName(Name);
  tb->setRange(0, Max);
  tb->setValue(Default);
  // Qt's default page step is 10, which is as long as or longer than the ranges used here (3, 7
  // and 10), so a click beside the handle would jump to the end. With 1 it moves one position.
  tb->setPageStep(1);
  tb->setTickPosition(QSlider::TicksBelow);
  GridOf(Box)->addWidget(NewLabel(Box, Left), Row, 0);
  GridOf(Box)->addWidget(tb, Row, 1);
  GridOf(Box)->addWidget(NewLabel(Box, Right), Row, 2);
  return tb;
}

QLineEdit* AddEdit(QGroupBox* Box, int Row, int Col, const char* Name) {
  auto* ed = new QLineEdit(Box);
  ed->setObjectName(Name);
  // Caps the width so that two fields and the label between them fit one row of the narrow panel.
  // The field starts empty; no text is set here.
  ed->setMaximumWidth(56);
  GridOf(Box)->addWidget(ed, Row, Col);
  return ed;
}

TColorSwatch* AddSwatch(QGroupBox* Box, int Row, int Col, const char* Name, TColorValue Color) {
  auto* sh = new TColorSwatch(Box, Name, Color);
  GridOf(Box)->addWidget(sh, Row, Col);
  return sh;
}

// A tab page whose groups stack from the top, scrolled when they are taller
// than the window.
QWidget* NewTab(QTabWidget* Pages, const char* Caption) {
  // Two widgets are involved: the scroll area is what the tab widget shows, and the page inside it
  // is what the caller gets and fills. Code that looks for the page through the tab widget finds
  // the scroll area first.
  auto* scroll = new QScrollArea(Pages);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The page follows the width of the scroll area, and without a horizontal bar anything wider
  // than the panel is cut off and cannot be reached. New rows have to fit the fixed panel width.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget(scroll);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(1, 2, 1, 2);
  column->setSpacing(4);
  // The page needs its layout before it is handed over; Qt does not show a scrolled widget whose
  // layout is added afterwards. Groups may still be added to that layout later.
  scroll->setWidget(page);
  Pages->addTab(scroll, Caption);
  return page;
}

// The stretch takes the height that is left over, which keeps the groups together at the top. It
// must come last on a tab, since a group added after it would be pushed to the bottom.
void EndTab(QWidget* Tab) { static_cast<QVBoxLayout*>(Tab->layout())->addStretch(1); }

// The program's style with less room beside a tab's caption.
class TCompactTabStyle : public QProxyStyle {
 public:
  // Only the horizontal space of a tab is changed; the other metrics go on to the wrapped style,
  // so the tab bar otherwise looks like the rest of the program.
  int pixelMetric(PixelMetric Metric, const QStyleOption* Option, const QWidget* Widget) const override {
    if (Metric == PM_TabBarTabHSpace) return 10;
    return QProxyStyle::pixelMetric(Metric, Option, Widget);
  }
};

}  // namespace

void TForm1::BuildMainTab(QWidget* Tab) {
  QGroupBox* g4 = NewGroup(Tab, "GroupBox4", "");
  GridOf(g4)->addWidget(NewLabel(g4, "Braid"), 0, 0);
  ed_braid = new QLineEdit("AbAb", g4);
  ed_braid->setObjectName("ed_braid");
  GridOf(g4)->addWidget(ed_braid, 0, 1, 1, 2);
  pb_braid = new TPaintBox(g4, "pb_braid", 207, 97);
  GridOf(g4)->addWidget(pb_braid, 1, 0, 1, 3, Qt::AlignHCenter);

  struct TKnotButton {
    const char* Name;
    const char* Caption;
    const char* Word;
  };
  // The array size and the loop bound below are both written as 18 and have to change together.
  // The six rows of three fill grid rows 2 to 7; a nineteenth button would get row 2 + 18 / 3 = 8,
  // which cb_knottable occupies.
  static constexpr TKnotButton kKnots[18] = {
      {"Button3", "Unknot", ""},          {"but_trf", "Trefoil", "AAA"},       {"but_fig8", "Figure 8", "AbAb"},
      {"Button16", "5_2", "AAABaB"},      {"but_5_1", "5-foil", "AAAAA"},      {"Button12", "7-foil", "AAAAAAA"},
      {"But6_1", "6_1", "AABacBc"},       {"But6_2", "6_2", "AAAbAb"},         {"Button13", "6_3", "AAbAbb"},
      {"Button7", "Two rings", "Aa"},     {"but_hopf", "Hopf ring", "AA"},     {"Button9", "Whitehead", "AbAbb"},
      {"Button10", "4-foil", "AAAA"},     {"Button17", "6-foil", "AAAAAA"},    {"Button11", "Borromean", "AbAbAb"},
      {"Button19", "P 2,2,2", "A2A2A2"},  {"Button20", "P 1,3,5", "AA3A5"},    {"Button21", "P 1,-3,5", "Aa3A5"},
  };
  for (int i = 0; i < 18; ++i) {
    // Fills the grid row by row: But6_2 has index 7 and so goes to row 2 + 7 / 3 = 4, column 7 % 3
    // = 1. These buttons have no member, so outside this loop they can be found only by object
    // name.
    QPushButton* b = AddButton(g4, 2 + i / 3, i % 3, kKnots[i].Name, kKnots[i].Caption);
    const std::string word = kKnots[i].Word;
    // The lambda captures its own copy of the word, because the loop's variable is gone by the
    // time of a click. Guarded keeps an exception from leaving the slot and running into Qt's
    // event loop.
    connect(b, &QPushButton::clicked, this, [this, word] { Guarded([&] { KnotButtonClick(word); }); });
  }
  cb_knottable = new QComboBox(g4);
  cb_knottable->setObjectName("cb_knottable");
  cb_knottable->setEditable(false);
  // The list is as wide as the group; the drop-down shows the whole rows.
  cb_knottable->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Together with the policy above, the width is worked out from 12 characters instead of from the
  // longest entry. Otherwise a long row would widen the whole group beyond the panel.
  cb_knottable->setMinimumContentsLength(12);
  GridOf(g4)->addWidget(cb_knottable, 8, 0, 1, 3);
  // Hidden buttons are still real objects, so their members can be connected or read like the
  // visible ones. They sit in row 9, which stays closed while both are hidden.
  Button18 = AddButton(g4, 9, 0, "Button18", "Reset View", true);
  Button1 = AddButton(g4, 9, 1, "Button1", "Button1", true);

  QGroupBox* g8 = NewGroup(Tab, "GroupBox8", "");
  GridOf(g8)->addWidget(NewLabel(g8, "Stacked lay-out:"), 0, 0, 1, 4);
  // The two lay-out rows use the same four columns. Because AddButton ignores the width a caption
  // asks for, "Disks 1" and "Braid" do not push each other aside.
  but_stacked_disks = AddButton(g8, 1, 0, "but_stacked_disks", "Disks 1");
  but_stacked_disks2 = AddButton(g8, 1, 1, "but_stacked_disks2", "Disks 2");
  but_stackedballs = AddButton(g8, 1, 2, "but_stackedballs", "Balls");
  but_braid = AddButton(g8, 1, 3, "but_braid", "Braid");
  GridOf(g8)->addWidget(NewLabel(g8, "Flat lay-out:"), 2, 0, 1, 4);
  but_flat_disks = AddButton(g8, 3, 0, "but_flat_disks", "Disks");
  but_flat_ribbons = AddButton(g8, 3, 1, "but_flat_ribbons", "Ribbons");
  but_flatballs = AddButton(g8, 3, 2, "but_flatballs", "Balls");
  but_flat_tubes = AddButton(g8, 3, 3, "but_flat_tubes", "Tubes");

  QGroupBox* g18 = NewGroup(Tab, "GroupBox18", "");
  GridOf(g18)->addWidget(NewLabel(g18, "Repulsion:"), 0, 0);
  Button4 = AddButton(g18, 0, 1, "Button4", "Weak");
  Button14 = AddButton(g18, 0, 2, "Button14", "Strong");
  EndTab(Tab);
}

void TForm1::BuildDisplayTab(QWidget* Tab) {
  QGroupBox* g2 = NewGroup(Tab, "GroupBox2", "Shading");
  // Form colours; the creation handler gives every swatch its start colour.
  const FixedArray<TColorValue, 0, 11> form = TParamsControls::DefaultSwatches();
  static const char* const kSwatchNames[12] = {"sh_col1", "sh_col2", "sh_col3",  "sh_col4",  "sh_col5",  "sh_col6",
                                               "sh_col7", "sh_col8", "sh_col9", "sh_col10", "sh_col11", "sh_col12"};
  GridOf(g2)->addWidget(NewLabel(g2, "Surfaces"), 0, 0);
  for (int c = 0; c < 3; ++c) {
    // The six surface swatches run down each column before moving right: odd numbers in row 0,
    // even ones in row 1. With c = 1, sh_col3 gets form[2] in row 0 and sh_col4 gets form[3] in
    // row 1, both in column 2.
    sh_col[2 * c + 1] = AddSwatch(g2, 0, 1 + c, kSwatchNames[2 * c], form[2 * c]);
    sh_col[2 * c + 2] = AddSwatch(g2, 1, 1 + c, kSwatchNames[2 * c + 1], form[2 * c + 1]);
  }
  GridOf(g2)->addWidget(NewLabel(g2, "Links"), 2, 0);
  // Swatches 7 to 10 go to columns 1 to 4 of one row; sh_col7, for example, takes form[6] and
  // column 1.
  for (int i = 7; i <= 10; ++i) sh_col[i] = AddSwatch(g2, 2, i - 6, kSwatchNames[i - 1], form[i - 1]);
  GridOf(g2)->addWidget(NewLabel(g2, "Mesh"), 3, 0);
  sh_col[11] = AddSwatch(g2, 3, 1, kSwatchNames[10], form[10]);
  sh_col[12] = AddSwatch(g2, 3, 2, kSwatchNames[11], form[11]);
  GridOf(g2)->addWidget(NewLabel(g2, "Background"), 4, 0);
  sh_background = AddSwatch(g2, 4, 1, "sh_background", kColorSilver);
  sh_background2 = AddSwatch(g2, 4, 2, "sh_background2", kColorSilver);
  button22 = AddButton(g2, 5, 1, "button22", "Gray", false, false, 2);
  Button23 = AddButton(g2, 5, 3, "Button23", "Ramp", false, false, 2);
  GridOf(g2)->addWidget(NewLabel(g2, "Reflection"), 6, 0);
  sh_specular = AddSwatch(g2, 6, 1, "sh_specular", kColorGray);
  cbsmooth = AddCheck(g2, 7, 0, "cbsmooth", "Smooth shading", false, false, 3);
  cb_moebius_color = AddCheck(g2, 8, 0, "cb_moebius_color", "Use orientation", true, false, 3);
  ud_transp = AddUpDown(g2, 9, 0, "Transparency", "ud_transp", "ed_transp", 0, 100, 8);
  GridOf(g2)->addWidget(NewLabel(g2, "Show"), 10, 0);
  static const char* const kShowNames[7] = {"cb_shmat1", "cb_shmat2", "cb_shmat3", "cb_shmat4",
                                            "cb_shmat5", "cb_shmat6", "cb_shmat7"};
  // Boxes 1 to 3 are visible and 4 to 7 are hidden, since i > 3 is passed as Hidden. All seven
  // start checked, so code that reads a hidden one finds it on. The empty captions let them stand
  // close together behind the "Show" label.
  for (int i = 1; i <= 7; ++i) cb_shmat[i] = AddCheck(g2, 10, i, kShowNames[i - 1], "", true, i > 3);
  ud_linewidth = AddUpDown(g2, 11, 0, "Width", "ud_linewidth", "Edit23", 1, 20, 1);
  ud_shininess = AddUpDown(g2, 12, 0, "Roughn.", "ud_shininess", "Edit3", 0, 1000, 100);
  but_fullscreen = AddButton(g2, 13, 0, "but_fullscreen", "Hide controls", false, false, 3);
  but_fullscreen->setToolTip("Use ESC to get them back");

  QGroupBox* g14 = NewGroup(Tab, "GroupBox14", "Shape control");
  // The last two arguments are the maximum and the start value: tb_smooth runs from 0 to 7 and
  // starts at 0, tb_res from 0 to 3 and starts at 1, tb_sphere from 0 to 10 and starts at 0.
  tb_smooth = AddSlider(g14, 0, "tb_smooth", "Sharp", "Smooth", 7, 0);
  tb_res = AddSlider(g14, 1, "tb_res", "Coarse", "Fine", 3, 1);
  tb_sphere = AddSlider(g14, 2, "tb_sphere", "Flat", "Sphere", 10, 0);

  QGroupBox* g12 = NewGroup(Tab, "GroupBox12", "Projection");
  cb_iso = AddCheck(g12, 0, 0, "cb_iso", "isometric", false);
  cb_autocenter = AddCheck(g12, 0, 1, "cb_autocenter", "auto center", true);
  ud_foc_length = AddUpDown(g12, 1, 0, "Focal length", "ud_foc_length", "Edit12", 5, 1000, 50);
  rb_x = AddRadio(g12, 2, 0, "rb_x", "X up", false);
  // Names and captions cross here: rb_z is the button that reads "Y up", and rb_y reads "Z up" and
  // is the one checked at the start. Code that tests these members has to go by the caption.
  rb_z = AddRadio(g12, 2, 1, "rb_z", "Y up", false);
  rb_y = AddRadio(g12, 2, 2, "rb_y", "Z up", true);
  Button8 = AddButton(g12, 3, 0, "Button8", "Reset", true);
  EndTab(Tab);
}

void TForm1::BuildShapeTab(QWidget* Tab) {
  QGroupBox* g16 = NewGroup(Tab, "GroupBox16", "Disks");
  // The limits are whole numbers and differ in whether they admit zero: diameter and distance
  // start at 1, while height may be 0. Code that reads the height must cope with that.
  ud_diameter = AddUpDown(g16, 0, 0, "Diameter", "ud_diameter", "ed_diameter", 1, 1000, 100);
  ud_height = AddUpDown(g16, 0, 2, "Height", "ud_height", "ed_height", 0, 1000, 20);
  ud_distance = AddUpDown(g16, 1, 0, "Distance", "ud_distance", "ed_distance", 1, 1000, 25);
  ud_taper = AddUpDown(g16, 1, 2, "Taper", "ud_taper", "Edit1", -100, 200, 0);

  QGroupBox* g17 = NewGroup(Tab, "GroupBox17", "Bands");
  ud_diax = AddUpDown(g17, 0, 0, "Width", "ud_diax", "ed_diax", 0, 200, 10);
  ud_diay = AddUpDown(g17, 0, 2, "Height", "ud_diay", "ed_diay", 0, 200, 10);
  ud_shift = AddUpDown(g17, 1, 0, "Shift", "ud_shift", "ed_shift", -20, 20, 10);
  ud_tubecurve = AddUpDown(g17, 1, 2, "Curve", "ud_tubecurve", "ed_tubecurve", 0, 10, 6);

  QGroupBox* links = NewGroup(Tab, "Links", "Links");
  ud_linkdia = AddUpDown(links, 0, 0, "Diameter", "ud_linkdia", "ed_linkdia", 1, 200, 4);
  ud_linkoffset = AddUpDown(links, 0, 2, "Offset", "ud_linkoffset", "ed_linkofsset", -40, 40, 0);

  QGroupBox* g7 = NewGroup(Tab, "GroupBox7", "Style");
  // These five radio buttons share the box and so form one choice, including the hidden rb_flatdt:
  // checking that one from code would clear the visible ones. Exactly one is checked at the start,
  // rb_stacked.
  rb_stacked = AddRadio(g7, 0, 0, "rb_stacked", "Stacked", true);
  rb_flat = AddRadio(g7, 0, 1, "rb_flat", "Flat", false);
  rb_flat2 = AddRadio(g7, 1, 0, "rb_flat2", "Reduced flat", false);
  rb_flatdt = AddRadio(g7, 1, 1, "rb_flatdt", "Flat DT", false, true);
  cb_tjoint = AddCheck(g7, 2, 0, "cb_tjoint", "with T-joints", false, false, 2);
  rb_split = AddRadio(g7, 3, 0, "rb_split", "Split, at:", false);
  // Created directly instead of through AddUpDown, because the radio button "Split, at:" beside it
  // already serves as its caption and the helper would add a label of its own.
  ud_split = new TUpDown(g7, "ud_split", "Edit2", 0, 10, 2);
  GridOf(g7)->addWidget(ud_split, 3, 1);
  cb_wand = AddCheck(g7, 4, 0, "cb_wand", "Flip:", false);
  ed_wands = new QLineEdit("ACEG", g7);
  ed_wands->setObjectName("ed_wands");
  ed_wands->setToolTip("Select the crossings (f.i. AC) to be banded");
  GridOf(g7)->addWidget(ed_wands, 4, 1);
  ud_knwidth = AddUpDown(g7, 5, 0, "Double knot, width:", "ud_knwidth", "ed_knwidth", 0, 100, 0);
  cb_multitwist = AddCheck(g7, 6, 0, "cb_multitwist", "Multi-twist bands", false, true);
  cb_reduce = AddCheck(g7, 6, 1, "cb_reduce", "Reduce", false, true);
  sh_construct = AddCheck(g7, 7, 0, "sh_construct", "Show construction", false, true);

  QGroupBox* g15 = NewGroup(Tab, "GroupBox15", "Obsolete");
  cb_autotwist = AddCheck(g15, 0, 0, "cb_autotwist", "autotwist", true);
  ud_r1 = AddUpDown(g15, 1, 0, "", "ud_r1", "Edit5", -100, 100, 1);
  ud_r2 = AddUpDown(g15, 1, 2, "", "ud_r2", "Edit6", -100, 100, 1);
  cb_convexflat2 = AddCheck(g15, 2, 0, "cb_convexflat2", "Convex flat 2", true);
  ud_smdt = AddUpDown(g15, 3, 0, "Smooth", "ud_smdt", "ed_smdt", -100, 100, 0);
  // Hiding the box hides everything in it, so its controls need no Hidden flag of their own.
  // Showing the box again would bring them all back, unlike the singly hidden controls of the
  // "Style" group.
  g15->hide();
  EndTab(Tab);
}

void TForm1::BuildMeshTab(QWidget* Tab) {
  QGroupBox* g10 = NewGroup(Tab, "GroupBox10", "Mesh ");
  // The rows of this group and the next pair wide captions and values with
  // narrow ones, so that two pairs fit the panel side by side.
  ud_subdiv = AddUpDown(g10, 0, 0, "Resolution", "ud_subdiv", "ed_subdiv", 1, 30, 1);
  ud_presmooth = AddUpDown(g10, 0, 2, "Presmooth", "ud_presmooth", "ed_presmooth", 0, 100, 0);
  ud_ccsub = AddUpDown(g10, 1, 0, "Catm. Clark", "ud_ccsub", "ed_ccsub", 0, 10, 0);
  ud_tuberes = AddUpDown(g10, 1, 2, "Tube extra", "ud_tuberes", "ed_tuberes", -10, 10, 0);
  Button2 = AddButton(g10, 2, 0, "Button2", "Dump holes", true);

  QGroupBox* g9 = NewGroup(Tab, "GroupBox9", "Obsolete features");
  ud_smoothrot = AddUpDown(g9, 0, 0, "Smooth rot", "ud_smoothrot", "ed_smoothrot", 0, 10, 0);
  ud_psnonbnd = AddUpDown(g9, 0, 2, "non-bnd", "ud_psnonbnd", "ed_psnonbnd", 0, 100, 0);
  ud_minlinkseg = AddUpDown(g9, 1, 0, "Min link seg", "ud_minlinkseg", "ed_minlinkseg", 0, 30, 0);
  ud_minsurf = AddUpDown(g9, 1, 2, "Minimal surface", "ud_minsurf", "edminsurf", 0, 2000, 0);
  cb_simple_morph = AddCheck(g9, 2, 0, "cb_simple_morph", "simp morph", true);
  cb_beziertubes = AddCheck(g9, 2, 2, "cb_beziertubes", "Bezier tubes", true);
  cb_smoothdisks = AddCheck(g9, 3, 0, "cb_smoothdisks", "Smooth disks", true);
  cb_smoothtubes = AddCheck(g9, 3, 2, "cb_smoothtubes", "Smooth tubes", true);
  // The four check boxes in this hidden group start checked and the four up-downs start at 0. Code
  // that reads them gets these values, although the user cannot see or change them here.
  g9->hide();

  QGroupBox* g13 = NewGroup(Tab, "GroupBox13", "Dynamic smoothing");
  ud_seniter = AddUpDown(g13, 0, 0, "#iterations", "ud_seniter", "Edit9", 1, 30000, 10000);
  ud_alpha = AddUpDown(g13, 0, 2, "alpha", "ud_alpha", "Edit16", 0, 6, 0);
  ud_krep = AddUpDown(g13, 1, 0, "Repulsion", "ud_krep", "Edit10", 0, 10000, 10);
  ud_beta = AddUpDown(g13, 1, 2, "beta", "ud_beta", "Edit15", -1, 6, 1);
  ud_hatr = AddUpDown(g13, 2, 0, "Attraction", "ud_hatr", "Edit14", 0, 10000, 10);
  ud_rscale = AddUpDown(g13, 2, 2, "scale", "ud_rscale", "Edit17", -100, 100, 2);
  ud_sedt = AddUpDown(g13, 3, 0, "Time step", "ud_sedt", "Edit13", 1, 10000, 100);
  ud_dtfac = AddUpDown(g13, 3, 2, "decay", "ud_dtfac", "Edit19", 0, 1000, 10);
  ud_damp = AddUpDown(g13, 4, 0, "Dynamic", "ud_damp", "Edit21", 0, 100, 20);
  // Hidden comes after Step in the parameter list, so the default step of 1 is written out to
  // reach it. From here down to cb_seshowintermediate the controls are hidden one by one, because
  // the rest of the group stays in use.
  ud_noise = AddUpDown(g13, 5, 0, "Noise", "ud_noise", "Edit18", 0, 100, 0, 1, true);
  ud_pressure = AddUpDown(g13, 5, 2, "pressure", "ud_pressure", "Edit20", 0, 10000, 0, 1, true);
  ud_BendForce = AddUpDown(g13, 6, 0, "Volume", "ud_BendForce", "Edit24", 0, 100, 0, 1, true);
  cb_bendknot = AddCheck(g13, 6, 2, "cb_bendknot", "on knot", true, true);
  ud_att_interior = AddUpDown(g13, 7, 0, "Att_interior", "ud_att_interior", "Edit25", 0, 10000, 100, 1, true);
  ud_planeforce = AddUpDown(g13, 8, 0, "Plane force", "ud_planeforce", "Edit26", 0, 100, 10, 1, true);
  cb_planeforceon = AddCheck(g13, 8, 2, "cb_planeforceon", "on", false, true);
  ud_sphereforce = AddUpDown(g13, 9, 0, "Sph force", "ud_sphereforce", "Edit27", 0, 100, 10, 1, true);
  cb_sphereforceon = AddCheck(g13, 9, 2, "cb_sphereforceon", "on", false, true);
  cb_checkcol = AddCheck(g13, 10, 0, "cb_checkcol", "Check collision", true, true, 2);
  cb_seshowintermediate = AddCheck(g13, 10, 2, "cb_seshowintermediate", "Show intermediate results", true, true, 2);
  // Spans all four columns, so that the long caption does not widen column 0 and squeeze the pairs
  // above it.
  cb_simplemesh = AddCheck(g13, 11, 0, "cb_simplemesh", "Alternative pole mesh", true, false, 4);
  cb_reducedmesh = AddCheck(g13, 12, 0, "cb_reducedmesh", "Reduced mesh", true, false, 4);
  EndTab(Tab);
}

void TForm1::BuildMiscTab(QWidget* Tab) {
  QGroupBox* g11 = NewGroup(Tab, "GroupBox11", "Torus");
  cb_torus = AddCheck(g11, 0, 0, "cb_torus", "Show", false);
  GridOf(g11)->addWidget(NewLabel(g11, "Winding"), 1, 0);
  // The winding reads as one line, "Winding 2 X 3" with the start values, so both fields are
  // created without the label that AddUpDown would put before each.
  ud_tbig = new TUpDown(g11, "ud_tbig", "Edit7", 1, 20, 2);
  GridOf(g11)->addWidget(ud_tbig, 1, 1);
  GridOf(g11)->addWidget(NewLabel(g11, "X"), 1, 2);
  ud_tsmall = new TUpDown(g11, "ud_tsmall", "Edit8", 1, 20, 3);
  GridOf(g11)->addWidget(ud_tsmall, 1, 3);
  but_swap_torus = AddButton(g11, 2, 0, "but_swap_torus", "Swap");
  but_show_torus = AddButton(g11, 2, 1, "but_show_torus", "Torus");
  but_show_band = AddButton(g11, 2, 2, "but_show_band", "Band");

  QGroupBox* g3 = NewGroup(Tab, "GroupBox3", "Light");
  // The two angles are the only up-downs here with a step other than 1. They pass 5, in a range of
  // -90 to 90 on both axes.
  ud_lr_light = AddUpDown(g3, 0, 0, "Left/right", "ud_lr_light", "ed_llight_lr", -90, 90, 10, 5);
  ud_ud_light = AddUpDown(g3, 0, 2, "Up/down", "ud_ud_light", "Edit11", -90, 90, 25, 5);
  cb_world_light = AddCheck(g3, 1, 0, "cb_world_light", "Fix to world", false, false, 2);
  cb_dir_light = AddCheck(g3, 1, 2, "cb_dir_light", "Directional light", true, true, 2);

  QGroupBox* g1 = NewGroup(Tab, "GroupBox1", "Image");
  GridOf(g1)->addWidget(NewLabel(g1, "Window"), 0, 0);
  ed_winw = AddEdit(g1, 0, 1, "ed_winw");
  GridOf(g1)->addWidget(NewLabel(g1, "X"), 0, 2);
  ed_winh = AddEdit(g1, 0, 3, "ed_winh");
  ud_imgscale = AddUpDown(g1, 1, 0, "Scale", "ud_imgscale", "ed_imgscale", 1, 100, 1);
  // Created without text and placed in the two columns beside the scale, so the row keeps its
  // place for a size text set later. The anti-alias label below works the same way.
  lab_imgscale = NewLabel(g1, "");
  lab_imgscale->setObjectName("lab_imgscale");
  GridOf(g1)->addWidget(lab_imgscale, 1, 2, 1, 2);
  ud_antialias = AddUpDown(g1, 2, 0, "Anti-alias", "ud_antialias", "Edit22", 1, 100, 5);
  lab_aa = NewLabel(g1, "");
  lab_aa->setObjectName("lab_aa");
  GridOf(g1)->addWidget(lab_aa, 2, 2, 1, 2);
  ud_jpqual = AddUpDown(g1, 3, 0, "JPG qual", "ud_jpqual", "Edit4", 1, 100, 90);
  cb_jpg = AddCheck(g1, 3, 2, "cb_jpg", "JPG", true, false, 2);
  but_save = AddButton(g1, 4, 0, "but_save", "Save image", false, false, 2);
  but_copy = AddButton(g1, 4, 2, "but_copy", "Copy image", false, false, 2);
  but_copy->setToolTip("Ctrl-C");

  QGroupBox* g19 = NewGroup(Tab, "GroupBox19", "Knot Roller Coaster");
  // START and Pause are latching buttons, while Restart and the four presets are plain ones. A
  // handler for the first two therefore has a pressed state to keep in step with what it does.
  but_start_race = AddButton(g19, 0, 0, "but_start_race", "START", false, true, 2);
  but_pause = AddButton(g19, 0, 2, "but_pause", "Pause", false, true, 2);
  but_restart = AddButton(g19, 1, 0, "but_restart", "Restart", false, false, 2);
  ud_ilink = AddUpDown(g19, 1, 2, "Link", "ud_ilink", "ed_ilink", 1, 100, 1);
  Button24 = AddButton(g19, 2, 0, "Button24", "1");
  Button27 = AddButton(g19, 2, 1, "Button27", "2");
  Button29 = AddButton(g19, 2, 2, "Button29", "3");
  Button25 = AddButton(g19, 2, 3, "Button25", "4");

  // This button belongs to no group and goes straight into the tab's column, below the last box.
  // Made by NewButton alone, it does not get the ignored width that AddButton sets. It has to be
  // added before EndTab.
  but_advanced = NewButton(Tab, "but_advanced", "Advanced...");
  Tab->layout()->addWidget(but_advanced);
  EndTab(Tab);
}

void TForm1::BuildMessageStrip() {
  panel_message = new QWidget(this);
  panel_message->setObjectName("panel_message");
  panel_message->setFixedHeight(kMessageStripHeight);
  auto* row = new QHBoxLayout(panel_message);
  row->setContentsMargins(4, 2, 4, 2);
  row->addWidget(new QLabel("Show:", panel_message));
  // The order of the calls is the order on the strip, as each one appends to the row. Capturing by
  // reference is fine because the lambda is used only inside this method.
  const auto check = [&](const char* Name, const char* Caption, bool Checked) {
    auto* cb = new QCheckBox(Caption, panel_message);
    cb->setObjectName(Name);
    cb->setChecked(Checked);
    row->addWidget(cb);
    return cb;
  };
  cb_showsurfaces = check("cb_showsurfaces", "surfaces", true);
  cb_showlinks = check("cb_showlinks", "links", true);
  cbshline = check("cbshline", "mesh", false);
  // The stretch separates the check boxes on the left from the buttons on the right; what is added
  // after it moves to the right edge.
  row->addStretch(1);
  but_sestart = NewButton(panel_message, "but_sestart", "Smooth", true);
  Button6 = NewButton(panel_message, "Button6", "Refine");
  Button5 = NewButton(panel_message, "Button5", "Reset");
  row->addWidget(but_sestart);
  row->addWidget(Button6);
  row->addWidget(Button5);
}

void TForm1::BuildViewPanel() {
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  // Panel1 is declared as a plain QWidget, so the frame style needs this cast. It is valid because
  // the object was created as a QFrame two lines up; the two have to stay in agreement.
  static_cast<QFrame*>(Panel1)->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* fill = new QVBoxLayout(Panel1);
  fill->setContentsMargins(0, 0, 0, 0);
  GLPanel1 = new TGLPanel(Panel1);
  GLPanel1->setObjectName("GLPanel1");
  GLPanel1->SwapBB = true;
  fill->addWidget(GLPanel1);
  // The built-in texture pictures and a button without an action, never shown.
  for (const char* name : {"rail_image", "sky_image"}) {
    auto* picture = new QLabel(Panel1);
    picture->setObjectName(name);
    picture->hide();
  }
  QPushButton* x = NewButton(Panel1, "Button15", "X");
  x->hide();
}

void TForm1::BuildControlsLayout() {
  // The view and the strip come first because the column layout at the end places Panel1 and
  // panel_message, which these two calls create.
  BuildViewPanel();
  BuildMessageStrip();

  panel_control = new QWidget(this);
  panel_control->setObjectName("panel_control");
  panel_control->setFixedWidth(kControlPanelWidth);
  // A changed copy of the panel's own font keeps its family and alters just the size. Set on the
  // panel, it passes down to the tabs and their controls, while the strip under the view keeps the
  // normal size.
  QFont small = panel_control->font();
  small.setPointSize(kControlFontSize);
  panel_control->setFont(small);
  auto* controlFill = new QVBoxLayout(panel_control);
  controlFill->setContentsMargins(0, 0, 0, 0);
  PageControl1 = new QTabWidget(panel_control);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setUsesScrollButtons(true);
  // Narrow enough that the five captions fit the panel side by side.
  auto* compact = new TCompactTabStyle;
  // setStyle does not take ownership, so the tab bar is made the parent and deletes the style with
  // itself.
  compact->setParent(PageControl1->tabBar());
  PageControl1->tabBar()->setStyle(compact);
  controlFill->addWidget(PageControl1);
  BuildMainTab(NewTab(PageControl1, "Main"));
  BuildDisplayTab(NewTab(PageControl1, "Display"));
  // A second "Shape" sheet that holds nothing and is never shown.
  EndTab(NewTab(PageControl1, "Shape"));
  // Index 2 is the empty sheet, after "Main" at 0 and "Display" at 1. It still counts, so the
  // "Shape" tab in use has index 3, "Mesh" 4 and "Misc." 5. A tab inserted earlier would shift
  // this number.
  PageControl1->setTabVisible(2, false);
  BuildShapeTab(NewTab(PageControl1, "Shape"));
  BuildMeshTab(NewTab(PageControl1, "Mesh"));
  BuildMiscTab(NewTab(PageControl1, "Misc."));
  PageControl1->setCurrentIndex(0);

  // The view and the strip under it on the left, the settings on the right.
  auto* left = new QVBoxLayout;
  left->setContentsMargins(0, 0, 0, 0);
  left->setSpacing(0);
  // The factor 1 gives the view the height that the fixed strip leaves: in a window 600 high, 600
  // - 38 = 562.
  left->addWidget(Panel1, 1);
  left->addWidget(panel_message);
  auto* columns = new QHBoxLayout(this);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(0);
  // Likewise for the width: the settings keep their fixed 241, so a window 1000 wide leaves 759
  // for the view, and resizing the window changes the view alone.
  columns->addLayout(left, 1);
  columns->addWidget(panel_control);
}

}  // namespace plicorama
