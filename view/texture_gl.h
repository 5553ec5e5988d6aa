// Texture pictures made GL textures: each picture's image is compiled into
// its display list (34 the surface, 35 the sky), so that calling the list
// makes that picture the current texture.
#pragma once

#include <cstdint>

#include "view/texture_buffer.h"
#include "view/texture_source.h"

namespace plicorama {

// The one kind of picture a texture is made of; the message for any other.
inline constexpr const char* kNot24BitMessage = "24 bit bitmap expected";

// GL's largest texture side in the current context; 0 without one.
int32_t MaxTextureSize();

// A 24-bit picture is laid into TextureBuffer and list List compiled with
// it as the texture image; Src takes the picture's size, its texture's size
// (TextureSizeFor with GL's largest side) and extents, and is marked
// loaded. Any other picture is refused: Src and the list stay as they were
// (the texture coordinates follow Src's sizes) and the result is false. In
// both cases the list is called, making its image the current texture.
// Throws BoundsError, before anything changes, for a 24-bit picture that
// does not fit its texture (scale it first).
bool LoadTexture(const TTexturePicture& Picture, unsigned List, TIMAGESOURCE& Src);

}  // namespace plicorama
