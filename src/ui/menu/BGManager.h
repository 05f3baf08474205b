#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"

namespace orvik {
class Node;
class Pool;
class World;
}  // namespace orvik

// The picture behind the menu's pages.
class BGManager : public orvik::Component, public orvik::SceneInstance<BGManager> {
 public:
  orvik::Pool* spUIModules = nullptr;
  orvik::NodeHandle tranMainBg;

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }
  void Start() override { InitBG(); }

  void InitBG();
  orvik::Node* CreateBg(std::string_view templateName);
  void Show();
  void Hide();

  // The background as the template "MainBg" builds it.
  static orvik::Node& Build(orvik::World& world);
};
