#include "platform/SceneRenderer.h"

#include "platform/MeshRenderer.h"

namespace orvik {
namespace {
Renderer* current = nullptr;

struct Found {
  const CameraComponent* camera = nullptr;
  const SkyLight* sky = nullptr;
};

void AddSubtree(const Node& node, DrawList& list, Found& found) {
  if (!node.ActiveSelf()) return;
  bool hasMesh = false;
  for (const auto& component : node.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component.get())) {
      if (mesh->mesh != kNoMesh) hasMesh = true;
    } else if (const auto* camera = dynamic_cast<const CameraComponent*>(component.get())) {
      if (!found.camera) found.camera = camera;
    } else if (const auto* sky = dynamic_cast<const SkyLight*>(component.get())) {
      if (!found.sky) found.sky = sky;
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
    if (const Node* child = node.Child(i)) AddSubtree(*child, list, found);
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
  Found found;
  world.ForEachRoot([&](const Node& root) { AddSubtree(root, list, found); });
  if (found.camera) {
    list.camera = found.camera->ToCamera();
    list.radialBlur = found.camera->radialBlur;
  }
  if (found.sky) {
    list.clearColor = found.sky->clearColor;
    list.sun = found.sky->sun;
    list.fog = found.sky->fog;
  }
}

}  // namespace orvik
