// The surface and its link tubes as an OBJ geometry file: vertex lines and
// quad face lines, the surface faces grouped by the surface's two colours
// ("usemtl red", "usemtl green"), each visible tube after a line naming it
// ("setmatl link1", ...). No normals, texture coordinates or material
// library. Lines end CR LF; numbers always use a "." decimal point.
#pragma once

#include <cstdint>
#include <string>

#include "layout/params.h"
#include "layout/surface.h"
#include "platform/text_file.h"

namespace plicorama {

// What the writer reads besides the surface and the settings.
struct TObjControls {
  bool cb_showsurfaces = true;  // "surfaces": write the surface
  int32_t RefineCount = 0;      // Refine presses since the last rebuild (tube sides)
};

// Writes Surface (mesh and link tubes) to FileName, the tubes with as many
// sides as the view gives them (twice as many during a ride, Race.Active).
// The file appears only when all of it was written; on a failure an existing
// file stays as it was and IOError is thrown. Throws BoundsError or OverflowError for
// an inconsistent mesh, before anything replaces the file.
void SaveObjFile(const std::string& FileName, TSeiffert& Surface, const TParams& Settings,
                 const TObjControls& Controls);

// Every mesh vertex (numbered from 1 in order), then the faces of colour 0 after
// "usemtl red" and of colour 1 after "usemtl green", each colour only when
// shown, corners in the order V[3] V[2] V[1] V[0]. Colour 2 is never written.
void WriteSurfaceMesh(TextFileWriter& File, TMesh& Mesh, const TParams& Settings);

// Each shown link tube i after "setmatl link<i + 1>"; Counter is the number
// of the next vertex and grows by 2K per strip.
void WriteLinkTubes(TextFileWriter& File, int32_t& Counter, const TSeiffert& Surface, const TParams& Settings,
                    int32_t K);

// One strip: the K points of ring A, the K points of ring B, then K quads.
void WriteSweptRing(TextFileWriter& File, int32_t& Counter, const TVectorArray& A, const TVectorArray& B,
                    int32_t Offset);

// "v" and the three coordinates, each 10 wide with 7 decimals.
std::string ObjVertexLine(const TVector& P);

}  // namespace plicorama
