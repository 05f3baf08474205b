#include "platform/SceneRenderer.h"

#include <cstdint>
#include <vector>

#include "platform/MeshRenderer.h"

namespace orvik {
namespace {
Renderer* current = nullptr;

// The first live component of a kind in this world (tests may hold several worlds).
template <typename T>
const T* FirstIn(const World& world) {
  for (const T* component : T::Live())
    if (&component->GetWorld() == &world) return component;
  return nullptr;
}
// World matrices of the nodes a frame's meshes hang from, each worked out once per frame: a
// kart is a tree of parts, and every part asking for its own chain multiplied the same
// parents again and again. Nothing moves while the draw list is built.
class FrameMatrices {
 public:
  void NextFrame() { ++frame; }
  glm::mat4 Of(const Node& node) {
    const std::uint32_t index = node.Handle().index;
    if (index < entries.size() && entries[index].frame == frame) return entries[index].matrix;
    const Node* parent = node.Parent();
    const glm::mat4 matrix = parent ? Of(*parent) * node.LocalMatrix() : node.LocalMatrix();
    if (index >= entries.size()) entries.resize(index + 1);
    entries[index] = {matrix, frame};
    return matrix;
  }

 private:
  struct Entry {
    glm::mat4 matrix{1.0f};
    std::uint32_t frame = 0;  // frames count from 1: a new entry holds nothing
  };
  std::vector<Entry> entries;  // by node slot
  std::uint32_t frame = 0;
};
}  // namespace

Renderer* CurrentRenderer() { return current; }
void SetCurrentRenderer(Renderer* renderer) { current = renderer; }

Camera CameraComponent::ToCamera() const {
  Camera camera;
  camera.position = GetNode().WorldPosition();
  camera.rotation = GetNode().WorldRotation();
  camera.fieldOfView = fieldOfView;
  camera.nearClip = nearClip;
  camera.farClip = farClip;
  return camera;
}

void BuildSceneDrawList(World& world, DrawList& list) {
  static FrameMatrices matrices;
  matrices.NextFrame();
  for (const MeshRenderer* mesh : MeshRenderer::Live())
    if (mesh->mesh != kNoMesh && &mesh->GetWorld() == &world)
      list.Add(DrawItem{mesh->mesh, matrices.Of(mesh->GetNode()), mesh->material});
  if (const CameraComponent* camera = FirstIn<CameraComponent>(world)) {
    list.camera = camera->ToCamera();
    list.radialBlur = camera->radialBlur;
  }
  if (const SkyLight* sky = FirstIn<SkyLight>(world)) {
    list.clearColor = sky->clearColor;
    list.sun = sky->sun;
    list.fog = sky->fog;
  }
}

}  // namespace orvik
