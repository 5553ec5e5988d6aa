#include "mesh/build_surface.h"

#include "layout/band_cleanup.h"
#include "layout/flat_layout.h"
#include "layout/home_view.h"
#include "layout/reduced_flat_layout.h"
#include "layout/shared_flags.h"
#include "layout/skeleton.h"
#include "layout/split_layout.h"
#include "layout/stacked_layout.h"
#include "mesh/build_mesh.h"
#include "mesh/mesh_sizing.h"
#include "mesh/torus_surface.h"
#include "mesh/texture_coords.h"

namespace plicorama {

namespace {

void BuildLayout(TSeiffert& S, TParams& Settings, const TBuildControls& Controls, TSplitRotations& Rotations) {
  if (S.NCross == 0) {
    BuildSingleDiskLayout(S, Settings);
  } else if (Settings.Layout == 0) {
    BuildStackedLayout(S, Settings);
  } else if (Settings.Layout == 4) {
    BuildSplitLayout(S, Settings, Rotations);
  } else if (Settings.Layout == 1) {
    BuildFlatLayout(S, Settings);
  } else {
    BuildReducedFlatLayout(S, Settings, Controls);
    if (!IsLayoutUsable(S, Settings)) BuildFlatLayout(S, Settings);
  }
}

// The torus knot replaces the braid surface. It is no relaxed surface and is
// not smoothed: a smoothing run stops and the next braid build starts afresh.
// Its two sides and the band are coloured as one orientable surface.
void BuildTorusSurface(TSeiffert& S, const TParams& Settings) {
  SmoothLoopRunning = false;
  SmoothedMode = false;
  S.Orientable = true;
  S.TorusShown = true;
  BuildTorusKnotSurface(S, Settings);
  SetVector(SurfaceCenter.Center, 0, 0, 0);
  if (Settings.AutoCenter) View.Center = SurfaceCenter.Center;
}

}  // namespace

void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls) {
  TSplitRotations rotations;
  BuildSurface(Text, S, Settings, Controls, rotations);
}

void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls,
                  TSplitRotations& Rotations) {
  if (Controls.cb_torus) {
    BuildTorusSurface(S, Settings);
    return;
  }
  S.TorusShown = false;
  S.Text = Text;
  if (!SmoothedMode) {
    try {
      ParseKnotText(Text, Controls.Flip, S.Gens, S.Mults, S.FlipMask, S.BracketMask, S.NCross, S.NStrands);
      S.Orientable = true;
      BuildLayout(S, Settings, Controls, Rotations);
      if (Settings.Reduce) ReduceTwists(S);
      if (Settings.MultiTwist) MergeMultiTwistBands(S);
      // Judged on the skeleton finally built: also the single disk of a text
      // without crossings has no three-way junctions, and the clean-up can
      // take a junction's band away.
      Settings.TJoints = Settings.TJoints && AllDisksHaveThreeAttachments(S);
    } catch (...) {
      // The old mesh belongs to another knot than the text and skeleton now
      // describe: show nothing rather than a surface of the wrong knot.
      ClearMesh(S);
      throw;
    }
  }
  BuildMesh(S, Settings, Controls);
  SetVector(SurfaceCenter.Center, 0, 0, ComputeCenterHeight(S, Settings));
  if (!SmoothedMode && Settings.AutoCenter) View.Center = SurfaceCenter.Center;
  if (Settings.TextureMapped) ComputeTextureCoords(S, Controls.Texture);
}

bool IsLayoutUsable(const TSeiffert& S, const TParams& Settings) {
  return S.NDisks != 0 && (!Settings.TJoints || AllDisksHaveThreeAttachments(S));
}

float ComputeCenterHeight(const TSeiffert& S, const TParams& Settings) {
  if (Settings.Layout == 0) {
    // The middle of the strand stack; ring disks do not move it.
    const long double step = static_cast<long double>(Settings.Height) + Settings.Distance;
    return static_cast<float>(step * (S.NStrands - 1) / 2);
  }
  if (S.NDisks < 1) return 0;
  float lowest = S.Disks[1].Center.Z, highest = lowest;
  for (int32_t d = 2; d <= S.NDisks; ++d) {
    const float z = S.Disks[d].Center.Z;
    if (z < lowest)
      lowest = z;
    else if (z > highest)
      highest = z;
  }
  return static_cast<float>((static_cast<long double>(lowest) + highest) / 2);
}

}  // namespace plicorama
