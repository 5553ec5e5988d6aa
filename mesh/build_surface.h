// The one road from a knot text and the settings to a finished surface:
// parse the text, choose and run the layout builder, mesh the skeleton, set
// the surface centre.
#pragma once

#include <string_view>

#include "layout/build_controls.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Rebuilds S in place from Text. Writes SurfaceCenter and, with AutoCenter
// outside smoothed mode, View.Center. Settings is written back (TJoints).
// The split layout reads Rotations and writes the rotations it finds into
// it. "Reduced flat" and "Flat DT" fall back to the flat layout when their
// skeleton is not usable. After the layout, Settings.Reduce and
// Settings.MultiTwist clean up the bands; then Settings.TJoints is cleared
// unless every disk has three attachments. With Controls.cb_torus the torus
// knot replaces the whole surface (Text, braid and skeleton stay): smoothed
// mode and a smoothing run end, S is orientable and TorusShown, the centre is
// the origin. A builder's error ends the build at that point and propagates.
void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls,
                  TSplitRotations& Rotations);

// The same for a caller that keeps no split rotations: every split build
// starts from the default record (search on).
void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls);

// The grid layouts' result can be meshed: it has a disk and, for T-joints,
// three attachments on every disk.
bool IsLayoutUsable(const TSeiffert& S, const TParams& Settings);

// The z coordinate of the surface centre.
float ComputeCenterHeight(const TSeiffert& S, const TParams& Settings);

}  // namespace plicorama
