// The knot as link lines: the mesh's colour seam (edges whose two quads have
// one part but different colours) traced into closed chains of vertices.
#pragma once

#include "mesh/mesh_build.h"

namespace plicorama {

// An edge whose two quads differ in colour and have the same part.
bool IsKnotEdge(const TMesh& Mesh, const TEdge& E);

// KnotLabel of every vertex: -2 without edges, -1 on the knot, else the
// colour of the first face of its first edge. Needs the edge table.
void MarkKnotVertices(TMesh& Mesh);

// ColorLabel of every vertex: -1 on no quad, the colour its quads share, or
// 2 where colours meet.
void LabelVerticesByColor(TMesh& Mesh);

// Widens the knot into a band of colour 2 ("Double knot, width:"); on an
// orientable surface at most one ring of quads. Needs the edge table.
void MarkKnotBand(TMeshBuild& B);

// Rebuilds S.Links and S.NLinks from the knot edges. Needs the edge table.
// Throws BoundsError for a chain with more points than the mesh has vertices.
void ExtractLinkLines(TMeshBuild& B);

}  // namespace plicorama
