/*
 * Holds the state shared by view, ride and export, and marks the scene for rebuilding.
 */
#include "view/view_state.h"

#include "view/texture_source.h"

namespace plicorama {

bool RebuildList = false;
bool SuppressRebuild = false;
TRaceState Race;
TVector RacePrevPos;
int32_t FrameCounter = 0;
uint32_t RaceTickBase = 0;
uint32_t RaceTickNow = 0;
int32_t ImageScale = 0;
int32_t TileColumn = 1;
int32_t TileRow = 1;
int32_t SampleCount = 1;
double JitterX = 0;
double JitterY = 0;
TIMAGESOURCE SurfaceTexture;
TIMAGESOURCE SkyTexture;

}  // namespace plicorama

namespace plicorama {

void InvalidateScene(TRedrawTarget& Panel) {
  // Set before Redraw, which draws at once; under SuppressRebuild the flag stays set for a later
  // frame.
  RebuildList = true;
  Race.Velocity = 0;
  if (!SuppressRebuild) Panel.Redraw();
}

}  // namespace plicorama
