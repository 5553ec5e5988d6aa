// Vectors of three singles and the routines that do all vector arithmetic.
// Arithmetic runs in extended precision; each stored component is rounded
// once to single. Inputs are copied first, so a result may alias an input.
#pragma once

#include <cmath>

#include "platform/checked_array.h"

namespace plicorama {

struct TVector {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

using TVectorArray = DynArray<TVector>;

void SetVector(TVector& V, double X, double Y, double Z);
inline void ZeroVector(TVector& V) { V = TVector{0.0f, 0.0f, 0.0f}; }
inline void AddVector(const TVector& A, const TVector& B, TVector& C);
inline void SubVector(const TVector& A, const TVector& B, TVector& C);
void ScaleVector(const TVector& A, TVector& C, double S);
inline void CrossProduct(const TVector& A, const TVector& B, TVector& C);
double DotProduct(const TVector& A, const TVector& B);
inline double VectorLength(const TVector& A);
// Scales V to unit length; leaves it unchanged when its length is not > 0
// (a zero vector, or one with a NaN component).
inline void NormalizeVector(TVector& V);
inline double MaxReal(double A, double B) { return A > B ? A : B; }

namespace vector_detail {
using Ext = long double;
inline void Store(TVector& V, Ext x, Ext y, Ext z) {
  V.X = static_cast<float>(x);
  V.Y = static_cast<float>(y);
  V.Z = static_cast<float>(z);
}
}  // namespace vector_detail

// The routines the mesh loops call for every quad and vertex, inline. A sum
// or difference of two singles rounded once to single is the single nearest
// to the exact result, which is also what rounding it to extended and then
// to single gives (64 >= 2 * 24 + 2 bits): single arithmetic does for them.
inline void AddVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  C = TVector{a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

inline void SubVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  C = TVector{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

inline void CrossProduct(const TVector& A, const TVector& B, TVector& C) {
  using vector_detail::Ext;
  const TVector a = A, b = B;
  vector_detail::Store(C, Ext{a.Y} * b.Z - Ext{a.Z} * b.Y, Ext{a.Z} * b.X - Ext{a.X} * b.Z,
                       Ext{a.X} * b.Y - Ext{a.Y} * b.X);
}

inline double VectorLength(const TVector& A) {
  using vector_detail::Ext;
  return static_cast<double>(std::sqrt(Ext{A.X} * A.X + Ext{A.Y} * A.Y + Ext{A.Z} * A.Z));
}

inline void NormalizeVector(TVector& V) {
  using vector_detail::Ext;
  const double length = VectorLength(V);
  if (length > 0) vector_detail::Store(V, V.X / Ext{length}, V.Y / Ext{length}, V.Z / Ext{length});
}

}  // namespace plicorama
