// The frame pipeline of the view: the fixed GL state set once, and every
// frame's background, camera and scene. The scene (the sky, the specular
// material, surface faces, mesh lines and link tubes, with a pass that lets
// the tubes show through the surface) is compiled into display list 1 only
// when RebuildList is set and replayed otherwise, so camera moves, ride
// frames and export samples cost one list call.
#pragma once

#include <cstdint>
#include <functional>

#include "layout/params.h"
#include "layout/surface.h"
#include "view/view_controls.h"

namespace plicorama {

// Display lists: the scene, and the surface picture (compiled when the
// picture is loaded).
inline constexpr unsigned kSceneList = 1;
// The scene while the duplicate copy keeps list 1 as it was ("Save").
inline constexpr unsigned kLiveSceneList = 5;
inline constexpr unsigned kRailTextureList = 34;

// The panel's GL-init handler: viewport and a first projection, lighting,
// depth test, texture parameters, two-sided lighting, colour tracking of
// materials; the built-in rail and sky pictures into texture lists 34 and
// 35; sets RebuildList.
void InitSceneGL(int32_t Width, int32_t Height);

// The duplicate-copy settings of the frame being drawn.
extern TDuplicate Duplicate;

// The panel's redraw handler: one frame of Width x Height pixels of Surface
// as seen by View (or by the rider, during a ride), on the clear colour with
// the background gradient (not during a ride). When RebuildList is set, ReadParams (when given) refills
// Settings and the scene list is compiled from them; RebuildList is cleared
// in every case. An error while the list is compiled closes the list and the
// state of its transparency pass (blending, depth writes, ColorAlpha), the
// frame is finished, and the error is thrown after it.
void RedrawScene(int32_t Width, int32_t Height, TSeiffert& Surface, TParams& Settings, const TViewControls& Controls,
                 const std::function<void(TParams&)>& ReadParams);

// Faces when "surfaces" is checked, then mesh lines when "mesh" is checked.
// Settings may be changed: a non-orientable surface with "Use orientation"
// gets one colour on both sides.
void DrawMesh(const TSeiffert& Surface, TParams& Settings, const TViewControls& Controls);

// The quads of every shown colour, last to first, in one GL_QUADS block
// broken only where the colour index changes.
void DrawMeshFaces(const TSeiffert& Surface, TParams& Settings, const TViewControls& Controls);

// The outline of every shown quad, lit, in Colors[10] for colour 0 and
// Colors[11] for the others.
void DrawMeshLines(const TMesh& Mesh, const TParams& Settings, const TViewControls& Controls);

// For a knot vertex V: the unit sum of the normals of the two faces of its
// first edge (in fan order) whose faces both have colour C; N unchanged when
// there is none.
void GetKnotVertexNormal(const TMesh& Mesh, int32_t C, int32_t V, TVector& N);

}  // namespace plicorama
