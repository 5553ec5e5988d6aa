// A picture held as an OpenGL texture: the surface texture (display list 34)
// and the sky texture (display list 35), each a list holding its texture
// image, so that calling the list makes the picture the current texture.
#pragma once

#include <cstdint>
#include <string>

namespace plicorama {

struct TIMAGESOURCE {
  std::string FileName;   // the file the picture came from; empty for a built-in picture
  int32_t PicWidth = 0;   // picture size in pixels; 0 until a picture has been loaded
  int32_t PicHeight = 0;
  int32_t TexWidth = 0;   // texture size: powers of two
  int32_t TexHeight = 0;
  bool Loaded = false;    // a texture image has been compiled into the display list
  double UExtent = 0;     // PicWidth / TexWidth: the part of the texture the picture fills
  double VExtent = 0;     // PicHeight / TexHeight
};

extern TIMAGESOURCE SurfaceTexture;
extern TIMAGESOURCE SkyTexture;

}  // namespace plicorama
