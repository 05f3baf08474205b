#include "platform/SceneRenderer.h"

#include "platform/MeshRenderer.h"

namespace orvik {
namespace {
Renderer* current = nullptr;

void AddSubtree(const Node& node, DrawList& list, const CameraComponent*& camera) {
  if (!node.ActiveSelf()) return;
  bool hasMesh = false;
  for (const auto& component : node.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
      if (mesh->mesh != kNoMesh) hasMesh = true;
    } else if (!camera) {
      camera = dynamic_cast<const CameraComponent*>(component.get());
    }
  }
  if (hasMesh) {
    const glm::mat4 model = node.WorldMatrix();
    for (const auto& component : node.Components())
      if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get());
          mesh && mesh->IsActiveAndEnabled() && mesh->mesh != kNoMesh)
        list.Add(DrawItem{mesh->mesh, model, mesh->material});
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    if (const Node* child = node.Child(i)) AddSubtree(*child, list, camera);
}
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
  const CameraComponent* camera = nullptr;
  world.ForEachRoot([&](const Node& root) { AddSubtree(root, list, camera); });
  if (camera) {
    list.camera = camera->ToCamera();
    list.radialBlur = camera->radialBlur;
  }
}

}  // namespace orvik
