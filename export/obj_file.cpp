/*
 * Writes the surface mesh and the swept link tubes as OBJ text. Faces name vertices by their
 * position in the whole file, so the parts share one running counter: SaveObjFile sets it past the
 * mesh vertices, WriteLinkTubes hands it by reference to each strip, and WriteSweptRing moves it
 * on. A vertex line written without counting it would shift the faces of later strips.
 */
#include "export/obj_file.h"

#include <utility>

#include "platform/checked_int.h"
#include "view/link_tube.h"
#include "view/view_state.h"

namespace plicorama {

namespace {
// The file number of corner V; a corner outside the written vertices is an error.
int32_t CornerNumber(const TMesh& Mesh, int32_t V) {
  if (V < 0 || V >= Mesh.NVerts) throw BoundsError(V, 0, Mesh.NVerts - 1);
  return V + 1;  // the file numbers its vertices in order from 1
}

std::string FaceLine(int32_t A, int32_t B, int32_t C, int32_t D) {
  return "f " + std::to_string(A) + " " + std::to_string(B) + " " + std::to_string(C) + " " + std::to_string(D);
}
}  // namespace

std::string ObjVertexLine(const TVector& P) {
  return "v " + FormatFixed(P.X, 10, 7) + " " + FormatFixed(P.Y, 10, 7) + " " + FormatFixed(P.Z, 10, 7);
}

void WriteSurfaceMesh(TextFileWriter& File, TMesh& Mesh, const TParams& Settings) {
  // Hidden colours do not shorten this list, so SaveObjFile can count on NVerts vertices whatever
  // Show holds.
  for (int32_t i = 0; i < Mesh.NVerts; ++i) File.WriteLine(ObjVertexLine(std::as_const(Mesh).Verts[i].Pos));
  for (int32_t c = 0; c <= 1; ++c) {
    if (!Settings.Show[c]) continue;
    File.WriteLine(c == 0 ? "usemtl red" : "usemtl green");
    for (int32_t f = 0; f < Mesh.NFaces; ++f) {
      const TFace& face = Mesh.Faces[f];
      if (face.Color != c) continue;
      File.WriteLine(FaceLine(CornerNumber(Mesh, face.V[3]), CornerNumber(Mesh, face.V[2]),
                              CornerNumber(Mesh, face.V[1]), CornerNumber(Mesh, face.V[0])));
    }
  }
}

void WriteSweptRing(TextFileWriter& File, int32_t& Counter, const TVectorArray& A, const TVectorArray& B,
                    int32_t Offset) {
  const int32_t K = A.Length();
  const int32_t b = Counter;
  // Every number of this strip lies below the counter's next value.
  const int32_t next = CheckedAdd(b, CheckedMul(int32_t{2}, K));
  for (const TVector& p : A) File.WriteLine(ObjVertexLine(p));
  for (int32_t k = 0; k < K; ++k) File.WriteLine(ObjVertexLine(B[k]));
  // Both rings are closed by the modulo. With b = 9, K = 4 and Offset = 1, A is 9..12 and B is
  // 13..16, and the last quad is "f 12 13 14 9". Offset must not be negative, or % could give a
  // number below ring B.
  for (int32_t k = 0; k < K; ++k)
    File.WriteLine(FaceLine(b + k, b + K + (Offset + k) % K, b + K + (Offset + k + 1) % K, b + (k + 1) % K));
  Counter = next;
}

void WriteLinkTubes(TextFileWriter& File, int32_t& Counter, const TSeiffert& Surface, const TParams& Settings,
                    int32_t K) {
  for (int32_t i = 0; i < Surface.NLinks; ++i) {
    // Links share four switches in turn: links 0 and 4 both follow Show[3]. The number in the
    // setmatl line still counts hidden links.
    if (!Settings.Show[3 + i % 4]) continue;
    File.WriteLine("setmatl link" + std::to_string(i + 1));
    SweepLinkLine(Surface.Mesh, Surface.Links[i], Settings, K, [&](const TTubeStrip& S) {
      WriteSweptRing(File, Counter, S.APoints, S.BPoints, S.Offset);
    });
  }
}

void SaveObjFile(const std::string& FileName, TSeiffert& Surface, const TParams& Settings,
                 const TObjControls& Controls) {
  const int32_t sides = LinkTubeSides(Settings, Controls.RefineCount, Race.Active);
  TextFileWriter file(FileName);
  file.WriteLine("# Plicorama");
  file.WriteLine("# Seifert surface and link tubes");
  int32_t counter = 1;
  if (Controls.cb_showsurfaces) {
    WriteSurfaceMesh(file, Surface.Mesh, Settings);
    counter = CheckedAdd(Surface.Mesh.NVerts, int32_t{1});
  }
  WriteLinkTubes(file, counter, Surface, Settings, sides);
  file.Commit();
}

}  // namespace plicorama
