/*
 * Turns control positions into the settings that the build and the renderer read. Small helpers
 * scale the integer positions, and ParamsFromControls copies or combines them in one pass, mixing
 * in the program state. Order matters where a setting reads one already written to P: KnotWidth
 * comes before Show[1], and Layout before TJoints before ReducedMesh. DefaultParams runs the same
 * conversion on default-constructed controls and state.
 */
#include "layout/params.h"

#include "platform/checked_int.h"

namespace plicorama {

namespace {
using Ext = long double;

// The quotient is formed in long double and then narrowed, so position 25 gives 0.25.
double Hundredths(int32_t position) { return static_cast<double>(static_cast<Ext>(position) / 100); }
double Tenths(int32_t position) { return static_cast<double>(static_cast<Ext>(position) / 10); }
// Thicknesses of exactly 0 would give degenerate geometry.
double NonZeroHundredths(int32_t position) { return position == 0 ? 0.0001 : Hundredths(position); }
}  // namespace

FixedArray<TColorValue, 0, 11> TParamsControls::DefaultSwatches() {
  FixedArray<TColorValue, 0, 11> c;
  const TColorValue form[12] = {kColorYellow, kColorRed, kColorNavy, kColorYellow, kColorRed, kColorNavy,
                                kColorYellow, kColorRed, kColorRed,  kColorRed,    kColorYellow, kColorYellow};
  for (int i = 0; i < 12; ++i) c[i] = form[i];
  return c;
}

FixedArray<bool, 1, 7> TParamsControls::AllChecked() {
  FixedArray<bool, 1, 7> c;
  for (bool& b : c) b = true;
  return c;
}

TParams ParamsFromControls(const TParamsControls& C, const TParamsState& State) {
  TParams P;
  // Sizes, switches and counts.
  P.Diameter = Hundredths(C.ud_diameter);
  P.Taper = Hundredths(C.ud_taper);
  P.Height = NonZeroHundredths(C.ud_height);
  P.Distance = Hundredths(C.ud_distance);
  P.Resolution = CheckedMul(int32_t{2}, C.ud_subdiv);
  P.TubeExtra = C.ud_tuberes;
  P.MultiTwist = C.cb_multitwist;
  P.Reduce = C.cb_reduce;
  P.BandWidth = NonZeroHundredths(C.ud_diax);
  P.BandHeight = NonZeroHundredths(C.ud_diay);
  P.Shift = Tenths(C.ud_shift);
  P.Presmooth = C.ud_presmooth;
  P.PresmoothNonBnd = C.ud_psnonbnd;
  P.MinSurfIterations = C.ud_minsurf;
  P.TubeCurve = Tenths(C.ud_tubecurve);
  P.ShowConstruction = C.sh_construct;
  P.AutoCenter = C.cb_autocenter;
  P.SimpleMorph = C.cb_simple_morph;
  P.SmoothWidth = Tenths(C.ud_smdt);
  P.ConvexFlat2 = C.cb_convexflat2;
  P.SmoothDisks = C.cb_smoothdisks;
  P.SmoothTubes = C.cb_smoothtubes;
  P.BezierTubes = C.cb_beziertubes;
  // Position 0 gives 0; from 1 up the value starts at 1 and grows by a tenth per position, so 1
  // gives 1.0 and 6 gives 1.5.
  P.SmoothRot = C.ud_smoothrot == 0 ? 0.0 : static_cast<double>(static_cast<Ext>(C.ud_smoothrot - 1) / 10 + 1);

  // Colours and visibility.
  for (int i = 0; i <= 11; ++i) P.Colors[i] = C.Swatches[i];
  P.Show[0] = C.cb_shmat[1];
  P.KnotWidth = C.ud_knwidth;
  // Without bending the relaxed surface folds onto itself; one side is enough.
  P.Show[1] = C.cb_shmat[2] && !(State.SmoothedMode && State.BendForce < 1e-8 && P.KnotWidth == 0);
  // The check boxes count from 1 and Show from 0, hence the shift by one.
  for (int i = 2; i <= 6; ++i) P.Show[i] = C.cb_shmat[i + 1];
  // Show[2] stays outside this loop and depends on its own box alone.
  for (int i = 3; i <= 6; ++i) P.Show[i] = P.Show[i] && C.cb_showlinks;

  P.CCLevels = C.ud_ccsub;
  P.SmoothShading = C.cbsmooth;
  // Halves the diameter to a radius after widening it by 5%: position 4 gives 4 * 1.05 / 100 / 2 =
  // 0.021.
  P.LinkRadius = static_cast<double>(static_cast<Ext>(C.ud_linkdia) * 1.05L / 100 / 2);
  P.LinkOffset = Hundredths(C.ud_linkoffset);
  P.MinLinkSeg = Hundredths(C.ud_minlinkseg);

  // Layout and what depends on it.
  P.Layout = C.rb_flat ? 1 : C.rb_flat2 ? 2 : C.rb_flatdt ? 3 : C.rb_split ? 4 : 0;
  // A ticked box has no effect in layouts 0, 1 and 4.
  P.TJoints = C.cb_tjoint && (P.Layout == 2 || P.Layout == 3);
  P.SplitAt = C.ud_split;
  P.Transparency = C.ud_transp;
  // Reads the TJoints just set, not the check box, so a box ticked in another layout does not
  // block the reduced mesh.
  P.ReducedMesh = C.cb_reducedmesh && !P.TJoints && State.BuildForSmoothing;
  P.AltPoleMesh = C.cb_simplemesh && State.BuildForSmoothing;
  P.TorusP = C.ud_tbig;
  P.TorusQ = C.ud_tsmall;
  P.TextureMapped = State.RaceActive ? C.cb_texturemappedrace : C.cb_texturemapped;
  P.TexOnMesh = C.cb_texonmesh;
  return P;
}

TParams DefaultParams() { return ParamsFromControls(TParamsControls{}, TParamsState{}); }

}  // namespace plicorama
