// The build and render settings, converted from the positions of their
// controls into model units (lengths are positions / 100).
#pragma once

#include <cstdint>

#include "platform/checked_array.h"

namespace plicorama {

// A colour value: red in the lowest byte, green in the next, blue in the third.
using TColorValue = uint32_t;
inline constexpr TColorValue kColorYellow = 0x00FFFF;
inline constexpr TColorValue kColorRed = 0x0000FF;
inline constexpr TColorValue kColorNavy = 0x800000;

// Zero-initialised; DefaultParams() gives the values of the default controls.
struct TParams {
  int32_t Resolution{};  // twice the "Resolution" setting
  int32_t TubeExtra{};
  double Diameter{};
  double Taper{};
  double Height{};
  double Distance{};
  double SmoothRot{};
  bool MultiTwist{};
  bool Reduce{};
  double BandWidth{};
  double BandHeight{};
  double Shift{};
  double SmoothWidth{};
  int32_t CCLevels{};
  int32_t MinSurfIterations{};
  int32_t PresmoothNonBnd{};
  bool TJoints{};
  bool ConvexFlat2{};
  bool SimpleMorph{};
  double MinLinkSeg{};
  bool BezierTubes{};
  bool AltPoleMesh{};
  bool ReducedMesh{};
  int32_t KnotWidth{};
  double TubeCurve{};
  uint8_t Layout{};  // 0 stacked, 1 flat, 2 reduced flat, 3 flat DT, 4 split
  int32_t SplitAt{};
  bool SmoothShading{};
  double LinkRadius{};
  double LinkOffset{};
  int32_t Presmooth{};
  FixedArray<TColorValue, 0, 14> Colors;
  FixedArray<bool, 0, 14> Show;
  bool ShowConstruction{};
  bool AutoCenter{};
  bool SmoothTubes{};
  bool SmoothDisks{};
  int32_t Transparency{};
  int32_t TorusP{};
  int32_t TorusQ{};
  bool TextureMapped{};
  bool TexOnMesh{};
};

// The controls that TParams is read from, with their window-definition
// defaults. Up-down positions are within their control's range.
struct TParamsControls {
  int32_t ud_subdiv = 1;        // "Resolution" 1..30
  int32_t ud_tuberes = 0;       // "Tube extra" -10..10
  int32_t ud_diameter = 100;    // "Diameter" 1..1000
  int32_t ud_taper = 0;         // "Taper" -100..200
  int32_t ud_height = 20;       // disk "Height" 0..1000
  int32_t ud_distance = 25;     // "Distance" 1..1000
  int32_t ud_smoothrot = 0;     // hidden "Smooth rot" 0..10
  bool cb_multitwist = false;   // hidden "Multi-twist bands"
  bool cb_reduce = false;       // hidden "Reduce"
  int32_t ud_diax = 10;         // band "Width" 0..200
  int32_t ud_diay = 10;         // band "Height" 0..200
  int32_t ud_shift = 10;        // "Shift" -20..20
  int32_t ud_smdt = 0;          // hidden "Smooth" -100..100
  int32_t ud_ccsub = 0;         // "Catm. Clark" 0..10
  int32_t ud_minsurf = 0;       // hidden "Minimal surface" 0..2000
  int32_t ud_psnonbnd = 0;      // hidden "non-bnd" 0..100
  bool cb_tjoint = false;       // "with T-joints"
  bool cb_convexflat2 = true;   // hidden "Convex flat 2"
  bool cb_simple_morph = true;  // hidden "simp morph"
  int32_t ud_minlinkseg = 0;    // hidden "Min link seg" 0..30
  bool cb_beziertubes = true;   // hidden "Bezier tubes"
  bool cb_simplemesh = true;    // "Alternative pole mesh"
  bool cb_reducedmesh = true;   // "Reduced mesh"
  int32_t ud_knwidth = 0;       // "Double knot, width:" 0..100
  int32_t ud_tubecurve = 6;     // "Curve" 0..10
  // Layout radio buttons, tested in this order; the first checked one wins.
  bool rb_flat = false;
  bool rb_flat2 = false;
  bool rb_flatdt = false;       // hidden "Flat DT"
  bool rb_split = false;
  bool rb_stacked = true;
  int32_t ud_split = 2;         // "Split, at:" 0..10
  bool cbsmooth = false;        // "Smooth shading"
  int32_t ud_linkdia = 4;       // link "Diameter" 1..200
  int32_t ud_linkoffset = 0;    // link "Offset" -40..40
  int32_t ud_presmooth = 0;     // "Presmooth" 0..100
  // The twelve swatches sh_col1..sh_col12 (form colours).
  FixedArray<TColorValue, 0, 11> Swatches = DefaultSwatches();
  // cb_shmat1..cb_shmat7 (4 to 7 hidden) and "links" above the view.
  FixedArray<bool, 1, 7> cb_shmat = AllChecked();
  bool cb_showlinks = true;
  bool sh_construct = false;    // hidden "Show construction"
  bool cb_autocenter = true;    // "auto center"
  bool cb_smoothtubes = true;   // hidden "Smooth tubes"
  bool cb_smoothdisks = true;   // hidden "Smooth disks"
  int32_t ud_transp = 8;        // "Transparency" 0..100
  int32_t ud_tbig = 2;          // torus p 1..20
  int32_t ud_tsmall = 3;        // torus q 1..20
  // Advanced-options window, "Texture" group.
  bool cb_texturemapped = false;      // "Use standard"
  bool cb_texturemappedrace = true;   // "Use racing"
  bool cb_texonmesh = false;          // "Mesh"

  static FixedArray<TColorValue, 0, 11> DefaultSwatches();
  static FixedArray<bool, 1, 7> AllChecked();
};

// The program state besides the controls that the settings depend on.
struct TParamsState {
  bool SmoothedMode = false;
  bool BuildForSmoothing = false;
  bool RaceActive = false;
  double BendForce = 0;  // of the smoothing parameters
};

// Converts the controls into settings, field by field in the order in which
// later fields depend on earlier ones.
TParams ParamsFromControls(const TParamsControls& C, const TParamsState& State);

// The settings of the controls at their window-definition defaults.
TParams DefaultParams();

}  // namespace plicorama
