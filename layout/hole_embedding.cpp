/*
 * Lays the regions of a knot diagram out as cells, working from the neighbour lists in St.Holes
 * and growing St.CellGrid outwards from one hole. PutHoleInCell links the steps: a hole named in a
 * ring becomes seen there and leaves the cell from which StretchHole later measures it, so an
 * expansion supplies candidates for PickNextHole. A hole's State goes from 0 (not met) to 1 (seen)
 * to 2 (chosen), never back during growth. Growth needs -1 to mark free cells, while the passes
 * after it test for 0; renumbering by Id comes last, because it cuts the link from cells to
 * records.
 */
#include "layout/hole_embedding.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "knots/debug_trace.h"
#include "platform/rounding.h"

namespace plicorama {

namespace {

// StartPattern writes its cells as literal 50s with offsets, so a change here has to be made there
// too.
constexpr int32_t kCentre = 50;
// A strip of L cells has a ring of 2 L + 2, so the longest strip that fits has 49 cells.
constexpr int32_t kMaxRingCells = 100;

// One cell of the ring round the hole being expanded.
struct TRingCell {
  int32_t Row = 0, Col = 0;
  int32_t Region = -1;    // what the cell held when the ring was collected
  int32_t Position = -1;  // position in the hole's list of the region it is to carry
};

// The ring of one expansion, counterclockwise from the cap above (or left of)
// the strip, with the hole's neighbour list for its cyclic positions.
struct THoleRing {
  THoleRing(TFlatGridState& St, int32_t Hole) : St(St), Hole(Hole), Rec(St.Holes[Hole]), NN(Rec.NNeighbors) {}

  TFlatGridState& St;
  int32_t Hole;
  THoleRec& Rec;
  // Read from Rec by the constructor, so it has to stay declared after Rec.
  int32_t NN;
  FixedArray<TRingCell, 1, kMaxRingCells> Cells;
  int32_t N = 0;

  int32_t Next(int32_t p) const { return p % NN + 1; }
  int32_t Prev(int32_t p) const { return p - 1 == 0 ? NN : p - 1; }
  // Ring position j (1-based, any height above 0) brought into 1..N.
  int32_t Wrap(int32_t j) const { return (j - 1) % N + 1; }
  TRingCell& At(int32_t j) { return Cells[Wrap(j)]; }

  void Add(int32_t row, int32_t col) {
    ++N;
    TRingCell& cell = Cells[N];  // throws past 100 cells
    cell.Row = row;
    cell.Col = col;
    cell.Region = St.CellGrid[row][col];
    cell.Position = -1;
  }

  // The region's position in the list when it occurs there exactly once.
  int32_t NeighborIndex(int32_t region) const {
    // An empty cell (-1) names no region. A region listed twice is also left open, since the cell
    // alone cannot tell which of the two entries it belongs to; Assign settles it from the cells
    // around.
    if (region < 0) return -1;
    int32_t found = -1;
    for (int32_t p = 1; p <= NN; ++p) {
      if (Rec.Neighbors[p] != region) continue;
      if (found != -1) return -1;
      found = p;
    }
    return found;
  }

  bool EntryIsHole(int32_t k) { return At(k).Position > 0 && Rec.Neighbors[At(k).Position] > 0; }

  // For a column strip of L cells the ring positions are: 1 the top cap, 2 to L + 1 the left side
  // downwards, L + 2 the bottom cap, then the right side upwards. A row strip starts at its left
  // cap and runs along the bottom first, so both turn the same way as the neighbour list.
  void Collect() {
    N = 0;
    if (Rec.MinCol == Rec.MaxCol) {  // a column strip, or one cell
      Add(Rec.MinRow - 1, Rec.MinCol);
      for (int32_t r = Rec.MinRow; r <= Rec.MaxRow; ++r) Add(r, Rec.MinCol - 1);
      Add(Rec.MaxRow + 1, Rec.MinCol);
      for (int32_t r = Rec.MaxRow; r >= Rec.MinRow; --r) Add(r, Rec.MinCol + 1);
    } else {  // a row strip
      Add(Rec.MinRow, Rec.MinCol - 1);
      for (int32_t c = Rec.MinCol; c <= Rec.MaxCol; ++c) Add(Rec.MinRow + 1, c);
      Add(Rec.MinRow, Rec.MaxCol + 1);
      for (int32_t c = Rec.MaxCol; c >= Rec.MinCol; --c) Add(Rec.MinRow - 1, c);
    }
    for (int32_t j = 1; j <= N; ++j) Cells[j].Position = NeighborIndex(Cells[j].Region);
  }

