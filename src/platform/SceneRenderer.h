#pragma once
#include "platform/Render.h"
#include "platform/World.h"

namespace orvik {

// The renderer the running game draws with (the window's, or the counting one headless).
// Content builders upload their meshes through it.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);

// Fills the 3D part of a frame from the world: the first live camera and sky, and every live
// MeshRenderer (an inactive parent has disabled its whole subtree). The interface toolkit adds
// its quads to the same list afterwards.
void BuildSceneDrawList(World& world, DrawList& list);

}  // namespace orvik
