#include "mesh/texture_coords.h"

#include <algorithm>
#include <cmath>

#include "layout/vector_math.h"

namespace plicorama {

namespace {

using Ext = long double;

constexpr int32_t kUnreached = 2;
constexpr int32_t kOnFront = 1;
constexpr int32_t kSettled = 0;

// The figures of one computation.
struct TTextureScale {
  double K = 0;       // 1 / band width: band widths per world unit
  double UScale = 0;  // texture heights per world unit along the knot
  double VStart = 0;  // v of every knot vertex
  bool HideCracks = false;
};

// A 0 of the width or stretch is their smallest step; a texture not loaded
// yet counts as square.
TTextureScale TextureScaleFor(const TTextureControls& Controls) {
  const auto atLeastOne = [](int32_t Value) { return static_cast<Ext>(std::max(Value, 1)); };
  const Ext w = atLeastOne(Controls.ud_twid) / 100;
  const Ext stretch = atLeastOne(Controls.ud_tstretch) / 10;
  const bool sized = Controls.TexWidth > 0 && Controls.TexHeight > 0;
  const Ext aspect = sized ? static_cast<Ext>(Controls.TexWidth) / Controls.TexHeight : 1;
  TTextureScale s;
  s.K = static_cast<double>(1 / w);
  s.UScale = static_cast<double>(aspect / (w * stretch));
  s.VStart = static_cast<double>(-1 - (static_cast<Ext>(Controls.ud_toff) / 100) / w);
  s.HideCracks = Controls.cb_texhidecracks;
  return s;
}

// One computation: the mesh, its figures and the two fronts.
struct TTextureFront {
  TMesh& Mesh;
  TTextureScale Scale;
  DynArray<int32_t> Current, Next;
  int32_t NCurrent = 0, NNext = 0;
  // The vertex being assigned and the nearest distance found for it.
  int32_t V = kNone;
  double Best = 0;

