#include "platform/RenderChecks.h"

#include "platform/Log.h"

namespace orvik {
namespace {

template <typename Data>
bool Check(const char* kind, std::uint32_t id, bool exists, const Data& data,
           bool (*validate)(const Data&, std::string&)) {
  if (!exists) {
    Log::Error(kind, " ", id, " cannot be updated: it does not exist");
    return false;
  }
  std::string error;
  if (validate(data, error)) return true;
  if (id == 0)
    Log::Error(kind, " refused: ", error);
  else
    Log::Error(kind, " ", id, " update refused: ", error);
  return false;
}

}  // namespace

bool CheckNewMesh(const MeshData& mesh) { return Check("mesh", kNoMesh, true, mesh, &ValidateMesh); }

bool CheckMeshUpdate(MeshId id, bool exists, const MeshData& mesh) {
  return Check("mesh", id, exists, mesh, &ValidateMesh);
}

bool CheckNewTexture(const TextureData& texture) {
  return Check("texture", kNoTexture, true, texture, &ValidateTexture);
}

bool CheckTextureUpdate(TextureId id, bool exists, const TextureData& texture) {
  return Check("texture", id, exists, texture, &ValidateTexture);
}

}  // namespace orvik
