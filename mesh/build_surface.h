// The one road from a knot text and the settings to a finished surface:
// parse the text, choose and run the layout builder, mesh the skeleton, set
// the surface centre, lay the texture coordinates.
#pragma once

#include <string_view>

#include "layout/build_controls.h"
#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Rebuilds S in place from Text. Writes SurfaceCenter and, with AutoCenter
// outside smoothed mode, View.Center; with TextureMapped, the texture
// coordinates from Controls.Texture. Settings is written back (TJoints).
// The split layout reads Rotations and writes the rotations it finds into
// it. A builder's error ends the build at that point and propagates; the
// "Reduced flat" and "Flat DT" layouts raise RangeError.
void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls,
                  TSplitRotations& Rotations);

// The same for a caller that keeps no split rotations: every split build
// starts from the default record (search on).
void BuildSurface(std::string_view Text, TSeiffert& S, TParams& Settings, const TBuildControls& Controls);

// The z coordinate of the surface centre.
float ComputeCenterHeight(const TSeiffert& S, const TParams& Settings);

}  // namespace plicorama
