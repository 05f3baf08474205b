#include "outcome/display/HintInGameControllor.h"

#include "data/GlobalConst.h"
#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void HintInGameControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("HintInGame", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::HintInGame, glm::vec2(0.0f));
    HintInGameControllor& hint = root.AddComponent<HintInGameControllor>();
    hint.hintText = &OutcomePanel::AddText(root, "Hint", glm::vec2(0.0f, 60.0f), 72.0f);
    return root;
  });
}

void HintInGameControllor::Init() { UIBoxBase::Init(); }

void HintInGameControllor::InitData(HintType type, HideEventHander callBack) {
  modelDelayHideTime = 2.0f;
  if (hintText) hintText->SetText({});
  switch (type) {
    case HintType::RoleRelay:
    case HintType::DeadFly:
      break;
    case HintType::Win: {
      AudioManger& audio = AudioManger::Instance();
      audio.PlaySound(SoundName::WinCheer);
      modelDelayHideTime = 3.0f;
      audio.PlaySound(SoundName::CompleteLevel);
      if (hintText) hintText->SetText("You win!");
      break;
    }
    case HintType::Fail:
      if (hintText) {
        hintText->SetText("Race lost");
        Node& banner = hintText->GetNode();
        banner.localScale = glm::vec3(0.0f);
        GetWorld().GetTweens().Scale(banner.Handle(), glm::vec3(1.0f), kBannerGrowTime);
      }
      break;
  }
  HideHintTextEvent = std::move(callBack);
}

void HintInGameControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  StartRoutine("IEDelayHide", IEDelayHide());
}

Routine HintInGameControllor::IEDelayHide() {
  co_await WaitForSeconds{modelDelayHideTime};
  Hide();
}

void HintInGameControllor::Hide() {
  StopRoutine("IEDelayHide");
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::HintInGame);
  // Taken out before the call: a second close must not hand over twice.
  HideEventHander handOver = std::move(HideHintTextEvent);
  HideHintTextEvent = nullptr;
  if (handOver) handOver();
}
