// The torus-knot surface: the torus as a closed quad mesh, the torus link
// T(p, q) along the diagonals of its grid and, for T(2, q) with q odd, a
// twisted band spanned between the knot's two strands.
#pragma once

#include "layout/params.h"
#include "layout/surface.h"

namespace plicorama {

// Builds S's whole mesh and link lines from TorusP (p), TorusQ (q),
// Diameter, BandWidth and Resolution: n = q x a rows and m = p x a columns,
// both doubled while below 8 x a. The mesh starts from cleared records with
// no edge table; quads get face normals, vertices the torus normals (towards
// the tube's core). One link line per component: gcd(p, q) lines. The
// braid, skeleton and text of S are not touched. Throws RangeError for
// p or q below 1 or a mesh too large for memory; S then has an empty mesh.
void BuildTorusKnotSurface(TSeiffert& S, const TParams& Settings);

}  // namespace plicorama
