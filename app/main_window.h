// The main window: the OpenGL view, the strip of switches under it and the
// tabs of settings on the right. Its creation builds the first surface; its
// handlers turn control changes into rebuilds (RebuildSurface) or redraws
// (InvalidateScene). Every handler runs inside the standard error box guard.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/controls.h"
#include "layout/build_controls.h"
#include "layout/params.h"
#include "mesh/smoothing_params.h"
#include "mesh/smoothing_run.h"
#include "export/image_export.h"
#include "view/gl_panel.h"
#include "view/race_loop.h"
#include "view/texture_source.h"
#include "view/view_controls.h"

namespace plicorama {

class Tforma;

class TForm1 : public QWidget, public TKeyPreview {
 public:
  // Builds every control and runs the start-up sequence, which builds the
  // first surface (reading controls of Advanced). The window stays hidden.
  explicit TForm1(Tforma& Advanced);
  ~TForm1() override;

  // --- Start-up, windows and keyboard ---
  void FormCreate();
  void SetDefaultColors();
  void but_advancedClick();
  // Keys of both windows; the key also reaches the focused control.
  void FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
  void PreviewKey(int Key, Qt::KeyboardModifiers Shift) override;
  void but_fullscreenClick();

  // --- Settings ---
  void ReadParams(TParams& Settings);
  // What the surface build reads from the controls at each call.
  TBuildControls ReadBuildControls() const;
  // What the view reads from the controls at each frame.
  TViewControls ReadViewControls() const;
  // The roller coaster's controls of both windows.
  TRaceControls ReadRaceControls() const;
  // The texture group of the advanced window and the surface texture's size.
  TTextureControls ReadTextureControls() const;
  // The "Dynamic smoothing" group.
  TSmoothingControls ReadSmoothingControls() const;

  // --- Smoothing and refine ---
  void but_sestartClick();  // "Smooth": start a run, or stop the one under way
  void Button6Click();      // "Refine"
  void Button4Click();      // "Weak"
  void Button14Click();     // "Strong"
  void Edit9Change();       // any control of the "Dynamic smoothing" group
  void cb_planeforceonClick();

  // --- Surface update, shape defaults and presets ---
  void RebuildSurface();
  void SetDefaultShapeParameters();
  void SetMeshResolution();
  double SuggestedDiskDiameter();
  void AutoSizeLayout();
  void tb_SliderChange();
  void ed_heightChange();
  void ed_ccsubChange();
  void Edit5Change();
  void cb_autotwistClick();
  void sh_col1MouseDown(TColorSwatch* Swatch);
  void Button1Click();
  void Button8Click();
  // Sender nullptr or but_stacked_disks: "Disks 1"; but_stacked_disks2: "Disks 2".
  void but_stacked_disksClick(QObject* Sender);
  void but_stackedballsClick();
  void but_braidClick();
  // but_flat_ribbons checks "with T-joints", "Disks" unchecks it.
  void but_flat_disksClick(QObject* Sender);
  // but_flat_tubes checks "with T-joints", flat "Balls" unchecks it.
  void but_flatballsClick(QObject* Sender);
  void but_swap_torusClick();
  void but_show_torusClick();
  void but_show_bandClick();

  // --- Knot choice ---
  void NewKnot(const std::string& Word);
  void cb_knottableChange();
  void KnotButtonClick(const std::string& Word);
  void Button2Click();
  void ed_braidKeyUp(int Key);
  void Button5Click();  // "Reset"
  void pb_braidPaint(QPainter& Canvas, int Width, int Height);

  // --- Display settings that only redraw ---
  void ClickForceRedraw();
  void cb_showlinksClick();
  void rb_yClick();
  void Button18Click();
  void ed_marginKeyDown(int Key);
  void UpdateImageSizeLabels();
  void ed_winwKeyDown(int Key);
  void sh_diffuseMouseDown(TColorSwatch* Swatch);
  void button22Click();  // "Gray"
  void Button23Click();  // "Ramp"
  void cb_jpgClick();

