// Vectors of three singles and the routines that do all vector arithmetic.
// Arithmetic runs in extended precision; each stored component is rounded
// once to single. Inputs are copied first, so a result may alias an input.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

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

// The routines the mesh loops call for every quad and vertex, inline.
//
// They give exactly the singles that extended arithmetic gives, but mostly
// compute in single and double:
// - A single sum or difference of two singles, rounded once to single, is
//   the single nearest to the exact result; so is the exact result rounded
//   first to extended (64 >= 2 * 24 + 2 bits), which is what Store keeps.
// - For any other exact result x, rounding x to double and then to single
//   gives what rounding it to extended and then to single gives, unless the
//   double lands exactly halfway between two singles: only then can the
//   extended value lie on the other side of that halfway point, or on it.
//   Such results are computed again in extended arithmetic.
namespace vector_detail {
using Ext = long double;
inline void Store(TVector& V, Ext x, Ext y, Ext z) {
  V.X = static_cast<float>(x);
  V.Y = static_cast<float>(y);
  V.Z = static_cast<float>(z);
}

// True unless D, rounded to single, is known to be what the exact value of
// which D is the double rounding gives through extended precision: D is
// halfway between two normal singles, or outside the normal single range
// (tiny, huge, infinite or not a number). An exact zero is not ambiguous.
inline bool NeedsExtendedRounding(double D) {
  const uint64_t bits = std::bit_cast<uint64_t>(D);
  const uint64_t exponent = (bits >> 52) & 0x7ff;
  if (exponent >= 1023 - 126 && exponent <= 1023 + 127) {
    // The 29 mantissa bits below single precision: a one, then zeros.
    return (bits & 0x1fffffff) == 0x10000000;
  }
  return D != 0;
}

// The rare results are computed out of line: inline, the extended
// arithmetic keeps its operands in memory and the common path waits on them.
[[gnu::noinline, gnu::cold]] float ExtendedCrossTerm(float A, float B, float C, float D);
[[gnu::noinline, gnu::cold]] float ExtendedQuotient(float A, double L);
// NormalizeVector through the extended length.
[[gnu::noinline, gnu::cold]] void NormalizeInExtended(TVector& V);

// A * B - C * D rounded to single as extended arithmetic gives it; the
// products of singles are exact in double.
inline float CrossTerm(float A, float B, float C, float D) {
  const double p = static_cast<double>(A) * B, q = static_cast<double>(C) * D;
  const double r = p - q;
  if (!NeedsExtendedRounding(r)) [[likely]]
    return static_cast<float>(r);
  // A difference that double holds exactly is the extended one too (on a
  // refined mesh, where coordinates have few bits, most halfway results are).
  // The rounding error of the difference, by Knuth's two-sum.
  const double back = r - p;
  const double error = (p - (r - back)) + (-q - back);
  if (error == 0) return static_cast<float>(r);
  return ExtendedCrossTerm(A, B, C, D);
}

// A / L rounded to single as extended arithmetic gives it.
inline float Quotient(float A, double L) {
  const double r = A / L;
  if (!NeedsExtendedRounding(r)) [[likely]]
    return static_cast<float>(r);
  return ExtendedQuotient(A, L);
}

// True when every double within kNearHalfway units in the last place of D
// rounds to the same single as D and is no halfway point: D is 0, or a
// normal single's double (not at the edges of the single range) far enough
// from the halfway points between singles.
inline constexpr int64_t kNearHalfway = 32;
inline bool RoundsSafelyToSingle(double D) {
  if (D == 0) return true;
  const uint64_t bits = std::bit_cast<uint64_t>(D);
  const uint64_t exponent = (bits >> 52) & 0x7ff;
  if (exponent < 1023 - 125 || exponent > 1023 + 126) return false;
  const int64_t below = static_cast<int64_t>(bits & 0x1fffffff) - 0x10000000;
  return below > kNearHalfway || below < -kNearHalfway;
}

// V scaled to unit length in double arithmetic, when that is sure to give
// the singles that the extended length gives. The squares of singles are
// exact in double; the length differs from the extended length, rounded to
// double, by a few units in the last place, and so do the quotients, which
// are then on the same side of every halfway point. False leaves V as it is.
inline bool NormalizeInDouble(TVector& V) {
  const double x = V.X, y = V.Y, z = V.Z;
  const double s = x * x + y * y + z * z;
  if (!(s > 0) || !std::isfinite(s)) return false;
  const double length = std::sqrt(s);
  const double qx = x / length, qy = y / length, qz = z / length;
  if (!RoundsSafelyToSingle(qx) || !RoundsSafelyToSingle(qy) || !RoundsSafelyToSingle(qz)) return false;
  V = TVector{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz)};
  return true;
}
}  // namespace vector_detail

inline void AddVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  C = TVector{a.X + b.X, a.Y + b.Y, a.Z + b.Z};
}

inline void SubVector(const TVector& A, const TVector& B, TVector& C) {
  const TVector a = A, b = B;
  C = TVector{a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

inline void CrossProduct(const TVector& A, const TVector& B, TVector& C) {
  using vector_detail::CrossTerm;
  const TVector a = A, b = B;
  C = TVector{CrossTerm(a.Y, b.Z, a.Z, b.Y), CrossTerm(a.Z, b.X, a.X, b.Z), CrossTerm(a.X, b.Y, a.Y, b.X)};
}

inline double VectorLength(const TVector& A) {
  using vector_detail::Ext;
  return static_cast<double>(std::sqrt(Ext{A.X} * A.X + Ext{A.Y} * A.Y + Ext{A.Z} * A.Z));
}

// Inline in every loop that normalizes; the extended path is out of line.
[[gnu::always_inline]] inline void NormalizeVector(TVector& V) {
  if (!vector_detail::NormalizeInDouble(V)) [[unlikely]]
    vector_detail::NormalizeInExtended(V);
}

}  // namespace plicorama
