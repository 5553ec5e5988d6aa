// The context of one mesh build and the small services its steps share.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "layout/params.h"
#include "layout/surface.h"
#include "platform/checked_int.h"

namespace plicorama {

// The arc angles of EllipseArcAngle that a build has asked for: every
// attachment of the same band and row asks for the same arcs again, and each
// takes up to 400 extended-precision sines and cosines.
class TArcAngleCache {
 public:
  // EllipseArcAngle(L, Theta0, A, Bv), computed once for each set of
  // arguments among the last few asked for.
  double Angle(double L, double Theta0, double A, double Bv);

 private:
  struct TEntry {
    std::array<uint64_t, 4> Key{};
    double Angle = 0;
  };
  std::array<TEntry, 8> entries_{};
  int32_t count_ = 0;  // entries in use
  int32_t next_ = 0;   // the entry replaced next once all are in use
};

// The cosines and sines of 2 pi j / N for j = 0 .. N-1, in extended
// precision, for the last N asked for: the cross-sections of a build's tubes
// share them.
class TUnitCircle {
 public:
  struct TPoint {
    long double Cos = 0;
    long double Sin = 0;
  };
  // Throws RangeError for N < 0.
  const std::vector<TPoint>& Points(int32_t N);

 private:
  int32_t n_ = -1;
  std::vector<TPoint> points_;
};

// The surface being meshed and the build's private copy of the settings,
// taken when the build starts, so every step sees one consistent set.
struct TMeshBuild {
  TMeshBuild(TSeiffert& Surface, const TParams& BuildSettings) : S(Surface), Settings(BuildSettings) {}

  TSeiffert& S;
  TParams Settings;
  // Trigonometry that the build's steps would otherwise compute again.
  TArcAngleCache ArcAngles;
  TUnitCircle UnitCircle;

  TMesh& Mesh() { return S.Mesh; }
  const TMesh& Mesh() const { return S.Mesh; }
};

// Takes the next free vertex of the mesh, clears it and sets its position and
// Movable flag. Returns its index. Throws BoundsError past the capacity.
// Inline: the builders call it for every vertex.
inline int32_t NewVertex(TMeshBuild& B, const TVector& Pos, bool Movable) {
  TMesh& mesh = B.Mesh();
  const int32_t index = mesh.NVerts;
  TVertex& v = mesh.Verts.Renew(index);  // throws past the capacity
  v.Pos = Pos;
  v.Movable = Movable;
  mesh.NVerts = CheckedAdd(index, 1);
  return index;
}

// The band's cross-section, enlarged so that presmoothing (which shrinks thin
// tubes) leaves it at the set width W and height H. Uses the band's Around,
// Along and Twist, so it is valid after the grid sizing.
void CompensatedBandSize(const TMeshBuild& B, const TTube& Band, double& W, double& H);

}  // namespace plicorama
