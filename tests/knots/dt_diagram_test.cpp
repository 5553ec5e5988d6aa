#include "knots/dt_diagram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "tests/support/dt_codes.h"

namespace plicorama {
namespace {

std::vector<TCrossing*> Nodes(const TDiagram& D) {
  std::vector<TCrossing*> nodes;
  for (TCrossing* n = D.Head; n; n = n->Next) nodes.push_back(n);
  return nodes;
}

// Empty when the diagram is one closed knot drawn in the plane: every port
// linked both ways, two outgoing ports per node that are not opposite, the
// knot passing every port once, and nodes + 2 face cycles (Euler).
std::string DiagramFault(const TDiagram& D) {
  const auto nodes = Nodes(D);
  for (TCrossing* n : nodes) {
    int out = 0;
    for (TPort& p : n->Ports) {
      if (!p.Link || p.Link->Link != &p) return "node " + std::to_string(n->Id) + " has a port not linked both ways";
      out += p.Outgoing;
    }
    if (out != 2) return "node " + std::to_string(n->Id) + " has " + std::to_string(out) + " outgoing ports";
    if (n->Ports[0].Outgoing == n->Ports[2].Outgoing) return "node " + std::to_string(n->Id) + " has opposite outgoing ports";
  }
  // One component: the knot from port 1 of the head passes every port.
  std::set<const TPort*> passed;
  TPort* p = PortOf(D.Head, 1);
  do {
    passed.insert(p);
    passed.insert(p->Link);
    if (!p->Outgoing || p->Link->Outgoing) return "the knot runs against a port's direction";
    p = TurnPort(p->Link, 2);
  } while (p != PortOf(D.Head, 1) && passed.size() <= 4 * nodes.size());
  if (passed.size() != 4 * nodes.size()) return "the knot passes " + std::to_string(passed.size()) + " ports, not all";
  std::set<const TPort*> seen;
  size_t faces = 0;
  for (TCrossing* n : nodes)
    for (TPort& start : n->Ports) {
      if (seen.count(&start)) continue;
      ++faces;
      for (TPort* q = &start; !seen.count(q); q = TurnPort(q->Link, -1)) seen.insert(q);
    }
  if (faces != nodes.size() + 2) return std::to_string(faces) + " face cycles for " + std::to_string(nodes.size()) + " nodes";
  return {};
}

TEST(DTDiagram, TheTrefoilsNodesFollowTheOddLabelsAndEachPassUsesItsPorts) {
  TDiagram d;
  BuildDiagramFromDT("[4;6;2]", d);
  const auto nodes = Nodes(d);
  ASSERT_EQ(nodes.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(nodes[i]->Id, i + 1);
    EXPECT_TRUE(nodes[i]->DTPositive);
  }
  EXPECT_EQ(DiagramFault(d), "");
  // Labels 1..6 along the knot lie on nodes 1, 3, 2, 1, 3, 2 (odd 1, 3, 5
  // on nodes 1, 2, 3; even 4, 6, 2 on nodes 1, 2, 3); the odd passes arrive
  // on ports 1 or 3, the even ones on ports 0 or 2.
  const int nodeOfLabel[] = {0, 1, 3, 2, 1, 3, 2};
  TPort* p = PortOf(d.Head, 1);
  for (int k = 2; k <= 6; ++k) {
    TPort* arrival = p->Link;
    EXPECT_EQ(arrival->Owner->Id, nodeOfLabel[k]) << "label " << k;
    EXPECT_EQ(arrival->Index % 2, k % 2) << "label " << k;
    p = TurnPort(arrival, 2);
  }
  EXPECT_EQ(p->Link, PortOf(d.Head, 3)) << "the knot closes at port 3 of the first node";
}

TEST(DTDiagram, NegativeEntriesMarkTheirNodes) {
  TDiagram d;
  BuildDiagramFromDT("[4;8;-12;2;-14;-16;-6;-10]", d);
  std::vector<int> notPositive;
  for (TCrossing* n : Nodes(d))
    if (!n->DTPositive) notPositive.push_back(n->Id);
  // The odd labels 5, 9, 11, 13 and 15.
  EXPECT_EQ(notPositive, (std::vector<int>{3, 5, 6, 7, 8}));
}

TEST(DTDiagram, EveryTableCodeIsOnePlanarKnotWithTwoOutgoingPortsPerNode) {
  for (const TKnotEntry& row : testing::TableRows()) {
    TDiagram d;
    ASSERT_NO_THROW(BuildDiagramFromDT(row.DTCode, d)) << row.Name;
    EXPECT_EQ(d.NodeCount(), row.Crossings) << row.Name;
    EXPECT_EQ(DiagramFault(d), "") << row.Name;
  }
}

TEST(DTDiagram, TextsThatAreNoDTCodeEndWithAClearErrorBeforeADiagram) {
  struct Case {
    const char* Text;
    const char* Says;  // part of the message
  };
  const Case cases[] = {
      {"", "does not end with \"]\""},       {"[4;6;2", "does not end with \"]\""},
      {"[4;6;2] x", "does not end with \"]\""}, {"[]", "holds no number"},
      {"[;-]", "holds no number"},           {"[3;6;2]", "not a non-zero even number"},
      {"[4;0;2]", "not a non-zero even number"}, {"[4;4;2]", "occurs twice"},
      {"[4;-4;2]", "occurs twice"},          {"[4;8;2]", "larger than twice"},
  };
  for (const Case& c : cases) {
    TDiagram d;
    try {
      BuildDiagramFromDT(c.Text, d);
      ADD_FAILURE() << '"' << c.Text << "\" was taken";
    } catch (const BoundsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.Says), std::string::npos) << c.Text << ": " << e.what();
    }
    EXPECT_EQ(d.NodeCount(), 0) << c.Text << ": no node before the code is known to be sound";
  }
  TDiagram d;
  EXPECT_THROW(BuildDiagramFromDT("[99999999999;2]", d), OverflowError);
}

// Every code of up to seven crossings that is a permutation: those that no
// planar knot has end with the bounds error, never with a walk that does not
// end or a broken diagram taken as sound.
TEST(DTDiagram, EveryPermutationCodeIsADiagramOrAClearError) {
  int built = 0, refused = 0;
  for (int n = 1; n <= 7; ++n) {
    std::vector<int> even(n);
    std::iota(even.begin(), even.end(), 1);
    do {
      std::string code = "[";
      for (int i = 0; i < n; ++i) code += (i ? ";" : "") + std::to_string(2 * even[i]);
      code += "]";
      TDiagram d;
      try {
        BuildDiagramFromDT(code, d);
        ++built;
        // A sound diagram, or one that the later stages will refuse: at
        // least every port linked.
        for (TCrossing* node : Nodes(d))
          for (TPort& p : node->Ports) ASSERT_NE(p.Link, nullptr) << code;
      } catch (const BoundsError&) {
        ++refused;
      }
    } while (std::next_permutation(even.begin(), even.end()));
  }
  EXPECT_GT(built, 0);
  EXPECT_GT(refused, 0) << "some permutations are no planar knot";
}

}  // namespace
}  // namespace plicorama
