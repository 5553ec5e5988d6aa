#include "mesh/mesh_sizing.h"

#include <cstdlib>
#include <string>

#include "platform/checked_int.h"
#include "platform/memory.h"
#include "platform/rounding.h"

namespace plicorama {

namespace {
using Ext = long double;

// The slots of a band's two ends differ; a deleted band counts as equal.
bool EndSlotsDiffer(const TSeiffert& S, const TTube& band) {
  if (band.EndA.IsNil()) return false;
  return AttachmentAt(S, band.EndA).Slot != AttachmentAt(S, band.EndB).Slot;
}
}  // namespace

void SizeMeshGrids(TMeshBuild& B) {
  TSeiffert& S = B.S;
  const TParams& s = B.Settings;
  const int32_t a = s.Resolution;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    TDisk& disk = S.Disks[d];
    disk.NSlots = CheckedMul(a, disk.NSlots);
    disk.NRows = CheckedAdd(CheckedMul(a, disk.NRows), 1);
    for (int32_t k = 1; k <= disk.NAttach; ++k) {
      TDiskTube& att = disk.Attach[k];
      att.Slot = CheckedMul(a, att.Slot);
      att.Row = disk.NRows / 2;
      const Ext shift = static_cast<Ext>(a / 2) * s.Shift;
      if (att.EndKind == 0) att.Row = static_cast<double>(att.Row - shift);
      if (att.EndKind == 1) att.Row = static_cast<double>(att.Row + shift);
    }
  }
  for (int32_t b = 1; b <= S.NBands; ++b) {
    TTube& band = S.Bands[b];
    band.Around = std::max(8, CheckedMul(8, a / 4));
    int32_t along = CheckedMul(CheckedAdd(CheckedMul(2, s.TubeExtra), 8), a);
    if (s.Layout != 0 && EndSlotsDiffer(S, band)) along /= 3;
    along = RoundToInt(static_cast<Ext>(along) * band.LengthFactor);
    const int32_t twists = CheckedCast<int32_t>(std::abs(static_cast<int64_t>(band.Twist)));
    if (twists > 1) along = CheckedMul(twists, along);
    along = std::max(along, CheckedMul(4, twists));
    // Fewer than two rings would leave a band-end hole open (or none at all).
    band.Along = std::max(along, 2);
  }
}

void SizeTJointMeshGrids(TMeshBuild& B) {
  TSeiffert& S = B.S;
  const TParams& s = B.Settings;
  const int32_t a = s.Resolution;
  for (int32_t d = 1; d <= S.NDisks; ++d) {
    TDisk& disk = S.Disks[d];
    disk.NSlots = CheckedAdd(CheckedMul(4, a), 1);
    disk.NRows = CheckedAdd(CheckedMul(8, a), 1);
  }
  for (int32_t b = 1; b <= S.NBands; ++b) {
    TTube& band = S.Bands[b];
    band.Around = CheckedMul(8, a);
    int32_t along = CheckedMul(CheckedAdd(CheckedMul(2, s.TubeExtra), 8), a);
    if (EndSlotsDiffer(S, band)) along /= 2;
    const int32_t twists = CheckedCast<int32_t>(std::abs(static_cast<int64_t>(band.Twist)));
    along = std::max(along, CheckedMul(4, twists));
    if (twists >= 2) along = std::max(along, CheckedMul(8, twists));
    band.Along = std::max(along, 2);
  }
}

int64_t MeshCapacity(const TMeshBuild& B) {
  const TSeiffert& S = B.S;
  int64_t cells = 0;
  for (int32_t d = 1; d <= S.NDisks; ++d)
    cells = CheckedAdd(cells, CheckedMul<int64_t>(S.Disks[d].NSlots, S.Disks[d].NRows));
  for (int32_t b = 1; b <= S.NBands; ++b)
    cells = CheckedAdd(cells, CheckedMul<int64_t>(S.Bands[b].Around, S.Bands[b].Along));
  const int32_t levels = B.Settings.CCLevels;
  if (levels < 0 || levels > 20) throw RangeError("Catmull-Clark levels must lie in 0..20");
  return CheckedMul(cells, int64_t{1} << (2 * (levels + 1)));
}

