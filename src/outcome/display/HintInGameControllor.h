#pragma once
#include <functional>

#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIText;
}  // namespace orvik

// The end-of-race hint: a win or fail banner over the still running race; it closes itself
// after a moment and hands over to whoever prepared it (the race controller goes on to the
// ranking or the results).
class HintInGameControllor : public UIBoxBase, public orvik::SceneInstance<HintInGameControllor> {
 public:
  enum class HintType { RoleRelay = 0, DeadFly = 1, Win = 2, Fail = 3 };
  using HideEventHander = std::function<void()>;

  static constexpr float kBannerGrowTime = 0.4f;

  HideEventHander HideHintTextEvent;
  float modelDelayHideTime = 2.0f;
  orvik::UIText* hintText = nullptr;
  // The win or fail banner: the text on its backing panel.
  orvik::Node* banner = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void InitData(HintType type, HideEventHander callBack);
  void Init() override;
  void Show() override;
  // Closes the hint and calls the hand-over once.
  void Hide() override;
  void Back() override { Hide(); }

 private:
  orvik::Routine IEDelayHide();
};
