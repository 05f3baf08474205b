#pragma once
#include "platform/Component.h"
#include "platform/Singleton.h"
#include "ui/modules/UISceneModuleTable.h"

namespace orvik {
class UIInputCamera;
}

// Switches which render layer receives the pointer: the interface camera's touch mask follows
// the current module's input layer, and the keyboard focus follows it too.
class EventLayerController : public orvik::Component,
                             public orvik::SceneInstance<EventLayerController> {
 public:
  orvik::UIInputCamera* UICamera = nullptr;

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  // Takes the interface camera from its own node when none is set.
  void Init();
  // The type's input layer from the module table; types that leave it unchanged do nothing.
  void SetEventLayer(UISceneModuleType boxType);
  void SetEventLayer(EventLayer layer);
};
