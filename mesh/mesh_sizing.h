// Grid sizes of the mesh and the one allocation of its arrays.
#pragma once

#include <cstdint>
#include <string>

#include "mesh/mesh_build.h"

namespace plicorama {

// Turns the skeleton's slot and row counts into vertex-grid sizes: disk
// columns and rows, attachment grid columns and centre rows, tube ring size
// (Around) and ring count (Along, at least 2 so both band-end holes close).
// Throws RangeError when a length leaves the 32-bit range.
void SizeMeshGrids(TMeshBuild& B);

// The same for a mesh of T-joint disks: every disk a (4a+1) x (8a+1) grid
// whose three openings have the bands' ring size 8a; attachment slots stay
// in eighths of a turn. Along is at least 2, as above.
void SizeTJointMeshGrids(TMeshBuild& B);

// Vertices (and as many faces) that a full rebuild with the requested
// Catmull-Clark levels can need: 4^(CCLevels + 1) x grid cells.
int64_t MeshCapacity(const TMeshBuild& B);

// Throws RangeError (ending with Advice) when a mesh of Records vertices and
// as many faces, with their edges and fans, would take more than half of the
// memory the machine has free.
void CheckMeshMemory(int64_t Records, const std::string& Advice);

// Reserves Verts and Faces by MeshCapacity, and room for the edge table and
// fans of that many quads, and empties the mesh. Reserving makes no record:
// the storage of the previous build is kept (unless it is more than four
// times too large) and records are made as the builders create them. Throws
// RangeError before allocating when the mesh would take more than half of
// the memory the machine has free.
void AllocateMesh(TMeshBuild& B);

// Sizes Verts and Faces to Capacity elements each, with room for their edge
// table and fans, and empties the mesh, after CheckMeshMemory with Advice
// (not needed when the storage kept from the last build holds all of it).
void ReserveMesh(TMesh& Mesh, int64_t Capacity, const std::string& Advice);

// Drops the mesh's records and their storage.
void ReleaseMeshStorage(TMesh& Mesh);

// Leaves S with an empty mesh: no vertices, faces, edges or link lines.
void ClearMesh(TSeiffert& S);

}  // namespace plicorama