  TVertex& Vert(int32_t I) { return Mesh.Verts[I]; }
  TVertexTexture& Tex(int32_t I) { return Mesh.Texture[I]; }
  TEdge& Edge(int32_t I) { return Mesh.Edges[I]; }
  int32_t OtherEnd(int32_t E, int32_t From) {
    const TEdge& e = Edge(E);
    return e.V0 == From ? e.V1 : e.V0;
  }
};

void InitTextureFront(TTextureFront& F, const TSeiffert& S) {
  F.Current = DynArray<int32_t>(F.Mesh.NVerts);
  F.Next = DynArray<int32_t>(F.Mesh.NVerts);
  F.NCurrent = 0;
  F.Mesh.Texture.SetLength(F.Mesh.NVerts);
  for (int32_t i = 0; i < F.Mesh.NVerts; ++i) {
    TVertexTexture& v = F.Tex(i);
    v.FrontState = kUnreached;
    v.TexU = 0;
    v.TexV = 0;
  }
  for (int32_t l = 0; l < S.NLinks; ++l) {
    const TLinkLine& line = S.Links[l];
    Ext len = 0;
    for (int32_t j = 0; j < line.NPoints; ++j) {
      const int32_t p = line.Points[j];
      if (j > 0) {
        TVector d;
        SubVector(F.Vert(p).Pos, F.Vert(line.Points[j - 1]).Pos, d);
        len += static_cast<Ext>(VectorLength(d)) * F.Scale.UScale;
      }
      TVertexTexture& v = F.Tex(p);
      v.TexU = static_cast<double>(len);
      v.TexV = F.Scale.VStart;
      // A vertex on two chains (where a non-orientable band touches itself)
      // goes on the front once.
      if (v.FrontState != kSettled) F.Current[F.NCurrent++] = p;
      v.FrontState = kSettled;
    }
  }
}

// Offers V the point of edge E nearest to it; takes it when nearer than any before.
void ProjectOnSettledEdge(TTextureFront& F, int32_t E) {
  const TEdge& edge = F.Edge(E);
  const TVertexTexture& pt = F.Tex(edge.V0);
  const TVertexTexture& qt = F.Tex(edge.V1);
  if (pt.FrontState != kSettled || qt.FrontState != kSettled) return;
  const TVertex& p = F.Vert(edge.V0);
  const TVertex& q = F.Vert(edge.V1);
  const TVertex& v = F.Vert(F.V);
  TVector d, pv, n;
  SubVector(q.Pos, p.Pos, d);
  SubVector(v.Pos, p.Pos, pv);
  double dd = DotProduct(d, d);
  if (dd == 0) dd = 1e-8;
  double t = DotProduct(d, pv) / dd;
  if (t <= 0) {
    t = 0;
    n = p.Pos;
  } else if (t >= 1) {
    t = 1;
    n = q.Pos;
  } else {
    ScaleVector(d, n, t);
    AddVector(p.Pos, n, n);
  }
  TVector vn;
  SubVector(v.Pos, n, vn);
  const double dist = VectorLength(vn);
  if (dist >= F.Best) return;
  // Across the seam where u jumps back to 0 an in-between u would squeeze
  // the whole picture into one quad: take one end's.
  if (std::fabs(pt.TexU - qt.TexU) > 1) t = t >= 0.5 ? 1 : 0;
  const Ext tt = t;
  TVertexTexture& vt = F.Tex(F.V);
  vt.TexU = static_cast<double>((1 - tt) * pt.TexU + tt * qt.TexU);
  vt.TexV = static_cast<double>((1 - tt) * pt.TexV + tt * qt.TexV + static_cast<Ext>(dist) * F.Scale.K);
  F.Best = dist;
}

// The two settled edges beside the edge W-V in W's fan, one each way round.
void RelaxFromSettledVertex(TTextureFront& F, int32_t W) {
  const TFanView w = F.Mesh.Fan(W);
  const int32_t n = w.Length();
  if (n <= 0) return;
  int32_t a = 0;
  for (int32_t i = 0; i < n; ++i)
    if (F.OtherEnd(w[i], W) == F.V) a = i;
  for (int32_t i = (a + 1) % n; i != a; i = (i + 1) % n)
    if (F.Tex(F.OtherEnd(w[i], W)).FrontState == kSettled) {
      ProjectOnSettledEdge(F, w[i]);
      break;
    }
  for (int32_t i = (a - 1 + n) % n; i != a; i = (i - 1 + n) % n)
    if (F.Tex(F.OtherEnd(w[i], W)).FrontState == kSettled) {
      ProjectOnSettledEdge(F, w[i]);
      break;
    }
}

void AssignFrontVertex(TTextureFront& F, int32_t V) {
  F.V = V;
  F.Best = 1e11;
  for (const int32_t e : F.Mesh.Fan(V)) {
    const int32_t w = F.OtherEnd(e, V);
    if (F.Tex(w).FrontState == kSettled) RelaxFromSettledVertex(F, w);
  }
}

void CollectNextTextureFront(TTextureFront& F) {
  F.NNext = 0;
  for (int32_t c = 0; c < F.NCurrent; ++c) {
    const int32_t v = F.Current[c];
    for (const int32_t e : F.Mesh.Fan(v)) {
      const int32_t w = F.OtherEnd(e, v);
      if (F.Tex(w).FrontState == kUnreached) {
        F.Next[F.NNext++] = w;
        F.Tex(w).FrontState = kOnFront;
      }
    }
  }
}

void SwapTextureFronts(TTextureFront& F) {
  for (int32_t c = 0; c < F.NCurrent; ++c) F.Tex(F.Current[c]).FrontState = kSettled;
  for (int32_t c = 0; c < F.NNext; ++c) {
    F.Tex(F.Next[c]).FrontState = kOnFront;
    F.Current[c] = F.Next[c];
  }
  F.NCurrent = F.NNext;
}

// Its vertices are still on the front while they are assigned, so each takes
// its coordinates from earlier rings only.
void AssignTextureFront(TTextureFront& F) {
  for (int32_t c = 0; c < F.NCurrent; ++c) AssignFrontVertex(F, F.Current[c]);
}

void TextureFrontStep(TTextureFront& F) {
  CollectNextTextureFront(F);
  SwapTextureFronts(F);
  if (F.NCurrent > 0) AssignTextureFront(F);
}

}  // namespace

void ComputeTextureCoords(TSeiffert& S, const TTextureControls& Controls) {
  TTextureFront front{S.Mesh, TextureScaleFor(Controls), {}, {}};
  InitTextureFront(front, S);
  while (front.NCurrent > 0) TextureFrontStep(front);
  if (front.Scale.HideCracks) HideTextureCracks(S.Mesh);
}

void HideTextureCracks(TMesh& Mesh) {
  // Vertices the coordinates were never laid for have u = v = 0.
  if (Mesh.Texture.Length() < Mesh.NVerts) Mesh.Texture.SetLength(Mesh.NVerts);
  for (int32_t i = 0; i < Mesh.NVerts; ++i) {
    for (const int32_t k : Mesh.Fan(i)) {
      const TEdge& e = Mesh.Edges[k];
      if (std::fabs(Mesh.Texture[e.V0].TexU - Mesh.Texture[e.V1].TexU) > 10 && e.V0 == i) Mesh.Texture[i].TexV = 10000;
    }
  }
}

}  // namespace plicorama
