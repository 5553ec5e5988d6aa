/*
 * Long double fallbacks for results the inline double paths cannot settle, and the vector routines
 * not defined inline.
 */
#include "layout/vector_math.h"

#include <cmath>

namespace plicorama {

using vector_detail::Ext;
using vector_detail::Store;

namespace vector_detail {
// Widening one factor carries each product and the difference in Ext, so only the cast rounds to
// single.
float ExtendedCrossTerm(float A, float B, float C, float D) { return static_cast<float>(Ext{A} * B - Ext{C} * D); }
float ExtendedQuotient(float A, double L) { return static_cast<float>(A / Ext{L}); }
void NormalizeInExtended(TVector& V) {
  const double length = VectorLength(V);
  // (3, 4, 0) has length 5 and becomes (0.6, 0.8, 0).
  if (length > 0) V = TVector{Quotient(V.X, length), Quotient(V.Y, length), Quotient(V.Z, length)};
}
}  // namespace vector_detail

void SetVector(TVector& V, double X, double Y, double Z) { Store(V, X, Y, Z); }

void ScaleVector(const TVector& A, TVector& C, double S) {
  const TVector a = A;
  const Ext s = S;
  Store(C, s * a.X, s * a.Y, s * a.Z);
}

double DotProduct(const TVector& A, const TVector& B) {
  const TVector a = A, b = B;
  // The sum stays in Ext and is rounded once, to double.
  return static_cast<double>(Ext{a.X} * b.X + Ext{a.Y} * b.Y + Ext{a.Z} * b.Z);
}

}  // namespace plicorama
