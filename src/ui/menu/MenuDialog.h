#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Render.h"
#include "shared/UISceneModuleType.h"
#include "ui/modules/UIBoxBase.h"
#include "ui/modules/UIModuleManager.h"

namespace orvik {
class Node;
class UIButton;
class World;
}  // namespace orvik

// The menu's colours, shared by its pages so they read as one game.
namespace MenuColors {
inline const orvik::Color kGreen{0.2f, 0.75f, 0.4f, 1.0f};
inline const orvik::Color kBlue{0.22f, 0.55f, 0.95f, 1.0f};
inline const orvik::Color kOrange{1.0f, 0.62f, 0.15f, 1.0f};
inline const orvik::Color kRed{0.9f, 0.3f, 0.3f, 1.0f};
inline const orvik::Color kPanel{0.97f, 0.98f, 1.0f, 1.0f};
inline const orvik::Color kInk{0.16f, 0.2f, 0.3f, 1.0f};
inline const orvik::Color kMutedInk{0.4f, 0.45f, 0.55f, 1.0f};
}  // namespace MenuColors

// A dialog of the menu: it closes through the module manager under its own type, and the back
// key closes it as its close button does.
class MenuDialog : public UIBoxBase {
 public:
  explicit MenuDialog(UISceneModuleType type) : moduleType(type) {}

  void Hide() override;
  void Back() override;
  UISceneModuleType ModuleType() const { return moduleType; }

  // The dialog's frame: a panel with its title and a close button (named "CloseButton") in
  // the top right corner, which hides the dialog.
  static orvik::UIButton& Frame(orvik::Node& root, MenuDialog& dialog, glm::vec2 size, std::string_view title);

 protected:
  // The sound of closing; the menu's dialogs differ in it.
  virtual void PlayCloseSound();

 private:
  UISceneModuleType moduleType;
};

// The menu scene's controller of a module, or null while the menu has no such box.
template <typename T>
T* MenuModule(UISceneModuleType type) {
  UIModuleManager* manager = UIModuleManager::OfScene(false);
  return manager ? dynamic_cast<T*>(manager->GetBox(type)) : nullptr;
}