  // The picture save dialog's file name, kept from one use to the next.
  std::string SavePictureFileName;

  // --- Textures ---
  // The surface and the sky "Load...": a picture file chosen and loaded as
  // the texture (a picture that is no 24-bit bitmap gives the box "24 bit
  // bitmap expected" and leaves the texture in use).
  void but_loadbitmapClick();
  void Button26Click();
  // "Fix to world" and the texture check boxes: rebuild once a surface
  // picture is loaded (from the panel's first paint on).
  void cb_texturemappedClick();
  // The band's "Width", "Offset" or "Stretch" changed: new coordinates, redrawn.
  void UpdateTextureCoords();

  // --- Image export and the roller coaster ---
  // Both image buttons; Ctrl+C is "Copy image".
  void but_save_picClick(QObject* Sender);
  void but_start_raceClick();
  void but_restartClick();
  // The camera presets "1" to "4".
  void RaceCameraPreset(int32_t Preset);

  // --- The OpenGL panel's events ---
  void GLPanel1GLInit();
  void GLPanel1Redraw();
  void GLPanel1Resize();
  void GLPanel1MouseDown(const TShiftState& Shift, int32_t X, int32_t Y);
  void GLPanel1MouseMove(const TShiftState& Shift, int32_t X, int32_t Y);
  void GLPanel1MouseUp();

  // Rebuilds that ran through to BuildSurface since the window was created.
  int32_t RebuildCount = 0;
  // The split layout's column turns, kept exactly between builds; the hidden
  // up-downs ud_r1 and ud_r2 show them within their range.
  TSplitRotations SplitRotations;

  // --- Regions ---
  QWidget* panel_control;
  QWidget* panel_message;
  QWidget* Panel1;
  TGLPanel* GLPanel1;
  QTabWidget* PageControl1;

  // --- "Main" tab ---
  QLineEdit* ed_braid;
  TPaintBox* pb_braid;
  QComboBox* cb_knottable;
  QPushButton* Button18;  // hidden "Reset View"
  QPushButton* Button1;   // hidden: default shape values
  QPushButton *but_stacked_disks, *but_stacked_disks2, *but_stackedballs, *but_braid;
  QPushButton *but_flat_disks, *but_flat_ribbons, *but_flatballs, *but_flat_tubes;
  QPushButton *Button4, *Button14;  // "Weak", "Strong"

  // --- "Display" tab ---
  FixedArray<TColorSwatch*, 1, 12> sh_col;  // sh_col1 .. sh_col12
  TColorSwatch *sh_background, *sh_background2, *sh_specular;
  QPushButton *button22, *Button23;  // "Gray", "Ramp"
  QCheckBox *cbsmooth, *cb_moebius_color;
  TUpDown* ud_transp;
  FixedArray<QCheckBox*, 1, 7> cb_shmat;  // 4 to 7 hidden
  TUpDown *ud_linewidth, *ud_shininess;
  QPushButton* but_fullscreen;
  QSlider *tb_smooth, *tb_res, *tb_sphere;
  QCheckBox *cb_iso, *cb_autocenter;
  TUpDown* ud_foc_length;
  QRadioButton *rb_x, *rb_z, *rb_y;  // "X up", "Y up", "Z up"
  QPushButton* Button8;              // hidden "Reset"

  // --- "Shape" tab ---
  TUpDown *ud_diameter, *ud_height, *ud_distance, *ud_taper;
  TUpDown *ud_diax, *ud_diay, *ud_shift, *ud_tubecurve;
  TUpDown *ud_linkdia, *ud_linkoffset;
  QRadioButton *rb_stacked, *rb_flat, *rb_flat2, *rb_flatdt, *rb_split;
  TUpDown* ud_split;
  QCheckBox *cb_tjoint, *cb_wand;
  QLineEdit* ed_wands;
  TUpDown* ud_knwidth;
  QCheckBox *cb_multitwist, *cb_reduce, *sh_construct;  // hidden
  // Hidden group "Obsolete".
  QCheckBox* cb_autotwist;
  TUpDown *ud_r1, *ud_r2;
  QCheckBox* cb_convexflat2;
  TUpDown* ud_smdt;

