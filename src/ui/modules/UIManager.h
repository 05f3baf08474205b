#pragma once
#include "ui/modules/UIModuleManager.h"

// The module manager of the menu scene.
class UIManager : public SceneModuleManager<UIManager> {
 protected:
  bool IsRaceScene() const override { return false; }
  UISceneModuleType FirstModule() const override { return UISceneModuleType::MainInterface; }
  // The loading screen lets go once the first screens the player sees exist.
  UISceneModuleType ReadyModule() const override { return UISceneModuleType::LevelInfo; }
  void AfterModuleStep(UISceneModuleType type) override;
  void PlaceCreatedBox(orvik::Node& /*box*/) override {}
};
