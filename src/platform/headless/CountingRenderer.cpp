/*
 * Tracks which mesh and texture ids are live and tallies what each draw list would put on screen.
 * Uploads go through the shared checks, and only their verdict matters: no mesh or pixel data is
 * kept.
 */
#include "platform/headless/CountingRenderer.h"

#include "platform/Log.h"
#include "platform/RenderChecks.h"

namespace orvik {

MeshId CountingRenderer::CreateMesh(const MeshData& mesh) {
  if (!CheckNewMesh(mesh)) return kNoMesh;
  meshes.insert(nextMesh);
  // Ids only rise from 1, so a destroyed id is not handed out again.
  return nextMesh++;
}

bool CountingRenderer::UpdateMesh(MeshId id, const MeshData& mesh) {
  return CheckMeshUpdate(id, meshes.contains(id), mesh);
}

void CountingRenderer::DestroyMesh(MeshId id) { meshes.erase(id); }

TextureId CountingRenderer::CreateTexture(const TextureData& texture) {
  if (!CheckNewTexture(texture, Pixels::SizeOnly)) return kNoTexture;
  textures.insert(nextTexture);
  return nextTexture++;
}

bool CountingRenderer::UpdateTexture(TextureId id, const TextureData& texture) {
  return CheckTextureUpdate(id, textures.contains(id), texture, Pixels::SizeOnly);
}

void CountingRenderer::DestroyTexture(TextureId id) { textures.erase(id); }

void CountingRenderer::Draw(const DrawList& list) {
  // Counters describe the latest list alone, while framesDrawn keeps adding up.
  counters = {};
  for (const DrawItem& item : list.items) {
    // An item whose mesh was refused or destroyed counts as skipped.
    if (meshes.contains(item.mesh))
      ++counters.itemsDrawn;
    else
      ++counters.itemsSkipped;
  }
  counters.quadsDrawn = static_cast<int>(list.quads.size());
  ++framesDrawn;
}

bool CountingRenderer::Screenshot(const std::filesystem::path& path) {
  Log::Warning("no screenshot ", path.string(), ": the headless renderer draws no pixels");
  return false;
}

}  // namespace orvik
