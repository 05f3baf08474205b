#pragma once
#include <cstdint>
#include <string>

#include "ui/menu/MenuDialog.h"

namespace orvik {
class Node;
class UIText;
class World;
}  // namespace orvik

enum class LockTipType : std::int32_t { LockTip = 0, UnlockTip = 1 };

// The endless mode's lock: why it is shut, or that it has just opened.
class LockTipControllor : public MenuDialog {
 public:
  orvik::UIText* tipText = nullptr;
  orvik::UIText* hintText = nullptr;
  const std::string tipStr1 = "Turn off on the seventh，\nabout you come to war！";
  const std::string tipStr2 = "Has been opened，\nimmediately challenge！";

  LockTipControllor() : MenuDialog(UISceneModuleType::LockTip) {}

  void InitData(LockTipType type);
  void CloseOnClick();

  static LockTipControllor* Instance();
  static orvik::Node& Build(orvik::World& world);

 protected:
  void PlayCloseSound() override;
};
