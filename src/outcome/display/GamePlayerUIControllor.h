#pragma once
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

// A plain in-race display until the full one exists: lap, place, race time and speed along
// the top, the pause button, and the two steering buttons in the lower corners, which press
// LeftDown/LeftUp and RightDown/RightUp exactly as the keyboard does.
class GamePlayerUIControllor : public UIBoxBase, public orvik::SceneInstance<GamePlayerUIControllor> {
 public:
  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }
  void Update() override;
  // The back key pauses the race, as the pause button does.
  void Back() override { PauseBtnOnClick(); }
  void PauseBtnOnClick();

  orvik::UIText* lapText = nullptr;
  orvik::UIText* rankText = nullptr;
  orvik::UIText* timeText = nullptr;
  orvik::UIText* speedText = nullptr;

 private:
  static constexpr int kRankCheckFrames = 9;
  float raceTime = 0.0f;
  int checkRankCount = 0;
};
