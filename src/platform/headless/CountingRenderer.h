#pragma once
#include <unordered_set>

#include "platform/Render.h"

namespace orvik {

// The renderer of headless runs: it keeps the same books as the window's renderer (which
// ids are live, which uploads are refused) and counts what each frame would draw, so tests
// and bots exercise the drawing code paths without a GPU.
class CountingRenderer final : public Renderer {
 public:
  explicit CountingRenderer(glm::ivec2 screenSize = {1280, 768}) : screenSize(screenSize) {}

  std::string Name() const override { return "counting"; }

  Pixels TexturePixels() const override { return Pixels::SizeOnly; }
  MeshId CreateMesh(const MeshData& mesh) override;
  bool UpdateMesh(MeshId id, const MeshData& mesh) override;
  void DestroyMesh(MeshId id) override;
  TextureId CreateTexture(const TextureData& texture) override;
  bool UpdateTexture(TextureId id, const TextureData& texture) override;
  void DestroyTexture(TextureId id) override;

  void Draw(const DrawList& list) override;
  RenderCounters LastCounters() const override { return counters; }

  glm::ivec2 ScreenSize() const override { return screenSize; }
  void SetScreenSize(glm::ivec2 size) { screenSize = size; }
  bool SupportsRadialBlur() const override { return false; }
  bool Screenshot(const std::filesystem::path& path) override;
  void KeepFramesForScreenshots(bool) override {}

  int FramesDrawn() const { return framesDrawn; }
  std::size_t LiveMeshes() const { return meshes.size(); }
  std::size_t LiveTextures() const { return textures.size(); }

 private:
  glm::ivec2 screenSize;
  std::unordered_set<MeshId> meshes;
  std::unordered_set<TextureId> textures;
  MeshId nextMesh = 1;
  TextureId nextTexture = 1;
  RenderCounters counters;
  int framesDrawn = 0;
};

}  // namespace orvik