  // Known neighbours beside a hole in a cap give their neighbours in the
  // list; then the gaps between known entries are filled in cyclic order.
  // False when no entry has a known position to start from.
  bool Assign() {
    // With five neighbours and a cap at position 5, the cell after it gets 1 and the cell before
    // it 4, replacing whatever those had. A cap that is no hole is instead derived from a hole
    // beside it, the cell after taking precedence.
    const auto cap = [&](int32_t c, int32_t after, int32_t before) {
      if (EntryIsHole(c)) {
        At(after).Position = Next(At(c).Position);
        At(before).Position = Prev(At(c).Position);
      } else if (EntryIsHole(after)) {
        At(c).Position = Prev(At(after).Position);
      } else if (EntryIsHole(before)) {
        At(c).Position = Next(At(before).Position);
      }
    };
    // The opposite cap lies half a ring on: three cells give N = 8 and M = 5. In the call for cap
    // 1 the cell before is passed as N, because Wrap does not accept 0.
    const int32_t M = N / 2 + 1;
    cap(1, 2, N);
    cap(M, M + 1, M - 1);
    if (N == 4) {  // a one-cell hole: its sides are caps too
      if (EntryIsHole(2)) {
        At(3).Position = Next(At(2).Position);
        At(1).Position = Prev(At(2).Position);
      }
      if (EntryIsHole(4)) {
        At(1).Position = Next(At(4).Position);
        At(3).Position = Prev(At(4).Position);
      }
    }
    int32_t first = 0;
    for (int32_t j = 1; j <= N && first == 0; ++j)
      if (Cells[j].Position > 0) first = j;
    if (first == 0) return false;
    // s and j run on past N without being wrapped, so that FillGap can take b - a as a length even
    // across the end of the ring. The search for j stops at the latest when it comes round to s
    // itself.
    int32_t s = first;
    do {
      int32_t j = s + 1;
      while (At(j).Position <= 0) ++j;
      FillGap(s, j);
      s = j;
    } while (Wrap(s) != first);
    return true;
  }

  // Gives the entries strictly between ring positions a and b the
  // neighbours between theirs; surplus cells lengthen the border with the
  // outer region, or with a's neighbour.
  void FillGap(int32_t a, int32_t b) {
    // Example with six neighbours: a at position 5, b at 2 and four cells between. q becomes 8,
    // two neighbours (6 and 1) are due, so extra is 2. If no neighbour from a to b is the outer
    // region, the cells get 5, 5, 6, 1; if neighbour 6 is the outer region, they get 6, 6, 6, 1.
    const int32_t g = b - a - 1;
    const int32_t p = At(a).Position;
    int32_t q = At(b).Position;
    if (q < p) q += NN;
    int32_t extra = g - (q - p - 1);
    const auto wrapped = [&](int32_t t) { return (t - 1) % NN + 1; };
    int32_t repeated = p;
    if (extra > 0) {
      for (int32_t k = p; k <= q; ++k)
        if (Rec.Neighbors[wrapped(k)] == 0) {
          repeated = k;
          break;
        }
    }
    int32_t t = p;
    for (int32_t j = a + 1; j < b; ++j) {
      if (extra > 0 && t == repeated)
        --extra;
      else
        ++t;
      At(j).Position = wrapped(t);
    }
  }

