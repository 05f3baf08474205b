#pragma once
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UISprite;
}  // namespace orvik

// The start countdown: 3, 2, 1, go, one picture every kStepTime seconds, then the race runs.
// Shown by the camera when its opening move ends.
class GameSkillControl : public UIBoxBase, public orvik::SceneInstance<GameSkillControl> {
 public:
  static constexpr float kStepTime = 0.85f;
  static constexpr float kFadedAlpha = 0.5f;
  static constexpr float kGrownScale = 1.5f;

  orvik::UISprite* CountDownSprite = nullptr;
  // The number of pictures, "go" included.
  float Duration = 4.0f;
  // The picture's alpha; 1 at the start of each step.
  float ColorA = 1.0f;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Init() override;
  // Starts the countdown.
  void Show() override;
  void Hide() override;
  void Back() override {}

  void ChangeColorA();
  // The end of one picture's growth: it disappears until the next step.
  void CompleteEvent();

 private:
  orvik::Routine IEDelayHide();
};
