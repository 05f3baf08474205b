#pragma once
#include "ui/modules/UIBoxBase.h"

// A dialog of the shop kind (stamina offers, characters, summon): it keeps the counter bar in
// sight above it while open and hands the focus back through the scene's manager on closing.
class ShopDialog : public UIBoxBase {
 public:
  void Show() override;
  void Hide() override;

 protected:
  explicit ShopDialog(UISceneModuleType own) : own(own) {}

 private:
  UISceneModuleType own;
};
