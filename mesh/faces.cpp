/*
 * Turns the vertex grids of disks and tubes into coloured quads, all appended to one mesh array
 * through AddQuad. The makers go over grid cells without testing for cut holes, since AddQuad
 * drops a quad with a missing corner. They only read the grids, so vertices and holes must be
 * settled first. ShowConstruction gives every disk quad 0 and every tube quad 1, which leaves no
 * colour change within a part.
 */
#include "mesh/faces.h"

#include "platform/checked_int.h"

namespace plicorama {

void AddQuad(TMeshBuild& B, int32_t A, int32_t Bv, int32_t C, int32_t D, int32_t Color, uint8_t Part) {
  if (A == kNone || Bv == kNone || C == kNone || D == kNone) return;
  TMesh& mesh = B.Mesh();
  TFace& f = mesh.Faces[mesh.NFaces];  // throws past the capacity
  f = TFace{};
  f.V = {A, Bv, C, D};
  f.Color = Color;
  f.Part = Part;
  // Raised last, so a throw above leaves NFaces counting finished quads only.
  mesh.NFaces = CheckedAdd(mesh.NFaces, 1);
}

void MakeDiskFaces(TMeshBuild& B, int32_t Disk) {
  const TDisk& disk = B.S.Disks[Disk];
  const int32_t N = disk.NSlots, R = disk.NRows;
  const bool construction = B.Settings.ShowConstruction;
  const int32_t c1 = construction ? 0 : (disk.Side ? 0 : 1);
  const int32_t c2 = construction ? 0 : (disk.Side ? 1 : 0);
  const bool altPoles = B.Settings.AltPoleMesh && disk.NAttach != 2;
  const TPntGrid& g = disk.Grid;
  const auto at = [&](int32_t row, int32_t col) { return g[row][col % N]; };
  const int32_t firstPole = g[0][0], lastPole = g[R - 1][0];

  // First cap, round row 1.
  if (altPoles) {
    // With N = 8, i = 0 gives (0, 1, 2, 3) and (0, 3, 4, pole), so 2 quads meet at the pole where
    // the plain cap has 4. Unless N is a multiple of 4, the last step wraps onto columns already
    // covered.
    for (int32_t i = 0; i < N; i += 4) {
      AddQuad(B, at(1, i), at(1, i + 1), at(1, i + 2), at(1, i + 3), c1, 0);
      AddQuad(B, at(1, i), at(1, i + 3), at(1, i + 4), firstPole, c1, 0);
    }
  } else {
    for (int32_t i = 0; i < N; i += 2) AddQuad(B, firstPole, at(1, i), at(1, i + 1), at(1, i + 2), c1, 0);
  }
  // Rings; the colour changes at the rim, row R div 2.
  for (int32_t i = 1; i <= R - 3; ++i) {
    const int32_t color = i < R / 2 ? c1 : c2;
    for (int32_t j = 0; j < N; ++j) AddQuad(B, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), at(i, j), color, 0);
  }
  // Last cap, round row R-2.
  const int32_t r = R - 2;
  if (altPoles) {
    for (int32_t j = 0; j < N; j += 4) {
      AddQuad(B, at(r, j + 3), at(r, j + 2), at(r, j + 1), at(r, j), c2, 0);
      AddQuad(B, lastPole, at(r, j + 4), at(r, j + 3), at(r, j), c2, 0);
    }
  } else {
    for (int32_t j = 0; j < N; j += 2) AddQuad(B, at(r, j + 2), at(r, j + 1), at(r, j), lastPole, c2, 0);
  }
}

void MakeTJointDiskFaces(TMeshBuild& B, int32_t Disk) {
  const TDisk& disk = B.S.Disks[Disk];
  const bool construction = B.Settings.ShowConstruction;
  const int32_t c1 = construction ? 0 : (disk.Side ? 1 : 0);
  const int32_t c2 = construction ? 0 : (disk.Side ? 0 : 1);
  const TPntGrid& g = disk.Grid;
  for (int32_t j = 0; j + 1 < disk.NRows; ++j) {
    // NRows = 9 has 8 cells: 0 to 3 get c1, 4 to 7 get c2.
    const int32_t color = j < disk.NRows / 2 ? c1 : c2;
    for (int32_t i = 0; i + 1 < disk.NSlots; ++i) AddQuad(B, g[i][j], g[i + 1][j], g[i + 1][j + 1], g[i][j + 1], color, 0);
  }
}

void MakeTubeFaces(TMeshBuild& B, int32_t Band) {
  const TTube& band = B.S.Bands[Band];
  const int32_t A = band.Around, L = band.Along, h = (A - 1) / 2;
  const bool construction = B.Settings.ShowConstruction;
  const int32_t first = construction ? 1 : 0, second = 1;
  const bool odd = band.Twist % 2 != 0;
  const TPntGrid& g = band.Grid;
  for (int32_t i = 0; i + 1 < L; ++i) {
    const auto quad = [&](int32_t c, int32_t color) {
      c %= A;
      const int32_t n = (c + 1) % A;
      AddQuad(B, g[i + 1][c], g[i + 1][n], g[i][n], g[i][c], color, 1);
    };
    // Two runs of columns; for an even twist they start a quarter turn on.
    const int32_t start = odd ? 0 : A / 4;
    // For A = 8, h is 3: an odd twist gives columns 0 to 3 first and 4 to 7 second; an even one
    // gives 2 to 5 second and 6, 7, 0, 1 first.
    const int32_t runA = odd ? first : second, runB = odd ? second : first;
    for (int32_t j = 0; j <= h; ++j) quad(start + j, runA);
    for (int32_t j = h + 1; j < A; ++j) quad(start + j, runB);
  }
}

}  // namespace plicorama
