#pragma once
#include <string>
#include <string_view>

#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIText;
}  // namespace orvik

// The revive offer after a timed race ran out: continue with 20 s more and a free speed-up,
// see how far the coins go on the character's upgrades, or give up and see the results.
// Levels 1 and 2 revive for free, as does the player's first few revives; after that a revive
// has its price (the revive offer setting). A revive is paid and granted once however often
// its button is tapped.
class GameRebornControllor : public UIBoxBase, public orvik::SceneInstance<GameRebornControllor> {
 public:
  bool bIsFreeReborn = false;
  bool isGuideReborn = false;
  orvik::Node* goUpgradeBtn = nullptr;
  orvik::Node* goUpgradeDesc = nullptr;
  orvik::Node* goManjiDesc = nullptr;
  orvik::Node* goTips = nullptr;
  orvik::UIText* textTipsNum = nullptr;
  orvik::UIText* textPayBt = nullptr;
  orvik::UIText* textDesc1 = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  void Hide() override;
  // The device back key gives up, as the close button does.
  void Back() override;

  // How many upgrades in a row the player can pay for, by the character screen's badge rule;
  // shows the hint.
  void RefreshTipsNum();
  void RebornBtnOnClick();
  // The revive's payment result: only "Success" revives.
  void RebornCall(std::string_view result);
  // Gives up: the results of the lost race.
  void CloseBtnOnClick();
  // The character screen is not part of the race scene yet: the button only shows the way.
  void UpgradeBtnOnClick();

 private:
  void Reborn();
  static bool IsAlwaysFreeLevel();
  // Set by the first revive of an opened prompt: later taps find it taken.
  bool revived = false;
  // The pay button's and the hint's texts, written into room made when the prompt is built:
  // the prompt opens from the fixed step.
  std::string payText;
  std::string tipsText;
};
