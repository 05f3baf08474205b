/*
 * Counts down on screen before a paused race goes on. Show resets the count and starts a routine
 * that displays and sounds each number, waits, and counts down by one. When the count runs out,
 * CountDownIECall resumes the race, turns the back key on again and hides the panel.
 */
#include "outcome/revive/GameResumeControllor.h"

#include <string>

#include "outcome/OutcomePanel.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "race/session/PlayerCommands.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GameResumeControllor::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameResume", [](World& world) -> Node& {
    Node& root = OutcomePanel::CreateRoot(world, UISceneModuleType::GameResume, glm::vec2(0.0f));
    GameResumeControllor& resume = root.AddComponent<GameResumeControllor>();
    resume.textCountDown = &OutcomePanel::AddText(root, "CountDown", glm::vec2(0.0f), 120.0f);
    return root;
  });
}

void GameResumeControllor::Show() {
  UIBoxBase::Show();
  // Stays off until CountDownIECall, so the back key cannot interrupt the count.
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(false);
  if (textCountDown) textCountDown->GetNode().SetActive(true);
  iCount = kCountFrom;
  CountDown();
}

void GameResumeControllor::CountDown() { StartRoutine("CountDownIE", CountDownIE()); }

// The numbers 3, 2 and 1 stay 1.5 s each, so the race resumes after 4.5 s. Without a text
// component the sound and the timing still run.
Routine GameResumeControllor::CountDownIE() {
  while (iCount >= 1) {
    if (textCountDown) {
      textCountDown->SetText(std::to_string(iCount));
      Node& number = textCountDown->GetNode();
      number.localScale = glm::vec3(2.0f);
      Tweens& tweens = GetWorld().GetTweens();
      // Ends any earlier pulse first, so two tweens never drive the same scale. The new one
      // shrinks the number from 2.0 to 1.2 in 0.8 s, well within its step.
      tweens.Kill("ResumeCountDown");
      tweens.Scale(number.Handle(), glm::vec3(1.2f), kPulseTime).SetEase(Ease::OutBack).SetId("ResumeCountDown");
    }
    AudioManger::Instance().PlaySound(SoundName::CountDown);
    co_await WaitForSeconds{kStepTime};
    --iCount;
  }
  CountDownIECall();
}

void GameResumeControllor::CountDownIECall() {
  PlayerCommands::Press(PlayerCommand::Resume);
  PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
  Hide();
}

void GameResumeControllor::Hide() {
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameResume);
}
