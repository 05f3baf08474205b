#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/GlesInterfaceLayer.h"
#include "platform/sdl/GlesMeshes.h"
#include "platform/sdl/GlesOffscreen.h"
#include "platform/sdl/GlesProgram.h"
#include "platform/sdl/GlesTextures.h"

namespace orvik {

// The renderer of the window: OpenGL ES 3.0 (or a desktop core context running the same
// shaders). Made by SdlBackend once its context is current; it must die before the context,
// and it lives on through a lost context (ReleaseGpu, RestoreGpu).
class GlesRenderer final : public Renderer {
 public:
  // `versionLine` opens every shader ("#version 300 es\n" or "#version 330 core\n"). nullptr
  // with a log line when the shaders do not build.
  static std::unique_ptr<GlesRenderer> Create(std::string versionLine, glm::ivec2 screenSize);

  std::string Name() const override { return "gles"; }

  MeshId CreateMesh(const MeshData& mesh) override { return meshes.Create(mesh); }
  bool UpdateMesh(MeshId id, const MeshData& mesh) override { return meshes.Update(id, mesh); }
  void DestroyMesh(MeshId id) override { meshes.Destroy(id); }
  Pixels TexturePixels() const override { return Pixels::Painted; }
  TextureId CreateTexture(const TextureData& texture) override { return textures.Create(texture); }
  bool UpdateTexture(TextureId id, const TextureData& texture) override {
    return textures.Update(id, texture);
  }
  void DestroyTexture(TextureId id) override { textures.Destroy(id); }

  void Draw(const DrawList& list) override;
  RenderCounters LastCounters() const override { return counters; }

  glm::ivec2 ScreenSize() const override { return screenSize; }
  bool SupportsRadialBlur() const override { return gpu && gpu->offscreen.Supported(); }
  bool Screenshot(const std::filesystem::path& path) override;
  void KeepFramesForScreenshots(bool keep) override { keepFrames = keep; }

  // The backend reports the drawable size each frame and when it has swapped buffers.
  void SetScreenSize(glm::ivec2 size) { screenSize = size; }
  void FrameShown() { frameInBackBuffer = false; }

  // A phone takes the GL context away with everything in it when the game goes to the
  // background. ReleaseGpu frees every GL object the renderer made (with the old context still
  // current, or with a new, empty one, where the names mean nothing and freeing them does
  // nothing); RestoreGpu makes them all again in the context current now, meshes and textures
  // from the copies kept of them, under the same ids. False, with a log line, when the
  // shaders do not build there.
  void ReleaseGpu();
  bool RestoreGpu();

 private:
  explicit GlesRenderer(std::string versionLine, glm::ivec2 screenSize);
  bool Init();
  void SetUpScene(const DrawList& list);
  void DrawOne(const DrawItem& item, const Fog& fog);

  struct SceneUniforms {
    GLint viewProjection = -1, model = -1, normalMatrix = -1, cameraPosition = -1;
    GLint tint = -1, lit = -1, toSun = -1, sunColor = -1, ambient = -1;
    GLint fogColor = -1, fogRange = -1, fogAmount = -1;
  };

  // What is made once per GL context besides the meshes and textures.
  struct GpuObjects {
    GlesProgram sceneProgram;
    SceneUniforms uniforms;
    GlesInterfaceLayer interfaceLayer;
    GlesOffscreen offscreen;
  };

  std::string versionLine;
  glm::ivec2 screenSize;
  GlesMeshes meshes;
  GlesTextures textures;
  std::unique_ptr<GpuObjects> gpu;
  RenderCounters counters;
  std::vector<std::pair<float, std::uint32_t>> blended;  // distance, item index
  bool hasFrame = false;
  bool frameInBackBuffer = false;
  bool drewOffscreen = false;
  bool keepFrames = false;
};

}  // namespace orvik
