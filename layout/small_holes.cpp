/*
 * Gives small holes more sides by cutting their neighbours in two while keeping the neighbour
 * lists of the regions involved in step. EnlargeSmallHoles numbers the holes and picks the small
 * ones, EnlargeSmallHole ranks the candidates around one of them, and SplitHole makes a single
 * cut. A cut first patches the lists of the surrounding regions from a snapshot of the hole, then
 * rebuilds the lists of the two pieces. Lists are cyclic and 1-based, so a position that runs past
 * either end is wrapped before use.
 */
#include "layout/small_holes.h"

#include <utility>

namespace plicorama {

namespace {

// Cyclic position p of a list of n entries, 1..n.
int32_t Cyclic(int32_t p, int32_t n) { return ((p - 1) % n + n) % n + 1; }

}  // namespace

int32_t NeighborPosition(const THoleTable& Holes, int32_t X, int32_t Y) {
  const THoleRec& rec = Holes[X];
  for (int32_t p = 1; p <= rec.NNeighbors; ++p)
    if (rec.Neighbors[p] == Y) return p;
  return 0;
}

int32_t WrapHolePosition(const THoleTable& Holes, int32_t X, int32_t P) {
  const int32_t n = Holes[X].NNeighbors;
  return n > 0 ? Cyclic(P, n) : P;
}

void InsertNeighborPair(THoleTable& Holes, int32_t Y, int32_t Prev, int32_t Cur, int32_t Next, int32_t NewFirst,
                        int32_t NewSecond) {
  THoleRec& rec = Holes[Y];
  const int32_t scanned = rec.NNeighbors;
  // Both cyclic neighbours must match as well as Cur, so an occurrence of Cur on another border of
  // Y is left alone.
  for (int32_t i = 1; i <= scanned; ++i) {
    const int32_t n = rec.NNeighbors;
    if (rec.Neighbors[i] != Cur || rec.Neighbors[Cyclic(i - 1, n)] != Prev || rec.Neighbors[Cyclic(i + 1, n)] != Next)
      continue;
    // Shifting from the end moves each entry before its place is overwritten. Entry i itself is
    // not shifted, which is why NewFirst inherits the twist.
    for (int32_t k = n; k > i; --k) {  // throws when the list would pass 20 entries
      rec.Neighbors[k + 1] = rec.Neighbors[k];
      rec.Twists[k + 1] = rec.Twists[k];
    }
    rec.Neighbors[i] = NewFirst;
    rec.Neighbors[i + 1] = NewSecond;
    rec.Twists[i + 1] = 0;
    rec.NNeighbors = n + 1;
  }
}

void ReplaceNeighbor(THoleTable& Holes, int32_t Z, int32_t Prev, int32_t Cur, int32_t Next, int32_t NewRegion) {
  THoleRec& rec = Holes[Z];
  const int32_t n = rec.NNeighbors;
  for (int32_t i = 1; i <= n; ++i)
    if (rec.Neighbors[i] == Cur && rec.Neighbors[Cyclic(i - 1, n)] == Prev && rec.Neighbors[Cyclic(i + 1, n)] == Next) {
      rec.Neighbors[i] = NewRegion;
      return;
    }
}

void RebuildSplitHoleNeighbors(THoleTable& Holes, int32_t W, int32_t FromPos, int32_t ToPos, int32_t Other) {
  THoleRec& rec = Holes[W];
  // The copy is needed because the list is overwritten from position 1 while it is still being
  // read. FromPos must lie in 1..n, the range Cyclic returns, since the walk ends only on reaching
  // it.
  const THoleRec old = rec;
  const int32_t n = old.NNeighbors;
  int32_t count = 0;
  for (int32_t p = ToPos;; ++p) {
    ++count;
    rec.Neighbors[count] = old.Neighbors[Cyclic(p, n)];
    rec.Twists[count] = old.Twists[Cyclic(p, n)];
    if (Cyclic(p, n) == FromPos) break;
  }
  ++count;
  rec.Neighbors[count] = Other;  // throws past 20 entries
  rec.Twists[count] = 0;
  rec.NNeighbors = count;
}

bool SplitCandidateBefore(const THoleTable& Holes, int32_t A, int32_t B) {
  const THoleRec &a = Holes[A], &b = Holes[B];
  const bool splitA = a.State == 1, splitB = b.State == 1;
  if (splitA == splitB) return a.NNeighbors > b.NNeighbors;
  // One whole, one split: a whole hole of more than three sides goes first.
  const THoleRec& whole = splitA ? b : a;
  const THoleRec& split = splitA ? a : b;
  // A whole hole of 3 sides loses to a split one of 5. With 3 sides each, the last line gives
  // false both ways and neither is preferred.
  if (whole.NNeighbors > 3) return !splitA;
  if (split.NNeighbors > 3) return splitA;
  return a.NNeighbors > b.NNeighbors;
}

void SplitHole(THoleTable& Holes, int32_t& NHoles, int32_t X, int32_t H) {
  const int32_t k = NeighborPosition(Holes, X, H);
  if (k == 0) return;  // X does not border H: no chord to cut along
  Holes[X].State = 1;
  const THoleRec x = Holes[X];
  const int32_t N = x.NNeighbors;
  const auto at = [&](int32_t p) { return x.Neighbors[Cyclic(p, N)]; };
  // With N = 6 and k = 2, m is 5: X keeps positions 2 to 5 plus the chord, and the piece gets 5,
  // 6, 1, 2 plus the chord, five entries each.
  const int32_t m = WrapHolePosition(Holes, X, N / 2 + k);
  const int32_t y = at(m);

  const int32_t n = NHoles + 1;
  if (n > kMaxHoles) throw BoundsError(n, 0, kMaxHoles);
  NHoles = n;
  THoleRec& piece = Holes[n];
  piece = THoleRec{};
  piece.State = 1;
  piece.Id = x.Id;

  // A neighbour lists the shared surroundings in the opposite sense, so X's entry k + 1 comes
  // before X in H's list and k - 1 after it. For the same reason the pieces enter H's list as X, n
  // but y's list as n, X.
  InsertNeighborPair(Holes, H, at(k + 1), X, at(k - 1), X, n);
  InsertNeighborPair(Holes, y, at(m + 1), X, at(m - 1), n, X);
  // Visits the positions strictly between m and k, 6 and 1 in the example above.
  for (int32_t j = m + 1; Cyclic(j, N) != k; ++j) ReplaceNeighbor(Holes, at(j), at(j + 1), X, at(j - 1), n);

  piece.NNeighbors = x.NNeighbors;
  piece.Neighbors = x.Neighbors;
  piece.Twists = x.Twists;
  RebuildSplitHoleNeighbors(Holes, X, m, k, n);
  RebuildSplitHoleNeighbors(Holes, n, k, m, X);
}

void EnlargeSmallHole(THoleTable& Holes, int32_t& NHoles, int32_t H) {
  const int32_t nn = Holes[H].NNeighbors;
  if (nn >= 4) return;
  FixedArray<int32_t, 1, 3> list;
  // Copied because every split inserts an entry into H's own list.
  for (int32_t i = 1; i <= nn; ++i) list[i] = Holes[H].Neighbors[i];
  for (int32_t i = 1; i < nn; ++i)
    for (int32_t j = i + 1; j <= nn; ++j)
      if (SplitCandidateBefore(Holes, list[j], list[i])) std::swap(list[i], list[j]);
  // A hole of one side asks for three splits but has one candidate.
  for (int32_t k = 1; k <= 4 - nn && k <= nn; ++k) SplitHole(Holes, NHoles, list[k], H);
}

void EnlargeSmallHoles(THoleTable& Holes, int32_t& NHoles) {
  if (NHoles < 0 || NHoles > kMaxHoles) throw BoundsError(NHoles, 0, kMaxHoles);
  for (int32_t h = 1; h <= NHoles; ++h) {
    Holes[h].State = 0;
    Holes[h].Id = h;
  }
  // NHoles grows during the loop. Side counts are read at each visit, so a hole that got its
  // fourth side from an earlier cut is skipped.
  const int32_t original = NHoles;
  for (int32_t h = 1; h <= original; ++h) {
    const THoleRec& rec = Holes[h];
    if (rec.NNeighbors >= 4) continue;
    bool outer = false;
    for (int32_t i = 1; i <= rec.NNeighbors; ++i) outer = outer || rec.Neighbors[i] == 0;
    if (!outer) EnlargeSmallHole(Holes, NHoles, h);
  }
}

}  // namespace plicorama
