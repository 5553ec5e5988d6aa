#include "mesh/build_mesh.h"

#include "layout/shared_flags.h"
#include "mesh/disk_mesh.h"
#include "mesh/edge_table.h"
#include "mesh/faces.h"
#include "mesh/link_lines.h"
#include "mesh/minimal_surface.h"
#include "mesh/mesh_sizing.h"
#include "mesh/normals.h"
#include "mesh/tube_ends.h"

namespace plicorama {

namespace {

void BuildNewMesh(TMeshBuild& B) {
  TSeiffert& S = B.S;
  const bool tJoints = B.Settings.TJoints;
  if (tJoints)
    SizeTJointMeshGrids(B);
  else
    SizeMeshGrids(B);
  AllocateMesh(B);
  // Every disk before any band: a tube takes its end rings from the disk grids.
  for (int32_t d = 1; d <= S.NDisks; ++d) tJoints ? BuildTJointDiskMesh(B, d) : BuildDiskMesh(B, d);
  for (int32_t b = 1; b <= S.NBands; ++b)
    if (!S.Bands[b].EndA.IsNil()) BuildTubeMesh(B, b);
  for (int32_t d = 1; d <= S.NDisks; ++d) tJoints ? MakeTJointDiskFaces(B, d) : MakeDiskFaces(B, d);
  for (int32_t b = 1; b <= S.NBands; ++b)
    if (!S.Bands[b].EndA.IsNil()) MakeTubeFaces(B, b);
  if (B.Settings.MinSurfIterations > 0) RelaxMinimalSurface(B.Settings.MinSurfIterations, B);
  BuildEdges(B.Mesh());
  MarkKnotBand(B);
  ExtractLinkLines(B);
}

}  // namespace

void BuildMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls) {
  TMeshBuild B{S, Settings};
  try {
    if (!SmoothedMode) BuildNewMesh(B);
    ComputeFaceNormals(S.Mesh);
    ComputeVertexNormals(S.Mesh, Controls.RaceActive);
  } catch (...) {
    // The grids and link lines would refer to records that no longer hold
    // what they did: leave nothing half built for the drawing to read.
    ClearMesh(S);
    throw;
  }
}

}  // namespace plicorama
