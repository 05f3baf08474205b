/*
 * Builds the menu's backdrop, a sky light, a round stand and a camera under one root, and switches
 * it on and off. InitBG must run before Show, Hide or CreateBg can have an effect: it takes the
 * pool, registers the templates and spawns the backdrop, whose handle Show and Hide then use.
 */
#include "ui/menu/BGManager.h"

#include "platform/LookRotation.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "ui/modules/StandardUITemplates.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

Node& BGManager::Build(World& world) {
  Node& root = world.CreateNode("MainBg");
  SkyLight& sky = root.AddComponent<SkyLight>();
  sky.clearColor = Color(0.45f, 0.7f, 0.98f, 1.0f);
  sky.sun.direction = glm::vec3(-0.4f, -1.0f, 0.6f);
  Node& stand = world.CreateNode("Stand", &root);
  const MeshId standMesh = SharedMesh("menu_stand", [](MeshBuilder& b) {
    b.AddCylinder({0, -0.2f, 0}, 60.0f, 0.1f, 24, Color(0.45f, 0.78f, 0.4f, 1.0f));
    b.AddCylinder({0, -0.15f, 0}, 3.4f, 0.25f, 32, Color(0.95f, 0.95f, 1.0f, 1.0f));
    b.AddCylinder({0, 0.08f, 0}, 3.0f, 0.06f, 32, Color(1.0f, 0.75f, 0.2f, 1.0f));
  });
  stand.AddComponent<MeshRenderer>(standMesh, Material{});
  Node& eye = world.CreateNode("MenuCamera", &root);
  eye.localPosition = kCameraPosition;
  // Derived from the two constants, so a changed camera position stays aimed at the target.
  eye.localRotation = LookRotation(kCameraTarget - kCameraPosition);
  CameraComponent& camera = eye.AddComponent<CameraComponent>();
  camera.fieldOfView = 40.0f;
  camera.farClip = 300.0f;
  return root;
}

void BGManager::InitBG() {
  spUIModules = &GetWorld().GetPools().Get(UIModuleManager::kPoolName);
  // The templates have to be in the pool before CreateBg asks for one by name.
  RegisterStandardUITemplates(*spUIModules);
  if (Node* background = CreateBg("MainBg")) {
    tranMainBg = background->Handle();
    background->SetActive(true);
  }
}

Node* BGManager::CreateBg(std::string_view templateName) {
  return spUIModules ? spUIModules->Spawn(templateName, &GetNode()) : nullptr;
}

void BGManager::Show() {
  // Looked up through the handle on each call; when no node is found, nothing happens.
  if (Node* background = GetWorld().Get(tranMainBg)) background->SetActive(true);
}

void BGManager::Hide() {
  if (Node* background = GetWorld().Get(tranMainBg)) background->SetActive(false);
}
