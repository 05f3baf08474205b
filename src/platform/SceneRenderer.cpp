/*
 * Builds a frame's draw list from live components and keeps the current renderer that mesh
 * creation and destruction go through. The renderer pointer is not owned here, and with none set
 * SharedMesh returns kNoMesh.
 */
#include "platform/SceneRenderer.h"

#include <map>
#include <string>
#include <utility>

#include "platform/InterpolatedNode.h"
#include "platform/MeshRenderer.h"
#include "platform/World.h"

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
}  // namespace

Renderer* CurrentRenderer() { return current; }
void SetCurrentRenderer(Renderer* renderer) { current = renderer; }

MeshId SharedMesh(std::string_view name, const std::function<void(MeshBuilder&)>& build) {
  // The renderer is part of the key, so the same name on another renderer is built again there.
  static std::map<std::pair<Renderer*, std::string>, MeshId, std::less<>> meshes;
  if (!current) return kNoMesh;
  // The reference stays valid if build asks for other meshes, as map insertions move no entries.
  // An entry left at kNoMesh is built again on the next call.
  MeshId& mesh = meshes[{current, std::string(name)}];
  if (mesh == kNoMesh) {
    MeshBuilder builder;
    build(builder);
    mesh = current->CreateMesh(builder.mesh);
  }
  return mesh;
}

void MeshRenderer::OnDestroy() {
  if (ownsMesh && mesh != kNoMesh && current) current->DestroyMesh(mesh);
}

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
  // These two locals last until the function returns, so they span the reads of both the mesh
  // matrices and the camera's placement.
  const InterpolatedDrawing drawn(world);
  const World::StillPlacements still(world);
  for (const MeshRenderer* mesh : MeshRenderer::Live())
    if (mesh->mesh != kNoMesh && &mesh->GetWorld() == &world)
      list.Add(DrawItem{mesh->mesh, mesh->GetNode().WorldMatrix(), mesh->material});
  // Without a camera in this world, the list keeps the camera and blur it came with; the sky below
  // works alike.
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
