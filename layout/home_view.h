// The camera record and the home record that every surface build writes.
#pragma once

#include "layout/vector_math.h"

namespace plicorama {

struct TView {
  TVector Center;          // point looked at and turned about
  double Scale = 3;        // width of the view at the distance of Center
  double Azimuth = 0;      // degrees
  double Elevation = 0;    // degrees
  double Distance = 0;     // eye to Center; recomputed every frame
  double FrustumLeft = 0, FrustumRight = 0, FrustumBottom = 0, FrustumTop = 0, FrustumNear = 0, FrustumFar = 0;
  bool Isometric = false;
};

struct THomeView {
  TVector Center;    // centre of the current surface
  double Scale = 3;  // the scale a reset gives the view
};

extern TView View;
extern THomeView SurfaceCenter;

}  // namespace plicorama
