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
    // The banner sits on a panel of its own and its letters are ringed: white letters alone
    // vanish on the snow of the glacier and the glare of the boardwalk.
    Node& banner = world.CreateNode("Banner", &root);
    banner.localPosition = glm::vec3(0.0f, 60.0f, 0.0f);
    hint.banner = &banner;
    OutcomePanel::AddPanel(banner, "Panel", glm::vec2(0.0f), glm::vec2(520.0f, 130.0f));
    hint.hintText = &OutcomePanel::AddText(banner, "Hint", glm::vec2(0.0f), 72.0f);
    hint.hintText->outline = true;
    hint.hintText->outlineWidth = 3.5f;
    return root;
  });
}

void HintInGameControllor::Init() { UIBoxBase::Init(); }

void HintInGameControllor::InitData(HintType type, HideEventHander callBack) {
  modelDelayHideTime = 2.0f;
  if (hintText) hintText->SetText({});
  if (banner) {
    banner->SetActive(false);
    banner->localScale = glm::vec3(1.0f);
  }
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
      if (banner) banner->SetActive(true);
      break;
    }
    case HintType::Fail:
      if (hintText) hintText->SetText("Race lost");
      if (banner) {
        banner->SetActive(true);
        banner->localScale = glm::vec3(0.0f);
        GetWorld().GetTweens().Scale(banner->Handle(), glm::vec3(1.0f), kBannerGrowTime);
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
  // The cars drive on behind the hint and still take pick-ups: its time is race time.
  co_await WaitForFixedSeconds{modelDelayHideTime};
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
