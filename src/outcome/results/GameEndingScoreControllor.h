#pragma once
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

// The results at the end of a race: the outcome, the final place and the coins of the race,
// with a restart and a way back to the menus. It credits nothing yet: the race's rewards are
// paid by the full results screen.
class GameEndingScoreControllor : public UIBoxBase,
                                  public orvik::SceneInstance<GameEndingScoreControllor> {
 public:
  orvik::UIText* titleText = nullptr;
  orvik::UIText* textLevelScoreCount = nullptr;
  orvik::UIText* textLevelCoinCount = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  void Hide() override;
  // The device back key does what the close button does.
  void Back() override { CloseOnClick(); }

  // Back to the main menu.
  void CloseOnClick();
  // A level race costs one stamina point to retry; without one nothing happens. The endless
  // race restarts for free.
  void RestartOnClick();
};
