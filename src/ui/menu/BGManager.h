#pragma once
#include <string_view>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"

namespace orvik {
class Node;
class Pool;
class World;
}  // namespace orvik

// What stands behind the menu's pages: a sunny stage with the showcase's stand and the camera
// that films it, so the characters' karts on show stand in the open.
class BGManager : public orvik::Component, public orvik::SceneInstance<BGManager> {
 public:
  static constexpr glm::vec3 kCameraPosition{0.0f, 4.0f, -12.5f};
  static constexpr glm::vec3 kCameraTarget{0.0f, 0.9f, 0.0f};

  orvik::Pool* spUIModules = nullptr;
  orvik::NodeHandle tranMainBg;

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }
  void Start() override { InitBG(); }

  void InitBG();
  orvik::Node* CreateBg(std::string_view templateName);
  void Show();
  void Hide();

  // The stage as the template "MainBg" builds it.
  static orvik::Node& Build(orvik::World& world);
};