void CheckMeshMemory(int64_t Records, const std::string& Advice) {
  uint64_t needMB = UINT64_MAX;
  bool fits = false;
  try {
    // Per element: a vertex with its texture coordinates and relaxation sums,
    // a face, the two edges of a face with their walked marks, four fan
    // entries with the edge table's scratch slots, a fan start and head, and
    // a scratch vector.
    const int64_t perElement = static_cast<int64_t>(sizeof(TVertex) + sizeof(TVertexTexture) +
                                                    sizeof(TMinSurfaceSums) + sizeof(TFace) +
                                                    2 * (sizeof(TEdge) + sizeof(uint8_t)) +
                                                    4 * (sizeof(int32_t) + sizeof(TFanSlot)) + sizeof(int32_t) +
                                                    sizeof(TFanHead) + sizeof(TVector));
    needMB = static_cast<uint64_t>(CheckedMul(Records, perElement)) >> 20;
    // Half of what is free: the drawing's display list and the program's
    // other copies of the mesh need room beside it. The fan table holds
    // four entries per quad.
    fits = Records <= INT32_MAX / 4 && needMB <= (AvailableMemoryBytes() >> 21);
  } catch (const OverflowError&) {
    needMB = UINT64_MAX;
  }
  if (!fits) {
    const std::string size = needMB == UINT64_MAX ? "more than the machine can address" : std::to_string(needMB) + " MB";
    throw RangeError("The mesh would need " + size + ": " + Advice);
  }
}

void AllocateMesh(TMeshBuild& B) {
  int64_t capacity = 0;
  try {
    capacity = MeshCapacity(B);
  } catch (const OverflowError&) {
    capacity = INT64_MAX;
  }
  ReserveMesh(B.Mesh(), capacity, "lower Catm. Clark or Resolution");
}

namespace {
// Calls F with every array a reservation of Capacity quads sizes and the
// records it needs: the vertices and faces, and the edge table and fans of
// the last refinement level (two edges per quad, one fan entry per quad
// corner). Capacity is at most INT32_MAX / 4, so no count overflows.
template <class F>
void ForEachReservedArray(TMesh& Mesh, int64_t Capacity, F&& f) {
  f(Mesh.Verts, Capacity);
  f(Mesh.Faces, Capacity);
  f(Mesh.Edges, 2 * Capacity);
  f(Mesh.FanEdges, 4 * Capacity);
  f(Mesh.FanSlots, 4 * Capacity);
  f(Mesh.FanStart, Capacity + 1);
  f(Mesh.FanHeads, Capacity + 1);
  f(Mesh.VectorScratch, Capacity);
}
}  // namespace

void ReserveMesh(TMesh& Mesh, int64_t Capacity, const std::string& Advice) {
  // The storage of the last build is kept (its records are made already),
  // unless it is more than one refinement level too large. Storage that is
  // kept and holds the whole reservation already needs no free memory (and
  // asking the system what is free takes a good part of a small rebuild).
  const bool kept = Capacity > INT64_MAX / 4 || Mesh.Verts.Capacity() <= 4 * Capacity;
  bool held = kept && Capacity >= 0 && Capacity <= INT32_MAX / 4;
  if (held) {
    ForEachReservedArray(Mesh, Capacity,
                         [&held](const auto& array, int64_t n) { held = held && array.Capacity() >= n; });
  }
  if (!held) CheckMeshMemory(Capacity, Advice);
  if (!kept) ReleaseMeshStorage(Mesh);
  ForEachReservedArray(Mesh, Capacity, [](auto& array, int64_t n) { array.Reserve(n); });
  Mesh.Verts.SetLength(Capacity);
  Mesh.Faces.SetLength(Capacity);
  // New vertices have no texture coordinates yet.
  Mesh.Texture.SetLength(0);
  Mesh.NVerts = 0;
  Mesh.NFaces = 0;
}

void ReleaseMeshStorage(TMesh& Mesh) {
  Mesh.Verts.Clear();
  Mesh.Faces.Clear();
  Mesh.Edges.Clear();
  Mesh.FanEdges.Clear();
  Mesh.FanSlots.Clear();
  Mesh.FanStart.Clear();
  Mesh.FanHeads.Clear();
  Mesh.VectorScratch.Clear();
  Mesh.FaceKinds.Clear();
  Mesh.EdgeWalked.Clear();
  Mesh.Texture.Clear();
  Mesh.MinSurface.Clear();
  Mesh.NVerts = Mesh.NFaces = Mesh.NEdges = 0;
}

void ClearMesh(TSeiffert& S) {
  S.Mesh.Texture.SetLength(0);
  S.Mesh.NVerts = 0;
  S.Mesh.NFaces = 0;
  S.Mesh.NEdges = 0;
  S.NLinks = 0;
  S.Links.Clear();
}

}  // namespace plicorama
