/*
 * Sets, scales and dots vectors; written results go through Store, which alone narrows them to
 * float.
 */
#include "layout/vector_math.h"

#include <cmath>

namespace plicorama {

using vector_detail::Ext;
using vector_detail::Store;

void SetVector(TVector& V, double X, double Y, double Z) { Store(V, X, Y, Z); }

void ScaleVector(const TVector& A, TVector& C, double S) {
  const TVector a = A;
  const Ext s = S;
  Store(C, s * a.X, s * a.Y, s * a.Z);
}

double DotProduct(const TVector& A, const TVector& B) {
  const TVector a = A, b = B;
  // Widening one factor makes each product long double; float times float could round before the
  // sum.
  return static_cast<double>(Ext{a.X} * b.X + Ext{a.Y} * b.Y + Ext{a.Z} * b.Z);
}

}  // namespace plicorama
