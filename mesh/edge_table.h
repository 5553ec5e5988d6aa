// The edge table of the quad mesh and every vertex's fan of incident edges.
#pragma once

#include "layout/mesh_records.h"

namespace plicorama {

// Rebuilds Edges (2 x NFaces records), each face's E[] and each vertex's
// Edges fan, ordered so that consecutive edges share a quad. A quad whose
// edges do not fit (only on a mesh that is not closed) resets the edge count
// and the build goes on with the next quad.
void BuildEdges(TMesh& Mesh);

}  // namespace plicorama