  // --- "Mesh" tab ---
  TUpDown *ud_subdiv, *ud_ccsub, *ud_presmooth, *ud_tuberes;
  QPushButton* Button2;  // hidden "Dump holes"
  // Hidden group "Obsolete features".
  TUpDown *ud_smoothrot, *ud_psnonbnd, *ud_minlinkseg, *ud_minsurf;
  QCheckBox *cb_simple_morph, *cb_beziertubes, *cb_smoothdisks, *cb_smoothtubes;
  // "Dynamic smoothing".
  TUpDown *ud_seniter, *ud_krep, *ud_hatr, *ud_alpha, *ud_beta, *ud_rscale, *ud_sedt, *ud_dtfac, *ud_damp;
  TUpDown *ud_noise, *ud_pressure, *ud_BendForce, *ud_att_interior, *ud_planeforce, *ud_sphereforce;  // hidden
  QCheckBox *cb_bendknot, *cb_planeforceon, *cb_sphereforceon, *cb_checkcol, *cb_seshowintermediate;  // hidden
  QCheckBox *cb_simplemesh, *cb_reducedmesh;

  // --- "Misc." tab ---
  QCheckBox* cb_torus;
  TUpDown *ud_tbig, *ud_tsmall;
  QPushButton *but_swap_torus, *but_show_torus, *but_show_band;
  TUpDown *ud_lr_light, *ud_ud_light;
  QCheckBox *cb_world_light, *cb_dir_light;
  QLineEdit *ed_winw, *ed_winh;
  QLabel *lab_imgscale, *lab_aa;
  QPushButton *but_save, *but_copy;
  TUpDown *ud_imgscale, *ud_antialias, *ud_jpqual;
  QCheckBox* cb_jpg;
  QPushButton *but_start_race, *but_pause, *but_restart;
  TUpDown* ud_ilink;
  QPushButton *Button24, *Button27, *Button29, *Button25;  // camera presets "1" to "4"
  QPushButton* but_advanced;

  // --- Strip under the view ---
  QCheckBox *cb_showsurfaces, *cb_showlinks, *cbshline;
  QPushButton *but_sestart, *Button6, *Button5;  // "Smooth", "Refine", "Reset"

 protected:
  void closeEvent(QCloseEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void BuildControlsLayout();
  void BuildMainTab(QWidget* Tab);
  void BuildDisplayTab(QWidget* Tab);
  void BuildShapeTab(QWidget* Tab);
  void BuildMeshTab(QWidget* Tab);
  void BuildMiscTab(QWidget* Tab);
  void BuildMessageStrip();
  void BuildViewPanel();
  void BindHandlers();
  // The flat presets: "with T-joints", "Reduced flat", no shift, the sphere
  // slider, no taper, and the current text as a new knot.
  void FlatPreset(bool TJoints, int Sphere);
  // The picture-open dialog, then the chosen file into texture list List and
  // Source; false when the dialog was cancelled.
  bool ChoosePictureTexture(unsigned List, TIMAGESOURCE& Source);
  // Shows the rotations the split layout found in their up-downs, without a rebuild.
  void ShowSplitRotations();

  void CreateLoopHosts();
  // The image export and the ride loop reach the window through these.
  std::unique_ptr<TImageExportHost> export_host_;
  std::unique_ptr<TRaceHost> race_host_;
  std::unique_ptr<TSmoothingHost> smoothing_host_;

  Tforma& forma_;
};

// The smoothing run's side of the window.
std::unique_ptr<TSmoothingHost> MakeWindowSmoothingHost(TForm1& Main);

}  // namespace plicorama
