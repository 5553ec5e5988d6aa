/*
 * Finds the closed curves where the two surface colours meet and turns them into polylines, and
 * labels vertices and quads by their place relative to those curves. Edges, face colours and fans
 * must be up to date, since tracing steps from vertex to vertex through the fans that BuildEdges
 * fills. ExtractLinkLines and MarkKnotVertices read the colours that MarkKnotBand overwrites with
 * 2, so running them after it would find the rim of the band instead of the original colour
 * boundary.
 */
#include "mesh/link_lines.h"

#include <utility>

#include "platform/checked_int.h"

namespace plicorama {

namespace {

// Labels corners with their quads' colour, 2 where colours meet; labels that
// are set already are kept unless they conflict.
void AddColorLabels(TMesh& mesh) {
  for (int32_t f = 0; f < mesh.NFaces; ++f) {
    const TFace& face = mesh.Faces[f];
    for (const int32_t v : face.V) {
      int32_t& label = mesh.Verts[v].ColorLabel;
      // Corners seen with colours 0, 0, 1 go -1, 0, 0, 2; from then on the label stays 2 whatever
      // colour follows.
      if (label == -1)
        label = face.Color;
      else if (label != face.Color)
        label = 2;
    }
  }
}

// The far end of the first unwalked knot edge of V's fan, which it marks
// walked; kNone when there is none.
int32_t NextKnotVertex(TMesh& mesh, int32_t v) {
  for (const int32_t k : mesh.Fan(v)) {
    const TEdge& e = std::as_const(mesh).Edges[k];
    uint8_t& walked = mesh.EdgeWalked[k];
    if (walked || !IsKnotEdge(mesh, e)) continue;
    // Marking the edge before leaving keeps the walk from turning back along it at the next
    // vertex.
    walked = 1;
    return e.V0 == v ? e.V1 : e.V0;
  }
  return kNone;
}

void TraceLinkLine(TMeshBuild& B, int32_t start) {
  TSeiffert& S = B.S;
  TMesh& mesh = B.Mesh();
  S.Links.SetLength(CheckedAdd(S.NLinks, 1));
  TLinkLine& line = S.Links[S.NLinks];
  line = TLinkLine{};
  line.Points = TPVertexArray(mesh.NVerts);
  const auto add = [&](int32_t v) { line.Points[line.NPoints++] = v; };  // throws past NVerts points
  add(start);
  const long double minSeg = B.Settings.MinLinkSeg;
  int32_t last = start, current = start;
  for (;;) {
    current = NextKnotVertex(mesh, current);
    // The edge back to the start is already marked walked here, and the start is not added twice,
    // so the closing segment is implied.
    if (current == kNone || current == start) break;
    TVector d;
    SubVector(mesh.Verts[current].Pos, mesh.Verts[last].Pos, d);
    // Distance is measured from the last point kept, not the last vertex visited, so short steps
    // add up. With a minimum of 1 and straight steps of 0.6, the vertex at 0.6 is dropped and the
    // one at 1.2 is kept.
    if (DotProduct(d, d) > minSeg * minSeg) {
      add(current);
      last = current;
    }
  }
  line.Points.SetLength(line.NPoints);
  ++S.NLinks;
}

// The part test excludes the seams between disks and tubes, where a colour change is not part of
// the knot.
bool MeetAtKnot(const TFaceKind& A, const TFaceKind& B) { return A.Color != B.Color && A.Part == B.Part; }

// Every quad's colour and part in the mesh's face-kind scratch, NFaces
// records.
const ReservedArray<TFaceKind>& CopyFaceKinds(TMesh& mesh) {
  const int32_t n = mesh.NFaces;
  mesh.FaceKinds.SetLength(n);
  for (int32_t f = 0; f < n; ++f) {
    const TFace& face = std::as_const(mesh).Faces[f];
    mesh.FaceKinds[f] = TFaceKind{face.Color, face.Part};
  }
  return mesh.FaceKinds;
}

// IsKnotEdge on the face kinds of the quads.
bool IsKnotEdge(const ReservedArray<TFaceKind>& kinds, const TEdge& E) {
  if (E.FaceA == kNone || E.FaceB == kNone) return false;
  return MeetAtKnot(kinds[E.FaceA], kinds[E.FaceB]);
}

}  // namespace

bool IsKnotEdge(const TMesh& Mesh, const TEdge& E) {
  if (E.FaceA == kNone || E.FaceB == kNone) return false;
  const TFace& a = Mesh.Faces[E.FaceA];
  const TFace& b = Mesh.Faces[E.FaceB];
  return MeetAtKnot(TFaceKind{a.Color, a.Part}, TFaceKind{b.Color, b.Part});
}

void MarkKnotVertices(TMesh& Mesh) {
  for (int32_t v = 0; v < Mesh.NVerts; ++v) {
    TVertex& vertex = Mesh.Verts[v];
    // A vertex without edges has no fan[0] to read, so it must leave the loop here.
    if (vertex.NEdges == 0) {
      vertex.KnotLabel = -2;
      continue;
    }
    const TFanView fan = Mesh.Fan(v);
    const TEdge& first = Mesh.Edges[fan[0]];
    vertex.KnotLabel = first.FaceA == kNone ? -2 : Mesh.Faces[first.FaceA].Color;
    for (const int32_t k : fan)
      if (IsKnotEdge(Mesh, Mesh.Edges[k])) vertex.KnotLabel = -1;
  }
}

void LabelVerticesByColor(TMesh& Mesh) {
  for (int32_t v = 0; v < Mesh.NVerts; ++v) Mesh.Verts[v].ColorLabel = -1;
  AddColorLabels(Mesh);
}

void MarkKnotBand(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  for (int32_t v = 0; v < mesh.NVerts; ++v) mesh.Verts[v].ColorLabel = -1;
  int32_t width = B.Settings.KnotWidth;
  // A width of 0 or less runs no pass and leaves every face colour as it was.
  if (B.S.Orientable && width > 1) width = 1;
  for (int32_t pass = 0; pass < width; ++pass) {
    // Labels carry over between passes: quads turned 2 in one pass set their corners to 2 in the
    // next, which lets the band grow outwards. Within a pass the labels stay fixed, so the order
    // of the quads does not matter.
    AddColorLabels(mesh);
    for (int32_t f = 0; f < mesh.NFaces; ++f) {
      TFace& face = mesh.Faces[f];
      bool band = false;
      if (B.S.Orientable) {
        for (const int32_t v : face.V) band |= mesh.Verts[v].ColorLabel != face.Color;
      } else {
        for (int i = 0; i < 4 && !band; ++i) {
          if (face.E[i] == kNone) continue;
          const TEdge& e = mesh.Edges[face.E[i]];
          const bool endsOther =
              mesh.Verts[e.V0].ColorLabel != face.Color && mesh.Verts[e.V1].ColorLabel != face.Color;
          const bool samePart = e.FaceA != kNone && e.FaceB != kNone &&
                                mesh.Faces[e.FaceA].Part == mesh.Faces[e.FaceB].Part;
          band = endsOther && samePart;
        }
      }
      if (band) face.Color = 2;
    }
  }
}

void ExtractLinkLines(TMeshBuild& B) {
  TMesh& mesh = B.Mesh();
  B.S.NLinks = 0;
  B.S.Links.Clear();
  const ReservedArray<TFaceKind>& kinds = CopyFaceKinds(mesh);
  const int32_t nEdges = mesh.NEdges;
  ReservedArray<uint8_t>& walked = mesh.EdgeWalked;
  walked.SetLength(nEdges);
  for (int32_t i = 0; i < nEdges; ++i) walked[i] = 0;
  for (int32_t i = 0; i < nEdges; ++i) {
    const TEdge& edge = std::as_const(mesh).Edges[i];
    // The trace marks the edges it takes, so later edges of the same curve do not start a second
    // line.
    if (!walked[i] && IsKnotEdge(kinds, edge)) TraceLinkLine(B, edge.V0);
    walked[i] = 1;
  }
}

}  // namespace plicorama