  void Write() {
    // Runs only after Assign has succeeded, when every ring cell has a position from 1 to NN.
    for (int32_t j = 1; j <= N; ++j)
      PutHoleInCell(St, Cells[j].Row, Cells[j].Col, Rec.Neighbors[Cells[j].Position]);
  }
};

// The start patterns: the hole's own cells, then the neighbour cells in
// writing order with the label k of the neighbour at position c advanced
// k - 1 times.
struct TPatternCell {
  int32_t Row, Col, Label;
};

// Label 1 is the one repeated when a pattern has more cells than neighbours (counts 2, 3 and 5),
// so the caller puts the outer region there if it can. For five neighbours the two-cell strip has
// six ring cells, two of them with label 1.
bool StartPattern(int32_t n, std::vector<std::pair<int32_t, int32_t>>& own, std::vector<TPatternCell>& cells) {
  own = {{50, 50}};
  switch (n) {
    case 2:
      cells = {{50, 51, 1}, {49, 50, 1}, {50, 49, 1}, {51, 50, 2}};
      return true;
    case 3:
      cells = {{49, 50, 1}, {50, 49, 1}, {51, 50, 2}, {50, 51, 3}};
      return true;
    case 4:
      cells = {{50, 49, 1}, {51, 50, 2}, {50, 51, 3}, {49, 50, 4}};
      return true;
    case 5:
      own.push_back({51, 50});
      cells = {{50, 49, 1}, {51, 49, 1}, {52, 50, 2}, {51, 51, 3}, {50, 51, 4}, {49, 50, 5}};
      return true;
    case 6:
      own.push_back({51, 50});
      cells = {{50, 49, 1}, {51, 49, 2}, {52, 50, 3}, {51, 51, 4}, {50, 51, 5}, {49, 50, 6}};
      return true;
    default:
      return false;
  }
}

}  // namespace

void ClearCellGrid(TFlatGridState& St) {
  for (int32_t h = 0; h <= St.NHoles; ++h) {
    St.Holes[h].State = 0;
    St.Holes[h].NCells = 0;
  }
  for (auto& row : St.CellGrid)
    for (int32_t& cell : row) cell = -1;
}

void PutHoleInCell(TFlatGridState& St, int32_t Row, int32_t Col, int32_t Hole) {
  int32_t& cell = St.CellGrid[Row][Col];
  THoleRec& rec = St.Holes[Hole];
  if (cell != Hole) {
    ++rec.NCells;
    cell = Hole;
  }
  // A hole already chosen keeps State 2 when a later ring names it again, so it is not expanded
  // twice. Record 0 is marked here as well, but PickNextHole starts at 1.
  if (rec.State == 0) rec.State = 1;
  rec.LastRow = Row;
  rec.LastCol = Col;
}

void PlaceFirstHole(TFlatGridState& St) {
  const auto count = [&](int32_t h) { return St.Holes[h].NNeighbors; };
  int32_t best = 1;
  for (int32_t i = 2; i <= St.NHoles; ++i) {
    const int32_t b = count(best), n = count(i);
    // The first hole with four neighbours ends the contest. Until then each hole is compared with
    // the best so far, so the order matters: counts 3, 6, 2 lead to the hole with 2.
    if (b == 4) continue;
    if (n == 4 || n == 6 || (n == 5 && b != 5 && b != 6) || n < b) best = i;
  }
  THoleRec& rec = St.Holes[best];  // record 1 also when there is no hole: it has no neighbours
  rec.State = 2;
  const int32_t n = rec.NNeighbors;
  std::vector<std::pair<int32_t, int32_t>> own;
  std::vector<TPatternCell> cells;
  if (!StartPattern(n, own, cells)) return;
  int32_t c = 1;
  // Counting down leaves c at the lowest position of the outer region, or at 1 if it is not a
  // neighbour. With n = 5 and c = 4, labels 1, 2, 3 then stand for positions 4, 5, 1.
  for (int32_t p = n; p >= 1; --p)
    if (rec.Neighbors[p] == 0) c = p;
  // Written directly, without count or last cell: this hole is already in State 2, and those
  // fields are read only for holes still to be expanded.
  for (const auto& [r, col] : own) St.CellGrid[r][col] = best;
  for (const TPatternCell& cell : cells)
    PutHoleInCell(St, cell.Row, cell.Col, rec.Neighbors[(c - 1 + cell.Label - 1) % n + 1]);
}

int32_t PickNextHole(const TFlatGridState& St) {
  int32_t best = St.NHoles + 1;
  for (int32_t i = 1; i <= St.NHoles; ++i) {
    const THoleRec& rec = St.Holes[i];
    if (rec.State != 1) continue;
    if (best > St.NHoles) {
      best = i;
      continue;
    }
    const THoleRec& b = St.Holes[best];
    // A hole with four neighbours stays the choice even against one with fewer, or a later one
    // with four and more cells.
    if (b.NNeighbors == 4) continue;
    if (rec.NNeighbors == 4 || rec.NNeighbors < b.NNeighbors ||
        (rec.NNeighbors == b.NNeighbors && rec.NCells > b.NCells))
      best = i;
  }
  return best;
}

int32_t HoleRingSize(const TFlatGridState& St, int32_t Hole) {
  const THoleRec& r = St.Holes[Hole];
  return 2 * (r.MaxRow - r.MinRow + 1) * (r.MaxCol - r.MinCol + 1) + 2;
}

bool StretchHole(TFlatGridState& St, int32_t Hole) {
  THoleRec& r = St.Holes[Hole];
  const TCellGrid& g = St.CellGrid;
  // The strip is measured on the grid each time, since rings written after the hole was first seen
  // may have added cells to it or overwritten some.
  r.MinRow = r.MaxRow = r.LastRow;
  r.MinCol = r.MaxCol = r.LastCol;
  while (g[r.MaxRow + 1][r.MinCol] == Hole) ++r.MaxRow;
  while (g[r.MinRow - 1][r.MinCol] == Hole) --r.MinRow;
  while (g[r.MinRow][r.MaxCol + 1] == Hole) ++r.MaxCol;
  while (g[r.MinRow][r.MinCol - 1] == Hole) --r.MinCol;

  const auto tooSmall = [&] { return HoleRingSize(St, Hole) < r.NNeighbors; };
  // Seven neighbours need three cells, as two give a ring of 6 and three a ring of 8. A strip
  // grows only along its own direction, a single cell vertically, and only into -1 cells; a cell
  // already given to the outer region stops it like a hole does.
  if (tooSmall()) {
    if (r.MaxCol > r.MinCol) {
      while (g[r.MinRow][r.MaxCol + 1] == -1 && tooSmall()) PutHoleInCell(St, r.MinRow, ++r.MaxCol, Hole);
      while (g[r.MinRow][r.MinCol - 1] == -1 && tooSmall()) PutHoleInCell(St, r.MinRow, --r.MinCol, Hole);
    } else {
      while (g[r.MaxRow + 1][r.MinCol] == -1 && tooSmall()) PutHoleInCell(St, ++r.MaxRow, r.MinCol, Hole);
      while (g[r.MinRow - 1][r.MinCol] == -1 && tooSmall()) PutHoleInCell(St, --r.MinRow, r.MinCol, Hole);
    }
  }
  return !(r.MaxRow > r.MinRow && r.MaxCol > r.MinCol) && !tooSmall();
}

bool ExpandNextHole(TFlatGridState& St) {
  const int32_t h = PickNextHole(St);
  if (h > St.NHoles) return false;
  if (DebugTraceKeepsText()) DebugTrace("Add hole " + std::to_string(h));
  // Set before the steps that can fail, and before Write, whose calls of PutHoleInCell would
  // otherwise leave the state open to another pick.
  St.Holes[h].State = 2;
  if (!StretchHole(St, h)) return false;
  THoleRing ring(St, h);
  ring.Collect();
  if (!ring.Assign()) return false;
  ring.Write();
  return true;
}

void UpdateCellBounds(TFlatGridState& St, bool Fill) {
  // The box starts as the centre cell and only widens, so it contains that cell even if no hole
  // lies there. Starting from a single point also makes the else branches below sufficient.
  St.MinRow = St.MaxRow = St.MinCol = St.MaxCol = kCentre;
  for (int32_t r = 1; r <= kMaxGridIndex; ++r)
    for (int32_t c = 1; c <= kMaxGridIndex; ++c) {
      int32_t& cell = St.CellGrid[r][c];
      if (cell > 0) {
        if (r < St.MinRow)
          St.MinRow = r;
        else if (r > St.MaxRow)
          St.MaxRow = r;
        if (c < St.MinCol)
          St.MinCol = c;
        else if (c > St.MaxCol)
          St.MaxCol = c;
      } else if (Fill) {
        cell = 0;
      }
    }
}

void FillConvexCorners(TFlatGridState& St) {
  for (int32_t c = St.MinCol; c <= St.MaxCol; ++c)
    for (int32_t r = St.MinRow; r <= St.MaxRow; ++r) {
      if (St.CellGrid[r][c] != 0) continue;
      // Counterclockwise from SW: SW, S, SE, E, NE, N, NW, W.
      const int32_t dr[8] = {1, 1, 1, 0, -1, -1, -1, 0}, dc[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
      int32_t P[8];
      for (int32_t k = 0; k < 8; ++k) P[k] = St.CellGrid[r + dr[k]][c + dc[k]];
      // Each step of a turns the test by a quarter. For a = 0 the west side (NW, W, SW) must be
      // outer, S must equal SE and N must equal NE; the cell then takes the region to its east.
      // Only cells inside the box change, so its bounds stay valid.
      for (int32_t a = 0; a < 8; a += 2) {
        const auto p = [&](int32_t k) { return P[(a + k) % 8]; };
        if (p(1) == p(2) && p(4) == p(5) && p(3) != 0 && p(6) == 0 && p(7) == 0 && p(0) == 0) {
          St.CellGrid[r][c] = p(3);
          break;
        }
      }
    }
}

int32_t CountFilledCells(const TFlatGridState& St, int32_t FirstRow, int32_t LastRow, int32_t FirstCol,
                         int32_t LastCol) {
  int32_t n = 0;
  // Counts everything but 0, empty cells included, so the grid has to be filled beforehand.
  for (int32_t r = FirstRow; r <= LastRow; ++r)
    for (int32_t c = FirstCol; c <= LastCol; ++c) n += St.CellGrid[r][c] != 0;
  return n;
}

void TurnGridToFullestSide(TFlatGridState& St) {
  const int32_t counts[4] = {CountFilledCells(St, St.MinRow, St.MaxRow, St.MinCol, St.MinCol),
                             CountFilledCells(St, St.MaxRow, St.MaxRow, St.MinCol, St.MaxCol),
                             CountFilledCells(St, St.MinRow, St.MaxRow, St.MaxCol, St.MaxCol),
                             CountFilledCells(St, St.MinRow, St.MinRow, St.MinCol, St.MaxCol)};
  int32_t side = 0;
  for (int32_t k = 1; k < 4; ++k)
    if (counts[k] > counts[side]) side = k;
  if (side == 0) return;
  const int32_t cr = (St.MinRow + St.MaxRow) / 2, cc = (St.MinCol + St.MaxCol) / 2;
  // The window is a square round the centre, so a quarter turn maps it onto itself and every
  // scratch cell copied back below has been written. The 2 makes up for the halves lost in integer
  // division: rows 48 to 53 give centre 50 and half 4, thus 46 to 54.
  const int32_t half = std::max(St.MaxRow - St.MinRow, St.MaxCol - St.MinCol) / 2 + 2;
  const double angle = side * std::numbers::pi / 2;
  // The cosine of a quarter turn is not exactly 0 in floating point; rounding gives the whole
  // numbers -1, 0 and 1 the indices need.
  const int32_t cs = RoundToInt(std::cos(angle)), sn = RoundToInt(std::sin(angle));
  // For the bottom side cs is 0 and sn is 1: a cell three rows below the centre lands three
  // columns left of it. HoleGrid serves as the target, which destroys the crossing-row numbering
  // it held.
  for (int32_t dr = -half; dr <= half; ++dr)
    for (int32_t dc = -half; dc <= half; ++dc)
      St.HoleGrid[cr + cs * dr + sn * dc][cc - sn * dr + cs * dc] = St.CellGrid[cr + dr][cc + dc];
  for (int32_t r = cr - half; r <= cr + half; ++r)
    for (int32_t c = cc - half; c <= cc + half; ++c) St.CellGrid[r][c] = St.HoleGrid[r][c];
  UpdateCellBounds(St, true);
}

void RenumberCellsById(TFlatGridState& St) {
  for (int32_t c = St.MinCol; c <= St.MaxCol; ++c)
    for (int32_t r = St.MinRow; r <= St.MaxRow; ++r) {
      // Afterwards a cell value is an Id and no longer an index into Holes, so this must not run
      // twice on one grid.
      int32_t& cell = St.CellGrid[r][c];
      if (cell > 0) cell = St.Holes[cell].Id;
    }
}

std::vector<std::string> CellGridLines(const TFlatGridState& St) {
  std::vector<std::string> lines{"GRID==========================="};
  // The text shows the grid turned a quarter counterclockwise: its right side is the first line
  // and its top row the start of each line.
  for (int32_t c = St.MaxCol; c >= St.MinCol; --c) {
    std::string line;
    for (int32_t r = St.MinRow; r <= St.MaxRow; ++r) {
      const int32_t v = St.CellGrid[r][c];
      line += v < 0 ? std::to_string(v) + " " : " " + std::to_string(v) + " ";
    }
    lines.push_back(line);
  }
  return lines;
}

void DumpCellGrid(const TFlatGridState& St) {
  if (!DebugTraceKeepsText()) return;
  for (const std::string& line : CellGridLines(St)) DebugTrace(line);
}

void LayoutHolesOnGrid(TFlatGridState& St) {
  ClearCellGrid(St);
  PlaceFirstHole(St);
  // Ends after at most NHoles rounds, as each one moves a hole to State 2. The bounds are
  // refreshed inside only for the dump; growth itself does not read them.
  while (ExpandNextHole(St)) {
    UpdateCellBounds(St, false);
    DumpCellGrid(St);
  }
  UpdateCellBounds(St, true);
  if (St.Settings.ConvexFlat2) FillConvexCorners(St);
  TurnGridToFullestSide(St);
  RenumberCellsById(St);
  DumpCellGrid(St);
}

}  // namespace plicorama
