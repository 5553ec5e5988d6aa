// The surface a smoothing run starts from: the knot at "Resolution" 1 with no
// refinement, built for smoothing, its knot vertices marked.
#pragma once

#include <string>

#include "layout/shared_flags.h"
#include "mesh/build_surface.h"
#include "mesh/link_lines.h"
#include "tests/support/startup_settings.h"

namespace plicorama::testing {

inline TParams SmoothingBuildSettings(const std::string& Text, int Resolution = 1) {
  TParamsState state;
  state.BuildForSmoothing = true;
  return ParamsFromControls(StartupControls(CrossingsOf(Text), Resolution), state);
}

inline TSeiffert SmoothingSurface(const std::string& Text, int Resolution = 1) {
  TSeiffert S;
  TParams settings = SmoothingBuildSettings(Text, Resolution);
  SmoothedMode = false;
  BuildSurface(Text, S, settings, TBuildControls{});
  MarkKnotVertices(S.Mesh);
  return S;
}

}  // namespace plicorama::testing
