/*
 * Runs the validators from Render on data offered to a renderer and logs each refusal. The four
 * public functions all go through Check, differing in the id they pass and the validator they
 * choose.
 */
#include "platform/RenderChecks.h"

#include "platform/Log.h"

namespace orvik {
namespace {

template <typename Data>
bool Check(const char* kind, std::uint32_t id, bool exists, const Data& data,
           bool (*validate)(const Data&, std::string&)) {
  // A missing target is reported first, and its data is not examined.
  if (!exists) {
    Log::Error(kind, " ", id, " cannot be updated: it does not exist");
    return false;
  }
  std::string error;
  if (validate(data, error)) return true;
  // New uploads pass id 0, which no live mesh or texture has, so it selects the wording without a
  // number.
  if (id == 0)
    Log::Error(kind, " refused: ", error);
  else
    Log::Error(kind, " ", id, " update refused: ", error);
  return false;
}

// ValidateTexture accepts a size-only texture with no bytes, so renderers that need pixels must
// turn it away here first.
bool ValidatePainted(const TextureData& texture, std::string& error) {
  if (texture.pixels == Pixels::SizeOnly) {
    error = Log::Join("a texture of its size alone (", texture.width, " x ", texture.height, ") has no pixels to draw");
    return false;
  }
  return ValidateTexture(texture, error);
}

}  // namespace

bool CheckNewMesh(const MeshData& mesh) { return Check("mesh", kNoMesh, true, mesh, &ValidateMesh); }

bool CheckMeshUpdate(MeshId id, bool exists, const MeshData& mesh) {
  return Check("mesh", id, exists, mesh, &ValidateMesh);
}

bool CheckNewTexture(const TextureData& texture, Pixels needed) {
  return Check("texture", kNoTexture, true, texture, needed == Pixels::Painted ? &ValidatePainted : &ValidateTexture);
}

bool CheckTextureUpdate(TextureId id, bool exists, const TextureData& texture, Pixels needed) {
  return Check("texture", id, exists, texture, needed == Pixels::Painted ? &ValidatePainted : &ValidateTexture);
}

}  // namespace orvik
