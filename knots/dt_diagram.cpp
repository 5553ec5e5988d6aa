/*
 * Turns a Dowker-Thistlethwaite code into linked crossing nodes. BuildDiagramFromDT parses the
 * text, makes a node per entry, joins ports along the knot in label order and then walks the
 * closed curve once to mark directions. The signs need those marks and are set by a separate call.
 * Walks cross a Link and then turn round the node with TurnPort, where a turn by 2 stays on the
 * strand.
 */
#include "knots/dt_diagram.h"

#include <cstdlib>
#include <string>

#include "platform/checked_array.h"
#include "platform/checked_int.h"
#include "platform/errors.h"

namespace plicorama {

namespace {

[[noreturn]] void NotADTCode(std::string_view Text, const std::string& why) {
  throw BoundsError("\"" + std::string(Text) + "\" is not a DT code: " + why);
}

[[noreturn]] void NotPlanar() {
  throw BoundsError("The DT code is not the code of a planar knot diagram");
}

// Joins the passes of labels 1, 2, ..., 2n along the knot. NodeOfLabel[k]
// is the node the knot passes at label k.
void ConnectCrossings(TDiagram& D, const DynArray<TCrossing*>& NodeOfLabel, int32_t n) {
  TPort* q = PortOf(NodeOfLabel[1], 1);
  for (int32_t k = 2; k <= 2 * n; ++k) {
    TCrossing* x = NodeOfLabel[k];
    // Only a provisional choice: on the second pass through x the walk below can pick the opposite
    // port instead, which decides the side from which the strands cross.
    TPort* s = PortOf(x, k % 2);
    TPort* arrival = s;
    const bool firstVisit = IsPortFree(TurnPort(s, 1)) && IsPortFree(TurnPort(s, 3));
    if (!firstVisit && IsPortFree(TurnPort(s, 2))) {
      // The other pass holds two ports of x already: walk round the face the
      // loose end lies in up to the first port of x.
      arrival = q;
      for (int32_t steps = 0; arrival->Owner != x; ++steps) {
        if (steps > D.WalkLimit()) NotPlanar();
        // From a free port, as at the start, only the turn is made; from a joined one the walk
        // crosses the edge first. Turning by 1 each time keeps it on the same face.
        arrival = TurnPort(arrival->Link ? arrival->Link : arrival, 1);
      }
    }
    if (!IsPortFree(arrival) || arrival == q) NotPlanar();
    JoinPorts(q, arrival);
    q = TurnPort(arrival, 2);
  }
  // The knot left label 1 through port 1, so it comes back through the other end of that strand.
  TPort* close = PortOf(NodeOfLabel[1], 3);
  if (!IsPortFree(q) || !IsPortFree(close) || q == close) NotPlanar();
  JoinPorts(q, close);
}

// Each step follows one edge. A diagram of n crossings has 2n edges, so a trefoil with 3 nodes
// must return to the start after exactly 6 steps.
void MarkPortDirections(TDiagram& D) {
  TPort* start = PortOf(D.Head, 1);
  TPort* p = start;
  int32_t steps = 0;
  do {
    if (++steps > D.WalkLimit()) NotPlanar();
    p->Outgoing = true;
    TPort* in = LinkOf(p);
    in->Outgoing = false;
    p = TurnPort(in, 2);
  } while (p != start);
  // Every port is passed once when the knot is one closed curve.
  if (steps != D.NodeCount() * 2) NotPlanar();
}

}  // namespace

TCrossing* TDiagram::NewCrossing() {
  // Nodes are held by pointer, so their addresses survive growth of the vector; Link, Owner and
  // Next depend on that.
  nodes_.push_back(std::make_unique<TCrossing>());
  TCrossing* node = nodes_.back().get();
  node->Id = ++NodeCounter;
  for (int32_t i = 0; i < 4; ++i) {
    node->Ports[i].Owner = node;
    node->Ports[i].Index = i;
  }
  return node;
}

void TDiagram::Append(TCrossing* NewNode) {
  if (!Head) {
    Head = NewNode;
    return;
  }
  TCrossing* last = Head;
  while (last->Next) last = last->Next;
  last->Next = NewNode;
}

TPort* PortOf(TCrossing* Node, int32_t I) {
  if (I < 0 || I > 3) throw BoundsError(I, 0, 3);
  return &Node->Ports[static_cast<size_t>(I)];
}

TPort* TurnPort(TPort* Port, int32_t K) {
  if (!Port) return nullptr;
  return PortOf(Port->Owner, ((Port->Index + K) % 4 + 4) % 4);
}

bool IsPortFree(const TPort* Port) { return Port->Link == nullptr; }

TPort* JoinPorts(TPort* A, TPort* B) {
  if (A && B) {
    A->Link = B;
    B->Link = A;
  }
  return A;
}

TPort* LinkOf(const TPort* P) {
  if (!P || !P->Link) NotPlanar();
  return P->Link;
}

void ReorientStrand(TDiagram& D, TPort* Start, const TPort* Stop) {
  if (!Start) return;
  const bool d = Start->Outgoing;
  TPort* current = Start;
  for (int32_t steps = 0;; ++steps) {
    if (steps > D.WalkLimit()) NotPlanar();
    TPort* p = LinkOf(current);
    // Stop is compared with arrival ports only, so it must be one where the walk comes in.
    if (p == Stop) break;
    p->Outgoing = !d;
    current = TurnPort(p, 2);
    current->Outgoing = d;
  }
}

void SetCrossingSign(TCrossing* Node) {
  TPort* p = PortOf(Node, 1);
  if (!p->Outgoing) p = TurnPort(p, 2);
  // With ports 1 and 0 both outgoing this gives -1, which the next line flips to 1 for a positive
  // entry.
  Node->Sign = TurnPort(p, -1)->Outgoing ? -1 : 1;
  if (Node->DTPositive) Node->Sign = -Node->Sign;
}

void SetCrossingSigns(TDiagram& D) {
  for (TCrossing* node = D.Head; node; node = node->Next) SetCrossingSign(node);
}

bool IsDigitChar(char C) { return C >= '0' && C <= '9'; }

std::vector<int32_t> ParseDTCode(std::string_view Text) {
  size_t last = Text.find_last_not_of(" \t\r\n");
  if (last == std::string_view::npos || Text[last] != ']') NotADTCode(Text, "it does not end with \"]\"");
  std::vector<int32_t> numbers;
  int32_t sign = 1;
  // Everything but digits and minus signs is skipped, so "[4, 6, 2]" and "[4 6 2]" read alike, and
  // digits before the bracket would count as entries.
  for (size_t i = 0; i < last;) {
    if (Text[i] == '-') {
      sign = -1;
      ++i;
    } else if (IsDigitChar(Text[i])) {
      int32_t v = 0;
      for (; i < last && IsDigitChar(Text[i]); ++i) v = CheckedAdd(CheckedMul(v, int32_t{10}), int32_t{Text[i] - '0'});
      numbers.push_back(sign * v);
      sign = 1;
    } else {
      ++i;
    }
  }
  if (numbers.empty()) NotADTCode(Text, "it holds no number");
  const int64_t n = static_cast<int64_t>(numbers.size());
  std::vector<bool> seen(static_cast<size_t>(n) + 1);
  for (const int32_t entry : numbers) {
    const int64_t v = std::llabs(entry);
    if (v == 0 || v % 2 != 0) NotADTCode(Text, "the entry " + std::to_string(entry) + " is not a non-zero even number");
    if (v > 2 * n)
      NotADTCode(Text, "the entry " + std::to_string(entry) + " is larger than twice the " + std::to_string(n) +
                           " crossings");
    // Here n different even values up to 2n must be all of 2, 4, ..., 2n. The range check above
    // also keeps the index inside seen.
    if (seen[static_cast<size_t>(v / 2)]) NotADTCode(Text, "the entry " + std::to_string(v) + " occurs twice");
    seen[static_cast<size_t>(v / 2)] = true;
  }
  return numbers;
}

void BuildDiagramFromDT(std::string_view Text, TDiagram& D) {
  // D must be empty on entry: its Head serves as the node of label 1 and its node count as n.
  std::vector<int32_t> entries = ParseDTCode(Text);
  const int32_t n = static_cast<int32_t>(entries.size());
  DynArray<TCrossing*> nodeOfLabel(CheckedAdd(CheckedMul(int64_t{2}, int64_t{n}), int64_t{1}));
  for (int32_t i = 1; i <= n; ++i) {
    TCrossing* node = D.NewCrossing();
    node->DTPositive = entries[static_cast<size_t>(i - 1)] > 0;
    D.Append(node);
    nodeOfLabel[2 * i - 1] = node;
  }
  // For "[4 6 2]", label 1 shares its node with 4, 3 with 6 and 5 with 2. Parsing ensured that no
  // even label is left out, so ConnectCrossings finds a node for every label.
  for (int32_t i = 1; i <= n; ++i) nodeOfLabel[std::abs(entries[static_cast<size_t>(i - 1)])] = nodeOfLabel[2 * i - 1];
  ConnectCrossings(D, nodeOfLabel, n);
  MarkPortDirections(D);
}

}  // namespace plicorama
