#pragma once
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "ui/modules/UIModuleManager.h"

// The module manager of the race scene; it also owns the short message box.
class GameUIManager : public UIModuleManager, public orvik::SceneInstance<GameUIManager> {
 public:
  orvik::NodeHandle tranDialog;

  void Awake() override {
    UIModuleManager::Awake();
    RegisterInstance(this);
  }
  void OnDestroy() override {
    UnregisterInstance(this);
    UIModuleManager::OnDestroy();
  }

 protected:
  bool IsRaceScene() const override { return true; }
  UISceneModuleType FirstModule() const override { return UISceneModuleType::GamePlayerUI; }
  // The race may start once its display and countdown exist; the message box comes next.
  void AfterModuleStep(UISceneModuleType type) override;
  void PlaceCreatedBox(orvik::Node& box) override;
};
