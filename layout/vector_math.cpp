#include "layout/vector_math.h"

#include <cmath>

namespace plicorama {

namespace {
using Ext = long double;
void Store(TVector& V, Ext x, Ext y, Ext z) {
  V.X = static_cast<float>(x);
  V.Y = static_cast<float>(y);
  V.Z = static_cast<float>(z);
}
}  // namespace

void SetVector(TVector& V, double X, double Y, double Z) { Store(V, X, Y, Z); }

void ZeroVector(TVector& V) { V = TVector{0.0f, 0.0f, 0.0f}; }

void AddVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  Store(C, Ext{a.X} + b.X, Ext{a.Y} + b.Y, Ext{a.Z} + b.Z);
}

void SubVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  Store(C, Ext{a.X} - b.X, Ext{a.Y} - b.Y, Ext{a.Z} - b.Z);
}

void ScaleVector(const TVector& A, TVector& C, double S) {
  const TVector a = A;
  const Ext s = S;
  Store(C, s * a.X, s * a.Y, s * a.Z);
}

void CrossProduct(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  Store(C, Ext{a.Y} * b.Z - Ext{a.Z} * b.Y, Ext{a.Z} * b.X - Ext{a.X} * b.Z, Ext{a.X} * b.Y - Ext{a.Y} * b.X);
}

double DotProduct(const TVector& A, const TVector& B) {
  const TVector a = A, b = B;
  return static_cast<double>(Ext{a.X} * b.X + Ext{a.Y} * b.Y + Ext{a.Z} * b.Z);
}

double VectorLength(const TVector& A) {
  return static_cast<double>(std::sqrt(Ext{A.X} * A.X + Ext{A.Y} * A.Y + Ext{A.Z} * A.Z));
}

void NormalizeVector(TVector& V) {
  const double length = VectorLength(V);
  if (length > 0) Store(V, V.X / Ext{length}, V.Y / Ext{length}, V.Z / Ext{length});
}

double MaxReal(double A, double B) { return A > B ? A : B; }

}  // namespace plicorama
