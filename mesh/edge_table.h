// The edge table of the quad mesh and every vertex's fan of incident edges.
#pragma once

#include "layout/mesh_records.h"

namespace plicorama {

// Rebuilds Edges (2 x NFaces records), each face's E[] and each vertex's
// fan (TMesh::Fan), ordered so that consecutive edges share a quad. The fans
// live in one flat table sized from the quad corners; nothing is allocated
// per vertex. A quad whose edges do not all fit (only on a mesh that is not
// closed) keeps the edges it added; the edge that did not fit and the quad's
// later ones stay nil, and the build goes on with the next quad. Throws
// BoundsError for a corner outside the vertices in use.
void BuildEdges(TMesh& Mesh);

}  // namespace plicorama
