/*
 * Turns a knot's DT code into a table of neighbouring regions by walking linked crossings, each
 * with four ports. Port labels carry the state between stages: during the disk search -1 marks a
 * circle to walk, 0 a region corner and a positive value a disk; afterwards a negative value
 * numbers a region. Cuts copy those numbers to new crossings, the outer region is then renumbered
 * to 0, and only after that are the table's entries read from the labels. Sorting comes last
 * because it renumbers the entries.
 */
#include "knots/dt_holes.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/checked_int.h"
#include "platform/errors.h"

namespace plicorama {

namespace {

[[noreturn]] void NotPlanar() { throw BoundsError("The DT code is not the code of a planar knot diagram"); }

// The three walks over ports.
TPort* FaceStep(TPort* P) { return TurnPort(LinkOf(P), -1); }
// Undoes FaceStep: a port stands for the corner between itself and the port one turn on, and the
// two steps go round the same region in opposite directions.
TPort* DiskStep(TPort* P) { return LinkOf(TurnPort(P, 1)); }
TPort* CircleStep(TPort* P, bool StartOutgoing) { return StartOutgoing ? FaceStep(P) : DiskStep(P); }

// Calls Visit for every port of the list: nodes along Next, ports 0 to 3.
template <class F>
void ForEachPort(TDiagram& D, F&& Visit) {
  for (TCrossing* node = D.Head; node; node = node->Next)
    for (TPort& p : node->Ports) Visit(&p);
}

// Calls Visit for each port reached by Step from Start, Start itself last,
// until Visit returns False.
template <class Step, class F>
void WalkCycle(TDiagram& D, TPort* Start, Step&& step, F&& Visit) {
  TPort* p = Start;
  for (int32_t steps = 0;; ++steps) {
    if (steps > D.WalkLimit()) NotPlanar();
    p = step(p);
    if (!Visit(p) || p == Start) return;
  }
}

// The same with Start first: Start, then each port reached up to Start.
template <class Step, class F>
void WalkCycleFromStart(TDiagram& D, TPort* Start, Step&& step, F&& Visit) {
  Visit(Start);
  WalkCycle(D, Start, step, [&](TPort* p) { return p != Start && Visit(p); });
}

// The steps of a walk from Start back to Start.
template <class Step>
int32_t CountSteps(TDiagram& D, TPort* Start, Step&& step) {
  int32_t n = 0;
  WalkCycle(D, Start, step, [&](TPort*) { return ++n > 0; });
  return n;
}

void SetAllPortLabels(TDiagram& D, int32_t Value) {
  ForEachPort(D, [&](TPort* p) { p->Label = Value; });
}

// Seeds the search at the head crossing: where an outgoing port is followed by an incoming one,
// that corner and the opposite one get -1 as circles to walk, and the two between them get 0.
void MarkFirstCircle(TDiagram& D) {
  for (int32_t i = 0; i < 4; ++i) {
    TPort* p = PortOf(D.Head, i);
    TPort* q = TurnPort(p, 1);
    if (p->Outgoing && !q->Outgoing) {
      p->Label = TurnPort(p, 2)->Label = -1;
      q->Label = TurnPort(q, 2)->Label = 0;
      return;
    }
  }
}

// The last port in list order whose label is -1, or nullptr.
TPort* ChooseCircle(TDiagram& D) {
  TPort* chosen = nullptr;
  ForEachPort(D, [&](TPort* p) {
    if (p->Label == -1) chosen = p;
  });
  return chosen;
}

// One circle from S: a swap move at its first change of direction, or else
// a new disk along it. True when a swap was made.
bool ProcessCircle(TDiagram& D, TPort* S, TDTConversion& Result) {
  const bool out = S->Outgoing;
  const auto step = [&](TPort* p) { return CircleStep(p, out); };
  TPort* turn = nullptr;
  WalkCycle(D, S, step, [&](TPort* p) {
    if (p->Outgoing != out) turn = p;
    return turn == nullptr;
  });
  if (turn) {
    SwapMove(D, turn);
    ++Result.Swaps;
    return true;
  }
  const int32_t disk = ++Result.Disks;
  WalkCycle(D, S, step, [&](TPort* p) {
    p->Label = disk;
    TurnPort(p, 1)->Label = 0;
    TurnPort(p, 3)->Label = 0;
    TPort* across = TurnPort(p, 2);
    // The opposite corner lies on another circle to walk, unless it already has a disk number,
    // which must stay.
    if (across->Label <= 0) across->Label = -1;
    return true;
  });
  return false;
}

TPort* FirstPortLabelled(TDiagram& D, int32_t Label) {
  TPort* found = nullptr;
  ForEachPort(D, [&](TPort* p) {
    if (!found && p->Label == Label) found = p;
  });
  return found;
}

void LabelCycle(TDiagram& D, TPort* Start, int32_t Label) {
  WalkCycle(D, Start, FaceStep, [&](TPort* p) {
    p->Label = Label;
    return true;
  });
}

// Each pass gives one face cycle the next negative number. The walk ends on p itself, so p loses
// its 0 and the search moves on.
int32_t LabelHoles(TDiagram& D) {
  int32_t c = 0;
  while (TPort* p = FirstPortLabelled(D, 0)) LabelCycle(D, p, -++c);
  return c;
}

int32_t MaxPortLabel(TDiagram& D) {
  int32_t m = 0;
  ForEachPort(D, [&](TPort* p) { m = std::max(m, p->Label); });
  return m;
}

int32_t CycleLength(TDiagram& D, int32_t Label) {
  TPort* start = FirstPortLabelled(D, Label);
  if (!start) return 0;
  return CountSteps(D, start, FaceStep);
}

// The neighbour entries of the region of Start round its face cycle.
void CollectHoleNeighbors(TDiagram& D, TPort* Start, THoleRec& Hole) {
  std::vector<std::pair<int32_t, int32_t>> entries;  // (region across, twist)
  WalkCycleFromStart(D, Start, FaceStep, [&](TPort* p) {
    if (static_cast<int32_t>(entries.size()) == kMaxHoleNeighbors)
      throw BoundsError("A region of the DT code's diagram touches more than " + std::to_string(kMaxHoleNeighbors) +
                        " crossings");
    entries.emplace_back(std::abs(TurnPort(p, 2)->Label), p->Owner->Sign);
    return true;
  });
  std::vector<std::pair<int32_t, int32_t>> merged;
  for (const auto& e : entries) {
    if (!merged.empty() && merged.back().first == e.first)
      merged.back().second += e.second;
    else
      merged.push_back(e);
  }
  // The cycle has no natural start, so one run may be split over both ends: (2,1), (2,1), (3,-1),
  // (2,1) merges first to (2,2), (3,-1), (2,1) and then to (2,3), (3,-1). The size test keeps a
  // lone entry from being merged with itself and removed.
  if (merged.size() > 1 && merged.back().first == merged.front().first) {
    merged.front().second += merged.back().second;
    merged.pop_back();
  }
  Hole.NNeighbors = static_cast<int32_t>(merged.size());
  for (int32_t k = 1; k <= Hole.NNeighbors; ++k) {
    Hole.Neighbors[k] = merged[static_cast<size_t>(k - 1)].first;
    Hole.Twists[k] = merged[static_cast<size_t>(k - 1)].second;
  }
}

}  // namespace

TDTConversion FindSeifertDisks(TDiagram& D) {
  SetAllPortLabels(D, -2);
  MarkFirstCircle(D);
  TDTConversion result;
  while (TPort* s = ChooseCircle(D)) {
    if (ProcessCircle(D, s, result) && result.Swaps == kMaxSwaps) {
      result.SearchFinished = ChooseCircle(D) == nullptr;
      break;
    }
  }
  LabelHoles(D);
  SetCrossingSigns(D);
  return result;
}

// Reverses the order in which one strand meets two linked crossings: it ran na2, a2, A0, b0, b2,
// nb2 and afterwards runs na2, b0, b2, a2, A0, nb2. The two strands it crosses then cross each
// other at s and t, where these are needed.
void SwapMove(TDiagram& D, TPort* A0) {
  TPort* a1 = TurnPort(A0, 1);
  TPort* a2 = TurnPort(A0, 2);
  TPort* a3 = TurnPort(A0, 3);
  TPort* b0 = LinkOf(A0);
  TCrossing* y = b0->Owner;
  TPort* b1 = TurnPort(b0, 1);
  TPort* b2 = TurnPort(b0, 2);
  TPort* b3 = TurnPort(b0, 3);
  // The outer neighbours are read before the first join, since joining rewrites the links.
  TPort *na1 = a1->Link, *na2 = a2->Link, *na3 = a3->Link, *nb1 = b1->Link, *nb2 = b2->Link, *nb3 = b3->Link;

  TCrossing* s = nullptr;
  TCrossing* t = nullptr;
  if (na3 != b1) {
    s = D.NewCrossing();
    D.Append(s);
  }
  if (na1 != b3) {
    t = D.NewCrossing();
    D.Append(t);
  }
  const auto port = [](TCrossing* node, int32_t i) { return node ? PortOf(node, i) : nullptr; };
  JoinPorts(na2, b0);
  JoinPorts(na3, port(s, 3));
  JoinPorts(nb1, port(s, 0));
  JoinPorts(nb2, A0);
  JoinPorts(nb3, port(t, 0));
  JoinPorts(na1, port(t, 1));
  JoinPorts(b1, port(s, 2));
  JoinPorts(a3, port(s, 1));
  JoinPorts(a1, port(t, 3));
  JoinPorts(b3, port(t, 2));
  JoinPorts(b2, a2);

  ReorientStrand(D, na2, nb2);
  ReorientStrand(D, na3, na1);
  ReorientStrand(D, nb1, nb3);

  const bool positive = b3->Index % 2 == 0 ? y->DTPositive : !y->DTPositive;
  for (TCrossing* node : {s, t})
    if (node) node->DTPositive = positive;
}

void SplitDisksToThreeSided(TDiagram& D) {
  // New numbers start above the largest in use, so a cut cannot give its new disk a number that
  // another disk has.
  int32_t next = MaxPortLabel(D);
  for (TCrossing* node = D.Head; node; node = node->Next)
    for (TPort& p : node->Ports)
      if (p.Label > 0) SplitSeifertDisk(D, &p, next);
}

int32_t DiskCrossings(TDiagram& D, TPort* P) { return CountSteps(D, P, DiskStep); }

// Each cut puts a crossing n on the edge at P0 and on the edge at r. P0, p1 and port 1 of n close
// a three-sided disk, while the rest loses two corners and gains one. A disk of 5 thus shrinks to
// 4 and then 3, giving two new crossings and three disks.
void SplitSeifertDisk(TDiagram& D, TPort* P0, int32_t& Next) {
  for (int32_t m = DiskCrossings(D, P0); m > 3; m = DiskCrossings(D, P0)) {
    TPort* q = LinkOf(P0);
    TPort* p1 = DiskStep(P0);
    TPort* r = TurnPort(p1, 1);
    TPort* rn = LinkOf(r);
    TCrossing* n = D.NewCrossing();
    n->Sign = 0;
    Next = CheckedAdd(Next, int32_t{1});
    const int32_t rnSide = TurnPort(rn, -1)->Label, p0Side = TurnPort(P0, -1)->Label, disk = P0->Label;
    JoinPorts(rn, PortOf(n, 0))->Link->Label = rnSide;
    JoinPorts(r, PortOf(n, 1))->Link->Label = Next;
    JoinPorts(P0, PortOf(n, 2))->Link->Label = p0Side;
    JoinPorts(q, PortOf(n, 3))->Link->Label = disk;
    p1->Label = Next;
    P0->Label = Next;
    D.Append(n);
    // The old disk goes on through port 3 of the new node, one crossing less.
    P0 = PortOf(n, 3);
  }
}

int32_t ChooseOuterHole(TDiagram& D) {
  int32_t n = 0;
  ForEachPort(D, [&](TPort* p) { n = std::max(n, -p->Label); });
  int32_t outer = 0, longest = -1;
  for (int32_t h = 1; h <= n; ++h) {
    const int32_t length = CycleLength(D, -h);
    if (length > longest) {
      longest = length;
      outer = h;
    }
  }
  // Closes the gap left by the region that becomes 0: with four regions and outer 2, -2 becomes 0,
  // -3 becomes -2, -4 becomes -3 and -1 stays.
  ForEachPort(D, [&](TPort* p) {
    if (p->Label == -outer)
      p->Label = 0;
    else if (p->Label < -outer)
      ++p->Label;
  });
  return n;
}

void BuildHoleTable(TDiagram& D, THoleTable& Table, int32_t NRegions) {
  if (NRegions > kMaxHoles)
    throw BoundsError("The DT code's diagram has " + std::to_string(NRegions) + " regions, more than the " +
                      std::to_string(kMaxHoles) + " of a hole table");
  // Zero also marks a region as not yet collected; collecting leaves at least one entry, so the
  // region's later ports are skipped.
  for (int32_t h = 0; h <= NRegions; ++h) Table[h].NNeighbors = 0;
  ForEachPort(D, [&](TPort* p) {
    if (p->Label > 0) return;
    THoleRec& hole = Table[-p->Label];
    if (hole.NNeighbors == 0) CollectHoleNeighbors(D, p, hole);
  });
}

void SortHoleTable(THoleTable& Table, int32_t NHoles) {
  FixedArray<int32_t, 0, kMaxHoles> perm, renumber;
  for (int32_t k = 0; k <= NHoles; ++k) perm[k] = k;
  for (int32_t i = 1; i < NHoles; ++i)
    for (int32_t j = i + 1; j <= NHoles; ++j)
      if (Table[i].NNeighbors < Table[j].NNeighbors) {
        std::swap(Table[i], Table[j]);
        std::swap(perm[i], perm[j]);
      }
  // perm holds the old number of the record now at each place, and renumber is its inverse. Counts
  // 2, 4, 3 sort to 4, 3, 2 with perm 2, 3, 1, so entries naming hole 1 change to 3.
  for (int32_t k = 0; k <= NHoles; ++k) renumber[perm[k]] = k;
  for (int32_t k = 0; k <= NHoles; ++k)
    for (int32_t e = 1; e <= Table[k].NNeighbors; ++e) Table[k].Neighbors[e] = renumber[Table[k].Neighbors[e]];
}

TDTConversion DTCodeToHoles(std::string_view Text, THoleTable& Table, int32_t& NHoles, bool SplitToThree) {
  TDiagram diagram;  // owns every node, also when a stage throws
  BuildDiagramFromDT(Text, diagram);
  const TDTConversion result = FindSeifertDisks(diagram);
  // Cuts add crossings to the borders of regions, so they have to come before the outer region is
  // chosen by length.
  if (SplitToThree) SplitDisksToThreeSided(diagram);
  const int32_t regions = ChooseOuterHole(diagram);
  BuildHoleTable(diagram, Table, regions);
  NHoles = regions - 1;
  SortHoleTable(Table, NHoles);
  return result;
}

}  // namespace plicorama
