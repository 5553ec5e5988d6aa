#include "layout/braid_holes.h"

#include <cstdlib>

#include "knots/debug_trace.h"
#include "layout/skeleton.h"
#include "platform/checked_int.h"

namespace plicorama {

namespace {

// The neighbour list of one hole while its border is walked. Runs of one
// region merge as they come, so only the merged list has to fit a record; it
// may hold one entry more for the moment, as the last entry can still merge
// into the first.
class TBorderWalk {
 public:
  void Append(int32_t Region, int32_t Twist) {
    if (n_ > 0 && regions_[n_] == Region) {
      twists_[n_] = CheckedAdd(twists_[n_], Twist);
      return;
    }
    if (n_ > kMaxHoleNeighbors) throw BoundsError(kMaxHoleNeighbors + 1, 1, kMaxHoleNeighbors);
    ++n_;
    regions_[n_] = Region;
    twists_[n_] = Twist;
  }

  // Closes the cycle and writes the list into Rec.
  void Store(THoleRec& Rec) {
    if (n_ > 1 && regions_[n_] == regions_[1]) {
      twists_[1] = CheckedAdd(twists_[1], twists_[n_]);
      --n_;
    }
    if (n_ > kMaxHoleNeighbors) throw BoundsError(kMaxHoleNeighbors + 1, 1, kMaxHoleNeighbors);
    for (int32_t i = 1; i <= n_; ++i) {
      Rec.Neighbors[i] = regions_[i];
      Rec.Twists[i] = twists_[i];
    }
    Rec.NNeighbors = n_;
  }

 private:
  FixedArray<int32_t, 1, kMaxHoleNeighbors + 1> regions_, twists_;
  int32_t n_ = 0;
};

}  // namespace

void BuildBraidHoleGrid(TFlatGridState& St) {
  const TSeiffert& S = St.Surface;
  TCellGrid& grid = St.HoleGrid;
  for (int64_t r = 0; r <= int64_t{S.NCross} + 1; ++r)
    for (int64_t c = 0; c <= int64_t{S.NStrands} + 1; ++c) grid[r][c] = 0;
  St.NHoles = 0;
  for (int32_t g = 1; g < S.NStrands; ++g) {
    int32_t previous = 0;  // the last crossing of gap g so far
    for (int32_t i = 1; i <= S.NCross; ++i) {
      if (std::abs(S.Gens[i]) != g) continue;
      if (previous != 0) {
        St.NHoles = CheckedAdd(St.NHoles, 1);
        for (int32_t r = previous; r < i; ++r) grid[r][g] = St.NHoles;
      }
      previous = i;
    }
  }
}

void FindBraidHoles(TFlatGridState& St) {
  const TSeiffert& S = St.Surface;
  St.Holes[0].Traced = true;
  for (int32_t h = 1; h <= St.NHoles; ++h) {
    St.Holes[h].Traced = false;
    St.Holes[h].Id = h;
  }
  // The first row met of a hole is its top row.
  for (int32_t g = 1; g < S.NStrands; ++g)
    for (int32_t r = 1; r < S.NCross; ++r)
      if (!St.Holes[St.HoleGrid[r][g]].Traced) TraceBraidHole(St, r, g);
}

void TraceBraidHole(TFlatGridState& St, int32_t StartRow, int32_t Gap) {
  const TSeiffert& S = St.Surface;
  const TCellGrid& grid = St.HoleGrid;
  const int32_t r0 = StartRow, g = Gap;
  THoleRec& rec = St.Holes[grid[r0][g]];
  rec.Traced = true;
  int32_t r1 = r0;
  while (grid[r1 + 1][g] == grid[r0][g]) ++r1;

  // Along a side, the first region change marks the step onto the disk of
  // the crossing's upper strand (+1) and the side's last entry the step back
  // (-1), as the flat layout's chain bands have them.
  TBorderWalk walk;
  walk.Append(grid[r0 - 1][g], CrossingTwist(S, r0));
  bool changed = false;
  for (int32_t j = r0; j <= r1; ++j) {  // left side, downwards
    int32_t twist = 0;
    if (!changed && grid[j][g - 1] != grid[j + 1][g - 1]) {
      changed = true;
      twist = 1;
    } else if (changed && j == r1) {
      twist = -1;
    }
    walk.Append(grid[j][g - 1], twist);
  }
  walk.Append(grid[r1 + 1][g], CrossingTwist(S, r1 + 1));
  changed = false;
  for (int32_t j = r1; j >= r0; --j) {  // right side, upwards
    int32_t twist = 0;
    if (!changed && grid[j][g + 1] != grid[j - 1][g + 1]) {
      changed = true;
      twist = 1;
    } else if (changed && j == r0) {
      twist = -1;
    }
    walk.Append(grid[j][g + 1], twist);
  }
  walk.Store(rec);
}

std::vector<std::string> HoleRecordLines(const TFlatGridState& St) {
  std::vector<std::string> lines{"------- holes ------------------"};
  for (int32_t h = 1; h <= St.NHoles; ++h) {
    const THoleRec& rec = St.Holes[h];
    std::string line = std::to_string(h) + ": ";
    for (int32_t i = 1; i <= rec.NNeighbors; ++i)
      line += std::to_string(rec.Neighbors[i]) + "(" + std::to_string(rec.Twists[i]) + ") ";
    lines.push_back(line);
  }
  return lines;
}

void DumpHoleRecords(const TFlatGridState& St) {
  if (!DebugTraceKeepsText()) return;
  for (const std::string& line : HoleRecordLines(St)) DebugTrace(line);
}

}  // namespace plicorama
