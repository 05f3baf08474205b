#pragma once
#include <vector>

#include "shared/UISceneModuleType.h"
#include "ui/modules/UIBase.h"

namespace orvik {
class UIButton;
}

// The base of every module controller, on the module's root node. A concrete module's Show
// calls this Show first and then fills its content; its Hide calls this Hide and then
// HideModule(its own type) on the scene's manager.
class UIBoxBase : public UIBase {
 public:
  // The module that was current when this one was last shown.
  UISceneModuleType preBoxType = UISceneModuleType::MainInterface;
  // The module's pressable buttons, registered for keyboard focus on the module's layer.
  std::vector<orvik::UIButton*> BoxAllButtonList;
  // Set by Hide until the module's HideModule call comes: the manager then knows the module
  // is already closing and does not call its Hide once more.
  bool hideUnderway = false;

  // Collects the buttons among the module's descendants, inactive ones included, keeps those
  // with an enabled collider and registers them under the mask of the module's render layer.
  void Init() override;
  // Activates the module and plays its open animation, if it has one.
  void Show() override;
  // Plays the close animation, which deactivates the module at its end; a module without one
  // is not deactivated here.
  void Hide() override;
  void Back() override {}
};
