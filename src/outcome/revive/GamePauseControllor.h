#pragma once
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
}

// The pause screen: continue (through the resume countdown), restart or quit to the menu.
class GamePauseControllor : public UIBoxBase {
 public:
  static void RegisterTemplate(orvik::Pool& uiModules);

  // Opens and pauses the race.
  void Show() override;
  // Closes and starts the resume countdown; the race stays paused until it ends.
  void Hide() override;
  // Closes without the countdown: a replay goes on at the step its race went on.
  void Close();
  void Back() override { ContinueBtnOnClick(); }

  void ContinueBtnOnClick();
  // One stamina point for a fresh start; without one nothing happens.
  void RestartBtnOnClick();
  // Abandons the race: no result is recorded.
  void BackMainUIBtnOnClick();
};
