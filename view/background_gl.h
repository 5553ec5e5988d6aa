// The parts of a frame besides the surface and the tubes: the vertical colour
// gradient behind everything (drawn every frame), the textured sky sphere
// round the mesh and the specular material (both compiled into the scene).
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "layout/mesh_records.h"
#include "view/color_conversion.h"

namespace plicorama {

// The sky picture's display list.
inline constexpr unsigned kSkyTextureList = 35;

// A full-frame quad from the bottom colour (lower edge) to the top colour,
// the part of it that GradientRows gives for a frame of Height pixels;
// nothing when the two colours are equal. Leaves lighting off and the
// depth test on.
void DrawBackgroundGradient(const TChannels& Top, const TChannels& Bottom, int32_t Height);

// The sky sphere of radius 3 x the mesh's largest extent round its box
// centre, textured with list 35 and tinted with Tint; nothing without a sky
// picture (SkyTexture.Loaded) or without mesh vertices. Leaves lighting off.
void DrawSky(const TChannels& Tint, const TMesh& Mesh);

// 24 longitude strips of 13 latitudes of radius Radius round the origin,
// poles on the z axis, the picture's first row at the north pole.
void DrawSkySphere(double Radius);

// Specular colour Specular and shininess Shininess (as it is: OpenGL takes
// 0..128) of both faces.
void SetSpecularMaterial(TColorValue Specular, int32_t Shininess);

// Selects the matrix Mode, then pushes or pops its matrix.
void PushMatrixIn(GLenum Mode);
void PopMatrixIn(GLenum Mode);

}  // namespace plicorama
