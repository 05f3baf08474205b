#pragma once
#include "platform/Render.h"

namespace orvik {

// The checks every renderer makes before it takes data from the game, each refusal with the
// same log line whichever renderer runs.
bool CheckNewMesh(const MeshData& mesh);
bool CheckMeshUpdate(MeshId id, bool exists, const MeshData& mesh);
// A renderer that needs Painted textures refuses one of its size alone.
bool CheckNewTexture(const TextureData& texture, Pixels needed);
bool CheckTextureUpdate(TextureId id, bool exists, const TextureData& texture, Pixels needed);

}  // namespace orvik
