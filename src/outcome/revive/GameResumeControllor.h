#pragma once
#include "platform/Routine.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

// The 3-2-1 count after the pause screen closes; the race runs again when it ends. The back
// key is off while it counts.
class GameResumeControllor : public UIBoxBase {
 public:
  static constexpr int kCountFrom = 3;
  static constexpr float kStepTime = 1.5f;
  static constexpr float kPulseTime = 0.8f;

  orvik::UIText* textCountDown = nullptr;
  int iCount = 0;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Show() override;
  void Hide() override;
  void Back() override {}

  void CountDown();
  orvik::Routine CountDownIE();
  void CountDownIECall();
};
