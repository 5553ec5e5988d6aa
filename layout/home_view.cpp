/*
 * Provides the single program-wide instances of the view and home records.
 */
#include "layout/home_view.h"

namespace plicorama {

TView View;
THomeView SurfaceCenter;

}  // namespace plicorama
