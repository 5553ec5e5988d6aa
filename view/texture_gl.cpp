/*
 * Turns a picture into a display list that uploads it as a texture, going through the shared texel
 * buffer.
 */
#include "view/texture_gl.h"

#include <GL/gl.h>

namespace plicorama {

int32_t MaxTextureSize() {
  // Stays 0 when GL writes nothing, which TextureSizeFor takes as no limit.
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side;
}

bool LoadTexture(const TTexturePicture& Picture, unsigned List, TIMAGESOURCE& Src) {
  if (Picture.Is24Bit) {
    const TTextureSize size = TextureSizeFor(Picture.Width, Picture.Height, MaxTextureSize());
    FillTextureBuffer(Picture, size, TextureBuffer());
    Src.PicWidth = Picture.Width;
    Src.PicHeight = Picture.Height;
    Src.TexWidth = size.Width;
    Src.TexHeight = size.Height;
    // A 768 x 512 picture in a 1024 x 512 texture gives 0.75 and 1.
    Src.UExtent = static_cast<double>(Picture.Width) / size.Width;
    Src.VExtent = static_cast<double>(Picture.Height) / size.Height;
    glNewList(List, GL_COMPILE);
    // Compiling copies the texels into the list, so the shared buffer may be refilled afterwards.
    glTexImage2D(GL_TEXTURE_2D, 0, 4, size.Width, size.Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 TextureBuffer().begin());
    glEndList();
    Src.Loaded = true;
  }
  glCallList(List);
  return Picture.Is24Bit;
}

}  // namespace plicorama
