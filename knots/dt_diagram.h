// The crossing diagram of a knot's Dowker-Thistlethwaite code: crossing nodes
// with four ports each, joined along the knot. Ports i and i + 2 of a node
// are the two ends of one strand; ports 0 and 2 carry the pass of the node's
// even DT label, ports 1 and 3 that of its odd label.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace plicorama {

struct TCrossing;

// One place where the knot enters or leaves a crossing.
struct TPort {
  TPort* Link = nullptr;       // the joined port of the neighbouring crossing; nullptr while free
  TCrossing* Owner = nullptr;  // the crossing of this port
  int32_t Index = 0;           // 0..3 round the crossing
  // -2 none, -1 start of a Seifert circle still to be walked, 0 unassigned,
  // k > 0 on Seifert disk k, -h on hole h
  int32_t Label = -2;
  bool Outgoing = false;  // the oriented knot leaves the crossing here
};

struct TCrossing {
  std::array<TPort, 4> Ports;  // in cyclic order round the crossing
  bool DTPositive = false;     // its DT entry was positive
  TCrossing* Next = nullptr;   // the next node of the diagram's list
  int32_t Id = 0;              // creation number, 1 for the first node
  int32_t Sign = 0;            // +1 or -1; 0 for an untwisted crossing added later
};

// A diagram: the list of nodes from Head along Next. The diagram owns its
// nodes; they are freed with it on every way out of a conversion.
class TDiagram {
 public:
  TCrossing* Head = nullptr;
  // The node counter of the conversion: ids 1, 2, ... in creation order.
  int32_t NodeCounter = 0;

  // A new node that belongs to the diagram but is on no list yet: the next
  // id, free ports labelled -2, not DTPositive.
  TCrossing* NewCrossing();
  // Links NewNode behind the last node of the list (as its head when empty).
  void Append(TCrossing* NewNode);
  // Nodes created so far.
  int32_t NodeCount() const { return static_cast<int32_t>(nodes_.size()); }
  // The most steps a walk over ports can take without repeating itself.
  int32_t WalkLimit() const { return 4 * NodeCount() + 4; }

 private:
  std::vector<std::unique_ptr<TCrossing>> nodes_;
};

// Port I of Node. Throws BoundsError for I outside 0..3.
TPort* PortOf(TCrossing* Node, int32_t I);
// The port (Index + K) mod 4 of the port's own node, for K from -4 upwards;
// nullptr for a nullptr port.
TPort* TurnPort(TPort* Port, int32_t K);
bool IsPortFree(const TPort* Port);
// Joins A and B both ways when neither is nullptr. Returns A.
TPort* JoinPorts(TPort* A, TPort* B);
// The port joined to P. Throws BoundsError when P is nullptr or free: the
// diagram is not one of a planar knot.
TPort* LinkOf(const TPort* P);

// Re-marks directions along a strand: with d = Start's direction, every port
// reached up to Stop is marked, the arrival ports not d, the departures d.
// Start's and Stop's own marks stay. Nothing happens for a nullptr Start.
void ReorientStrand(TDiagram& D, TPort* Start, const TPort* Stop);

// The sign of one node from its directions and DTPositive, and of every node.
void SetCrossingSign(TCrossing* Node);
void SetCrossingSigns(TDiagram& D);

bool IsDigitChar(char C);

// The entries of a DT code text as read: the numbers with their signs, in
// order. Throws BoundsError with a clear message for a text that is not the
// code of a knot: no "]" at its end, no number, or entries that are not,
// up to sign, exactly the even numbers 2, 4, ..., 2n (an odd, zero,
// repeated or too large entry). Throws OverflowError for a number beyond
// 32 bits.
std::vector<int32_t> ParseDTCode(std::string_view Text);

// Builds the oriented diagram of a valid code: nodes for the odd labels 1, 3,
// ..., joined along the knot, every port marked in or out. Throws BoundsError
// when the code is not the one of a planar diagram (a walk that would not
// end), before or while the diagram is built; the nodes are freed with D.
void BuildDiagramFromDT(std::string_view Text, TDiagram& D);

}  // namespace plicorama
