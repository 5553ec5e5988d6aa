#include "mesh/build_mesh.h"

#include "layout/shared_flags.h"
#include "mesh/disk_mesh.h"
#include "mesh/edge_table.h"
#include "mesh/faces.h"
#include "mesh/link_lines.h"
#include "mesh/minimal_surface.h"
#include "mesh/mesh_sizing.h"
#include "mesh/normals.h"
#include "mesh/subdivision.h"
#include "mesh/tube_ends.h"

namespace plicorama {

namespace {

// Presmoothing and the requested Catmull-Clark levels on the fresh quads.
void ShapeNewMesh(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  const TParams& s = B.Settings;
  if (s.Presmooth > 0) {
    SmoothMesh(mesh, s.Presmooth, true);
    if (s.PresmoothNonBnd > 0) {
      // The 4-point rule reads knot labels, which nothing has set on a new
      // mesh yet; smoothing passes do not change them.
      BuildEdges(mesh);
      MarkKnotVertices(mesh);
    }
    SmoothMesh(mesh, s.PresmoothNonBnd, false);
  }
  for (int32_t i = 0; i < s.CCLevels; ++i) SubdivideMesh(mesh, true, true);
}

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
  ShapeNewMesh(B);
  if (B.Settings.MinSurfIterations > 0) RelaxMinimalSurface(B.Settings.MinSurfIterations, B);
  BuildEdges(B.Mesh());
  MarkKnotBand(B);
  ExtractLinkLines(B);
}

// One more level, with the knot kept in place, on the mesh whose arrays have
// grown for it.
void RefineCurrentMesh(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  BuildEdges(mesh);
  MarkKnotVertices(mesh);
  SubdivideMesh(mesh, true, false);
  BuildEdges(mesh);
  ExtractLinkLines(B);
}

void FinishNormals(TSeiffert& S, const TBuildControls& Controls) {
  ComputeFaceNormals(S.Mesh);
  ComputeVertexNormals(S.Mesh, Controls.RaceActive);
}

}  // namespace

void BuildMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls) {
  TMeshBuild B{S, Settings};
  try {
    if (!SmoothedMode) BuildNewMesh(B);
    FinishNormals(S, Controls);
  } catch (...) {
    // The grids and link lines would refer to records that no longer hold
    // what they did: leave nothing half built for the drawing to read.
    ClearMesh(S);
    throw;
  }
}

void RefineMesh(TSeiffert& S, const TParams& Settings, const TBuildControls& Controls) {
  TMeshBuild B{S, Settings};
  ReserveSubdivisionSpace(S.Mesh);  // a level too large for memory leaves the mesh as it is
  try {
    RefineCurrentMesh(B);
    FinishNormals(S, Controls);
  } catch (...) {
    ClearMesh(S);
    throw;
  }
}

}  // namespace plicorama
