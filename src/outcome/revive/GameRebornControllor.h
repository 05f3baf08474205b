#pragma once
#include <string_view>

#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
}

// The revive offer after a timed race ran out: continue with more time, or give up and see
// the results. Every revive is free here; the revive prices come with the full screen.
class GameRebornControllor : public UIBoxBase, public orvik::SceneInstance<GameRebornControllor> {
 public:
  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  void Hide() override;
  // The device back key gives up, as the close button does.
  void Back() override { CloseBtnOnClick(); }

  void RebornBtnOnClick();
  // The revive's payment result: only "Success" revives.
  void RebornCall(std::string_view result);
  // Gives up: the results of the lost race.
  void CloseBtnOnClick();
};
