#pragma once
#include "platform/Singleton.h"
#include "ui/modules/UIModuleManager.h"

// The module manager of the menu scene.
class UIManager : public UIModuleManager, public orvik::SceneInstance<UIManager> {
 public:
  void Awake() override {
    UIModuleManager::Awake();
    RegisterInstance(this);
  }
  void OnDestroy() override {
    UnregisterInstance(this);
    UIModuleManager::OnDestroy();
  }

 protected:
  bool IsRaceScene() const override { return false; }
  UISceneModuleType FirstModule() const override { return UISceneModuleType::MainInterface; }
  // The loading screen lets go once the first screens the player sees exist.
  void AfterModuleStep(UISceneModuleType type) override;
  void PlaceCreatedBox(orvik::Node& /*box*/) override {}
};
