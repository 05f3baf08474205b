#pragma once
#include <cstddef>
#include <vector>

#include "platform/Component.h"
#include "platform/Render.h"

namespace orvik {

// What the scene draws registers itself while it is live, so a frame visits only those
// components instead of searching every node.
template <typename T>
class LiveList {
 public:
  static const std::vector<T*>& Live() { return live; }
  // Room for this many to be live at once.
  static void Reserve(std::size_t count) { live.reserve(count); }

 protected:
  void Join(T* self) {
    index = live.size();
    live.push_back(self);
  }
  void Leave() {
    live[index] = live.back();
    live[index]->index = index;
    live.pop_back();
  }

 private:
  static inline std::vector<T*> live;
  std::size_t index = 0;
};

// Draws one uploaded mesh at its node's world placement while the node is active.
class MeshRenderer : public Component, public LiveList<MeshRenderer> {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshId meshId, Material look) : mesh(meshId), material(look) {}
  void OnEnable() override { Join(this); }
  void OnDisable() override { Leave(); }
  void OnDestroy() override;

  MeshId mesh = kNoMesh;
  Material material;
  // A mesh made for this node alone (a race's road and scenery) is freed with it; shared
  // meshes stay for whoever else shows them.
  bool ownsMesh = false;
};

// The sky, the sun and the fog of a scene; the first live one sets them for the frame.
class SkyLight : public Component, public LiveList<SkyLight> {
 public:
  void OnEnable() override { Join(this); }
  void OnDisable() override { Leave(); }

  Color clearColor{0.55f, 0.75f, 0.95f, 1.0f};
  Sun sun;
  Fog fog;
};

// The scene's eye. The first live one draws the frame.
class CameraComponent : public Component, public LiveList<CameraComponent> {
 public:
  void OnEnable() override { Join(this); }
  void OnDisable() override { Leave(); }

  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  // Radial blur asked for by speed effects; drawn only where the renderer supports it.
  RadialBlur radialBlur;

  Camera ToCamera() const;
  // The camera as it stood at the end of the last frame, for code that keeps a pointer to it.
  const Camera& View() const { return view; }
  void LateUpdate() override { view = ToCamera(); }

 private:
  Camera view;
};

}  // namespace orvik
