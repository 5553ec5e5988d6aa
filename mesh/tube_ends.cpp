/*
 * Joins a band's tube to its end disks by using disk grid vertices as the tube's first and last
 * rings. The band's Flip is settled first, since the start offsets of both rings depend on it.
 * Each hole border is then copied into the band's grid, rotated by its offset, and the inner rings
 * are built from these two.
 */
#include "mesh/tube_ends.h"

#include <utility>

#include "mesh/disk_mesh.h"
#include "mesh/tube_geometry.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

int32_t Wrap(int32_t i, int32_t n) { return ((i % n) + n) % n; }

// Start offsets of the first and the last ring.
std::pair<int32_t, int32_t> TubeRingOffsets(const TSeiffert& S, const TTube& band) {
  const int32_t N = band.Around;
  const bool odd = band.Twist % 2 != 0;
  const bool side = S.Disks[band.EndA.Disk].Side;
  const bool conflictOnNonOrientable = !S.Orientable && band.SideConflict;
  // Offsets count modulo N: for N = 16, 24 and -8 both mean 8. On a cut hole 0 and N/2 start
  // mid-column, N/4 and 3N/4 mid-row, so odd twists start a quarter ring away from even ones,
  // matching the swapped half-axes in BuildTubeGeometry.
  if (band.Flip) {
    if (odd) {
      if (side) return conflictOnNonOrientable ? std::pair{0, 0} : std::pair{0, -N / 2};
      if (conflictOnNonOrientable) return {0, 0};
      if (!band.DiskSided && band.RingJoin) return {-N / 2, -N / 2};
      return {-N / 2, 0};
    }
    if (side) return band.SideConflict ? std::pair{-N / 4, N / 4} : std::pair{N / 4, N / 4};
    return {-N / 4, -N / 4};
  }
  if (odd) {
    if (side) return band.SideConflict ? std::pair{0, N / 2} : std::pair{0, 0};
    return band.SideConflict ? std::pair{3 * N / 2, N / 2} : std::pair{N / 2, 3 * N / 2};
  }
  return side ? std::pair{N / 4, 3 * N / 4} : std::pair{-N / 4, N / 4};
}

}  // namespace

DynArray<int32_t> CutAttachmentHole(TMeshBuild& B, TAttachRef Ref, int32_t E) {
  TDiskTube& att = AttachmentAt(B.S, Ref);
  // A T-joint disk has its openings already: nothing to cut.
  if (B.Settings.TJoints) return att.Ring;
  TDisk& disk = B.S.Disks[Ref.Disk];
  const int32_t rc = disk.NRows / 2, slot = att.Slot;
  // The five runs below store E + 1, 2E, 2E, 2E and E - 1 vertices, 8E in all.
  DynArray<int32_t> ring(CheckedMul(8, E));
  int32_t n = 0;
  const auto take = [&](int32_t column, int32_t row) { ring[n++] = DiskGridVertex(disk, column, row); };
  for (int32_t row = rc; row >= rc - E; --row) take(slot - E, row);           // up the left column
  for (int32_t col = slot - E + 1; col <= slot + E; ++col) take(col, rc - E);  // along the top row
  for (int32_t row = rc - E + 1; row <= rc + E; ++row) take(slot + E, row);    // down the right column
  for (int32_t col = slot + E - 1; col >= slot - E; --col) take(col, rc + E);  // back along the bottom row
  for (int32_t row = rc + E - 1; row > rc; --row) take(slot - E, row);         // up to the start

  // Read before the clearing below, which wipes the centre cell too.
  const int32_t centre = DiskGridVertex(disk, slot, rc);
  if (centre != kNone) att.CenterPoint = B.Mesh().Verts[centre].Pos;

  for (int32_t row = rc - E + 1; row <= rc + E - 1; ++row)
    for (int32_t col = slot - E + 1; col <= slot + E - 1; ++col)
      disk.Grid[Wrap(row, disk.NRows)][Wrap(col, disk.NSlots)] = kNone;
  return ring;
}

void ConnectTubeEnds(TMeshBuild& B, int32_t Band) {
  TSeiffert& S = B.S;
  TTube& band = S.Bands[Band];
  const int32_t N = band.Around;
  band.Grid = TPntGrid(band.Along);

  // In the second case the incoming Flip is toggled in place, so another call would reverse it
  // again.
  if (S.Orientable || band.DiskSided)
    band.Flip = S.Disks[band.EndA.Disk].Side == S.Disks[band.EndB.Disk].Side;
  else if (band.SideConflict && band.Twist != 0)
    band.Flip = !band.Flip;

  const auto [off1, off2] = TubeRingOffsets(S, band);
  // For a cut hole N must be a multiple of 8: N = 20 would give a ring of 16, and index 16 would
  // throw.
  const DynArray<int32_t> first = CutAttachmentHole(B, band.EndA, N / 8);
  DynArray<int32_t>& ring0 = band.Grid[0];
  ring0 = DynArray<int32_t>(N);
  for (int32_t i = 0; i < N; ++i) ring0[i] = first[Wrap(off1 + i, N)];

  // The last ring runs the other way round its hole.
  const DynArray<int32_t> last = CutAttachmentHole(B, band.EndB, N / 8);
  DynArray<int32_t>& ringL = band.Grid[band.Along - 1];
  ringL = DynArray<int32_t>(N);
  // With N = 16 and off2 = 4 this reads 4, 3, 2, 1, 0, 15 and so on down to 5.
  for (int32_t i = 0; i < N; ++i) ringL[i] = last[Wrap(N - i + off2, N)];
}

void BuildTubeMesh(TMeshBuild& B, int32_t Band) {
  ConnectTubeEnds(B, Band);
  BuildTubeGeometry(B, Band);
}

}  // namespace plicorama
