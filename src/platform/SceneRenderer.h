#pragma once
#include <functional>
#include <string_view>

#include "platform/MeshBuilder.h"
#include "platform/Render.h"
#include "platform/World.h"

namespace orvik {

// The renderer the running game draws with (the window's, or the counting one headless).
// Content builders upload their meshes through it.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);

// A mesh made once per name on the current renderer and shared by everything that shows it
// (a character's kart, an effect); kNoMesh when there is no renderer.
MeshId SharedMesh(std::string_view name, const std::function<void(MeshBuilder&)>& build);

// Fills the 3D part of a frame from the world: the first live camera and sky, and every live
// MeshRenderer (an inactive parent has disabled its whole subtree). The interface toolkit adds
// its quads to the same list afterwards.
void BuildSceneDrawList(World& world, DrawList& list);

}  // namespace orvik
