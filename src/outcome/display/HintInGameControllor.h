#pragma once
#include <functional>
#include <string_view>

#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIText;
}  // namespace orvik

// The end-of-race hint: a win banner with fireworks, or a fail banner, over the still running
// race; it closes itself after a moment and hands over to whoever prepared it (the race
// controller goes on to the ranking or the results). Its effects are nodes switched on to play
// them; what they look like is dressed on by the scene, and a race without a window has none.
class HintInGameControllor : public UIBoxBase, public orvik::SceneInstance<HintInGameControllor> {
 public:
  enum class HintType { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };
  using HideEventHander = std::function<void()>;
  // Gives an effect node (named "psHint", "psWin" or "psLihua") its look.
  using EffectDresser = std::function<void(orvik::Node& effect, std::string_view name)>;

  static constexpr float kBannerGrowTime = 0.4f;
  static constexpr float kFireworksDelay = 0.8f;

  HideEventHander HideHintTextEvent;
  float modelDelayHideTime = 2.0f;
  orvik::UIText* hintText = nullptr;
  // The banner: the win or fail text on its backing panel.
  orvik::Node* failGO = nullptr;
  orvik::Node* psHint = nullptr;
  orvik::Node* psWin = nullptr;
  // The fireworks.
  orvik::Node* psLihua = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);
  // Set before the race screens are built; an empty one leaves the effects without a look.
  static void SetEffectDresser(EffectDresser dresser);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void InitData(HintType type, HideEventHander callBack);
  void Init() override;
  void Show() override;
  // Closes the hint and calls the hand-over once.
  void Hide() override;
  // The back key closes the hint early, in the next fixed step (PlayerCommands).
  void Back() override;

 private:
  orvik::Routine IEDelayHide();
  orvik::Routine IEFireworks();
  HintType hintType = HintType::RoleRelay;
};
