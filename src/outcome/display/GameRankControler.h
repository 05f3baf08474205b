#pragma once
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

// The ranking after a level race: shows the player's final place for a few seconds, then
// closes and has the race controller open the results.
class GameRankControler : public UIBoxBase, public orvik::SceneInstance<GameRankControler> {
 public:
  static constexpr float kShowTime = 5.0f;

  orvik::UIText* rankText = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  // Closes the ranking and opens the results, once.
  void Hide() override;
  void Back() override;
  void InitRankData();

 private:
  orvik::Routine IEDelayHide();
};
