// Vectors of three singles and the routines that do all vector arithmetic.
// Arithmetic runs in extended precision; each stored component is rounded
// once to single. Inputs are copied first, so a result may alias an input.
#pragma once

#include "platform/checked_array.h"

namespace plicorama {

struct TVector {
  float X = 0;
  float Y = 0;
  float Z = 0;
};

using TVectorArray = DynArray<TVector>;

void SetVector(TVector& V, double X, double Y, double Z);
void ZeroVector(TVector& V);
void AddVector(const TVector& A, const TVector& B, TVector& C);
void SubVector(const TVector& A, const TVector& B, TVector& C);
void ScaleVector(const TVector& A, TVector& C, double S);
void CrossProduct(const TVector& A, const TVector& B, TVector& C);
double DotProduct(const TVector& A, const TVector& B);
double VectorLength(const TVector& A);
// Scales V to unit length; leaves it unchanged when its length is not > 0
// (a zero vector, or one with a NaN component).
void NormalizeVector(TVector& V);
double MaxReal(double A, double B);

}  // namespace plicorama
