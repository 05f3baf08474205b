#pragma once
#include "platform/NodeHandle.h"
#include "ui/modules/UIModuleManager.h"

// The module manager of the race scene; it also owns the short message box.
class GameUIManager : public SceneModuleManager<GameUIManager> {
 public:
  orvik::NodeHandle tranDialog;

 protected:
  bool IsRaceScene() const override { return true; }
  UISceneModuleType FirstModule() const override { return UISceneModuleType::GamePlayerUI; }
  // The race may start once its display and countdown exist; the message box comes next.
  UISceneModuleType ReadyModule() const override { return UISceneModuleType::GameSkill; }
  void AfterModuleStep(UISceneModuleType type) override;
  void PlaceCreatedBox(orvik::Node& box) override;
};
