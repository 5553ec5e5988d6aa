/*
 * Flattens a surface's mesh and link lines into index tables, then refills the positions, boxes
 * and forces that a smoothing step works on. Prepare builds the tables and sizes the arrays, so it
 * has to run before LoadPositions, which writes into them by index. LoadPositions bounds the link
 * segments in blocks, and GrowSegmentBoxes widens those bounds from the workspace's positions.
 * Both find a segment's box through the same block arithmetic.
 */
#include "mesh/smoothing_workspace.h"

#include <algorithm>

namespace plicorama {

namespace {

void Include(TSmoothingWorkspace::TBox& box, float x, float y, float z) {
  box.LoX = std::min(box.LoX, x);
  box.LoY = std::min(box.LoY, y);
  box.LoZ = std::min(box.LoZ, z);
  box.HiX = std::max(box.HiX, x);
  box.HiY = std::max(box.HiY, y);
  box.HiZ = std::max(box.HiZ, z);
}

// The box that holds the segment from entry k of line Line.
int32_t BlockOf(const TSmoothingWorkspace& W, int32_t line, int32_t k) {
  // Blocks restart with each line: entry 35 of a line lies in that line's third box, as 35 / 16 =
  // 2.
  return W.LineBlock[line] + k / TSmoothingWorkspace::kBlockSegments;
}

}  // namespace

void TSmoothingWorkspace::Prepare(const TSeiffert& S) {
  const TMesh& mesh = S.Mesh;
  NVerts = mesh.NVerts;
  NEdges = mesh.NEdges;
  NFaces = mesh.NFaces;
  NLinks = S.NLinks;
  const auto n = static_cast<size_t>(NVerts);
  const auto checked = [&](int32_t v) {
    if (v < 0 || v >= NVerts) throw BoundsError(v, 0, NVerts - 1);
    return v;
  };
  Role.assign(n, TSmoothingRole::Fixed);
  Knots.clear();
  KnotsBelow.assign(n, 0);
  for (int32_t v = 0; v < NVerts; ++v) {
    const int32_t label = mesh.Verts[v].KnotLabel;
    // Counted before v itself is added, so for a knot vertex this is its own index in Knots.
    // Labels 0, -1, -1 give 0, 0, 1.
    KnotsBelow[v] = static_cast<int32_t>(Knots.size());
    if (label == -1) {
      Role[v] = TSmoothingRole::Knot;
      Knots.push_back(v);
    } else if (label >= 0) {
      Role[v] = TSmoothingRole::Interior;
    }
  }
  EdgeEnds.clear();
  for (int32_t i = 0; i < NEdges; ++i) {
    const TEdge& e = mesh.Edges[i];
    // Skipped edges leave no gap, so a position in EdgeEnds does not give the edge's number.
    if (e.V0 == kNone || e.V1 == kNone) continue;
    EdgeEnds.push_back(checked(e.V0));
    EdgeEnds.push_back(checked(e.V1));
  }

  LinePoints.clear();
  LineOf.clear();
  LineStart.assign(1, 0);
  LineBlock.assign(1, 0);
  for (int32_t l = 0; l < NLinks; ++l) {
    const TLinkLine& line = S.Links[l];
    for (int32_t j = 0; j < line.NPoints; ++j) {
      LinePoints.push_back(checked(line.Points[j]));
      LineOf.push_back(l);
    }
    LineStart.push_back(static_cast<int32_t>(LinePoints.size()));
    // Rounds up so a partly filled last block gets a box: 33 points need 3, an empty line none.
    LineBlock.push_back(LineBlock.back() + (line.NPoints + kBlockSegments - 1) / kBlockSegments);
  }
  NLinkPoints = static_cast<int32_t>(LinePoints.size());
  Blocks.assign(static_cast<size_t>(LineBlock.back()), TBox{});
  // A counting sort by vertex. With three vertices and LinePoints 2, 0, 2 the starts become 0, 1,
  // 1, 3 and Occurrences 1, 0, 2.
  OccurrenceStart.assign(n + 1, 0);
  for (const int32_t v : LinePoints) ++OccurrenceStart[v + 1];
  for (size_t v = 0; v < n; ++v) OccurrenceStart[v + 1] += OccurrenceStart[v];
  Occurrences.assign(LinePoints.size(), 0);
  std::vector<int32_t> filled(OccurrenceStart.begin(), OccurrenceStart.end() - 1);
  for (int32_t i = 0; i < NLinkPoints; ++i) Occurrences[filled[LinePoints[i]]++] = i;

  for (std::vector<float>* a : {&X, &Y, &Z}) a->assign(n, 0.0f);
  for (std::vector<double>* a : {&FX, &FY, &FZ}) a->assign(n, 0.0);
  for (std::vector<double>* a : {&KnotX, &KnotY, &KnotZ}) a->assign(Knots.size(), 0.0);
}

// Compares counts only; changed labels or connections at equal counts need a new Prepare.
bool TSmoothingWorkspace::Fits(const TSeiffert& S) const {
  if (S.Mesh.NVerts != NVerts || S.Mesh.NEdges != NEdges || S.Mesh.NFaces != NFaces || S.NLinks != NLinks)
    return false;
  int64_t points = 0;
  for (int32_t l = 0; l < NLinks; ++l) points += S.Links[l].NPoints;
  return points == NLinkPoints;
}

TVector TSmoothingWorkspace::ForceOn(int32_t V) const {
  if (V < 0 || V >= NVerts) throw BoundsError(V, 0, NVerts - 1);
  TVector f;
  SetVector(f, FX[V], FY[V], FZ[V]);
  return f;
}

void LoadPositions(const TMesh& Mesh, TSmoothingWorkspace& W) {
  for (int32_t v = 0; v < W.NVerts; ++v) {
    const TVector& p = Mesh.Verts[v].Pos;
    W.X[v] = p.X;
    W.Y[v] = p.Y;
    W.Z[v] = p.Z;
  }
  for (size_t k = 0; k < W.Knots.size(); ++k) {
    const int32_t v = W.Knots[k];
    W.KnotX[k] = W.X[v];
    W.KnotY[k] = W.Y[v];
    W.KnotZ[k] = W.Z[v];
  }
  for (int32_t l = 0; l < W.NLinks; ++l) {
    const int32_t start = W.LineStart[l], n = W.LineStart[l + 1] - start;
    for (int32_t k = 0; k < n; ++k) {
      TSmoothingWorkspace::TBox& box = W.Blocks[BlockOf(W, l, k)];
      // The last entry's segment runs back to the line's first point, closing the loop.
      const int32_t a = W.LinePoints[start + k], b = W.LinePoints[start + (k + 1 < n ? k + 1 : 0)];
      // Each block's first entry restarts its box, dropping the growth of the step before.
      if (k % TSmoothingWorkspace::kBlockSegments == 0) box = {W.X[a], W.Y[a], W.Z[a], W.X[a], W.Y[a], W.Z[a]};
      Include(box, W.X[a], W.Y[a], W.Z[a]);
      Include(box, W.X[b], W.Y[b], W.Z[b]);
    }
  }
  std::fill(W.FX.begin(), W.FX.end(), 0.0);
  std::fill(W.FY.begin(), W.FY.end(), 0.0);
  std::fill(W.FZ.begin(), W.FZ.end(), 0.0);
}

// X, Y and Z must already hold V's new position.
void GrowSegmentBoxes(TSmoothingWorkspace& W, int32_t V) {
  for (int32_t o = W.OccurrenceStart[V]; o < W.OccurrenceStart[V + 1]; ++o) {
    const int32_t entry = W.Occurrences[o], line = W.LineOf[entry];
    const int32_t start = W.LineStart[line], n = W.LineStart[line + 1] - start, k = entry - start;
    Include(W.Blocks[BlockOf(W, line, k)], W.X[V], W.Y[V], W.Z[V]);
    // V also ends the preceding segment, which may lie in another block. Adding n keeps the index
    // from going negative: entry 0 of 40 gives 39.
    Include(W.Blocks[BlockOf(W, line, (k + n - 1) % n)], W.X[V], W.Y[V], W.Z[V]);
  }
}

}  // namespace plicorama
