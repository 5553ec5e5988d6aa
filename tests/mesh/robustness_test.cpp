// Random knot texts and settings within the controls' ranges: every build
// either gives a sound mesh or ends with one of the program's own errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "knots/knot_text.h"
#include "tests/support/mesh_checks.h"

namespace plicorama {
namespace {

std::string RandomText(std::mt19937& rng) {
  static const std::string alphabet = "AAABBCDEFaabbcdef0123456789#[], -";
  std::uniform_int_distribution<int> length(0, 24), pick(0, static_cast<int>(alphabet.size()) - 1);
  std::string text;
  for (int n = length(rng); n > 0; --n) text += alphabet[pick(rng)];
  return text;
}

int In(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

TEST(Robustness, RandomTextsAndSettingsGiveAMeshOrAClearError) {
  std::mt19937 rng(20261218);
  SmoothedMode = false;
  TSeiffert S;
  TSplitRotations rotations;  // kept from build to build, as the window keeps them
  int built = 0, refused = 0;
  for (int i = 0; i < 400; ++i) {
    const std::string text = RandomText(rng);
    TBuildControls controls;
    controls.Flip = TFlipLetters{In(rng, 0, 1) == 1, RandomText(rng)};
    TParamsControls c;
    c.ud_subdiv = In(rng, 1, 4);
    c.ud_tuberes = In(rng, -10, 10);
    c.ud_diameter = In(rng, 1, 1000);
    c.ud_taper = In(rng, -100, 200);
    c.ud_height = In(rng, 0, 1000);
    c.ud_distance = In(rng, 1, 1000);
    c.ud_diax = In(rng, 0, 200);
    c.ud_diay = In(rng, 0, 200);
    c.ud_shift = In(rng, -20, 20);
    c.ud_presmooth = In(rng, 0, 100);
    c.ud_tubecurve = In(rng, 0, 10);
    c.ud_knwidth = In(rng, 0, 3);
    const int layout = In(rng, 0, 2);  // stacked, flat, split
    c.rb_stacked = layout == 0;
    c.rb_flat = layout == 1;
    c.rb_split = layout == 2;
    c.ud_split = In(rng, 0, 10);
    rotations.AutoTwist = In(rng, 0, 3) != 0;
    if (!rotations.AutoTwist) {
      rotations.R1 = In(rng, -100, 100);
      rotations.R2 = In(rng, -100, 100);
    }
    TParams settings = ParamsFromControls(c, {});
    const std::string what = '"' + text + "\" flip \"" + controls.Flip.Letters + "\" layout " + std::to_string(layout) +
                             " split at " + std::to_string(c.ud_split);
    // Bands of thousands of half-twists make meshes of millions of quads:
    // sound, but slow; other tests cover long words and large twists.
    TSeiffert probe;
    try {
      ParseKnotText(text, controls.Flip, probe.Gens, probe.Mults, probe.FlipMask, probe.BracketMask, probe.NCross,
                    probe.NStrands);
    } catch (const PlicoramaError&) {
      // too long a twist sequence: the build below must refuse it the same way
    }
    int twists = 0;
    for (int j = 1; j <= probe.NCross; ++j) twists += std::min(probe.Mults[j], 1000);
    if (twists > 120) continue;
    try {
      BuildSurface(text, S, settings, controls, rotations);
      ++built;
      const bool closedLinks = S.Orientable || settings.KnotWidth == 0;
      if (S.NDisks > 0) {
        EXPECT_EQ(testing::MeshFault(S, closedLinks), "") << what;
      }
    } catch (const PlicoramaError&) {
      ++refused;  // a long twist, a crowded disk: shown in the error box
      EXPECT_EQ(S.Mesh.NFaces, 0) << what << ": a failed build must not leave half a mesh";
    }
  }
  EXPECT_GT(built, 200) << "the random texts should mostly be buildable";
  RecordProperty("refused", refused);
}

}  // namespace
}  // namespace plicorama
