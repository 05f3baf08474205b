#include "outcome/display/HintInGameControllor.h"

#include "data/GlobalConst.h"
#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/PlayerCommands.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

HintInGameControllor::EffectDresser& Dresser() {
  static HintInGameControllor::EffectDresser dresser;
  return dresser;
}

// Stops an effect and, when `play`, starts it again from the beginning.
void Replay(Node* effect, bool play) {
  if (!effect) return;
  effect->SetActive(false);
  if (play) effect->SetActive(true);
}

}  // namespace

void HintInGameControllor::SetEffectDresser(EffectDresser dresser) { Dresser() = std::move(dresser); }

void HintInGameControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("HintInGame", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::HintInGame, glm::vec2(0.0f));
    HintInGameControllor& hint = root.AddComponent<HintInGameControllor>();
    // Behind the banner: the fireworks fill the sky over the track, the banner's own sparks
    // burst from it.
    for (auto [slot, name] : {std::pair{&hint.psLihua, "psLihua"}, {&hint.psWin, "psWin"}, {&hint.psHint, "psHint"}}) {
      Node& effect = world.CreateNode(name, &root);
      effect.SetActive(false);
      if (Dresser()) Dresser()(effect, name);
      *slot = &effect;
    }
    // The banner sits on a panel of its own and its letters are ringed: white letters alone
    // vanish on the snow of the glacier and the glare of the boardwalk.
    Node& banner = world.CreateNode("Banner", &root);
    banner.localPosition = glm::vec3(0.0f, 60.0f, 0.0f);
    hint.failGO = &banner;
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
  hintType = type;
  if (hintText) hintText->SetText({});
  if (failGO) {
    failGO->SetActive(false);
    failGO->localScale = glm::vec3(1.0f);
  }
  Replay(psHint, false);
  Replay(psWin, false);
  Replay(psLihua, false);
  switch (type) {
    case HintType::RoleRelay:
    case HintType::DeadFly:
      break;
    case HintType::Win: {
      AudioManger& audio = AudioManger::Instance();
      audio.PlaySound(SoundName::WinCheer);
      modelDelayHideTime = 3.0f;
      Replay(psWin, true);
      audio.PlaySound(SoundName::CompleteLevel);
      if (hintText) hintText->SetText("You win!");
      if (failGO) failGO->SetActive(true);
      break;
    }
    case HintType::Fail:
      if (hintText) hintText->SetText("Race lost");
      if (failGO) {
        failGO->SetActive(true);
        failGO->localScale = glm::vec3(0.0f);
        GetWorld().GetTweens().Scale(failGO->Handle(), glm::vec3(1.0f), kBannerGrowTime);
      }
      break;
  }
  HideHintTextEvent = std::move(callBack);
}

void HintInGameControllor::Show() {
  UIBoxBase::Show();
  GetNode().localPosition = GlobalConst::ShowPos;
  if (hintType == HintType::Win) {
    Replay(psHint, true);
    StartRoutine("IEFireworks", IEFireworks());
  }
  StartRoutine("IEDelayHide", IEDelayHide());
}

Routine HintInGameControllor::IEFireworks() {
  co_await WaitForSeconds{kFireworksDelay};
  Replay(psLihua, true);
}

Routine HintInGameControllor::IEDelayHide() {
  // The cars drive on behind the hint and still take pick-ups: its time is race time.
  co_await WaitForFixedSeconds{modelDelayHideTime};
  Replay(psHint, false);
  Hide();
}

void HintInGameControllor::Back() { PlayerCommands::Press(PlayerCommand::CloseHint); }

void HintInGameControllor::Hide() {
  StopRoutine("IEDelayHide");
  StopRoutine("IEFireworks");
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::HintInGame);
  // Taken out before the call: a second close must not hand over twice.
  HideEventHander handOver = std::move(HideHintTextEvent);
  HideHintTextEvent = nullptr;
  if (handOver) handOver();
}
