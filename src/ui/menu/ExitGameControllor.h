#pragma once
#include <functional>

#include "ui/menu/MenuDialog.h"

namespace orvik {
class Node;
class World;
}  // namespace orvik

// "Leave the game?": leaving saves the profile first.
class ExitGameControllor : public MenuDialog {
 public:
  ExitGameControllor() : MenuDialog(UISceneModuleType::ExitGame) {}

  void SureOnClick();
  void CancelOnClick();

  // `quit` ends the application.
  static orvik::Node& Build(orvik::World& world, std::function<void()> quit);

 private:
  std::function<void()> quitApplication;
};
