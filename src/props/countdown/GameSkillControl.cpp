/*
 * Runs the start countdown as an interface box. Show starts a routine that steps through the
 * pictures; tweens fade and grow the current one while the routine waits on the fixed clock. After
 * the last picture the routine tells GameController to start the race and hides the box. The
 * template supplies the sprite, but sounds and timing run without it too.
 */
#include "props/countdown/GameSkillControl.h"

#include <string>

#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Tween.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "race/session/GameController.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void GameSkillControl::RegisterTemplate(Pool& uiModules) {
  uiModules.RegisterTemplate("GameSkill", [](World& world) -> Node& {
    Node& root = world.CreateNode("GameSkill");
    GameSkillControl& countdown = root.AddComponent<GameSkillControl>();
    Node& picture = world.CreateNode("CountDownSprite", &root);
    countdown.CountDownSprite = &picture.AddComponent<UISprite>();
    countdown.CountDownSprite->size = glm::vec2(220.0f);
    return root;
  });
}

void GameSkillControl::Init() {
  UIBoxBase::Init();
  if (CountDownSprite) CountDownSprite->GetNode().SetActive(false);
}

void GameSkillControl::Show() {
  UIBoxBase::Show();
  StartRoutine("IEDelayHide", IEDelayHide());
}

void GameSkillControl::Hide() {
  UIBoxBase::Hide();
  GetNode().SetActive(false);
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(UISceneModuleType::GameSkill);
}

void GameSkillControl::ChangeColorA() {
  if (CountDownSprite) CountDownSprite->SetAlpha(ColorA);
}

void GameSkillControl::CompleteEvent() {
  if (CountDownSprite) CountDownSprite->GetNode().SetActive(false);
}

Routine GameSkillControl::IEDelayHide() {
  // Duration counts pictures, not seconds. At 0 the loop is skipped and the race starts at once.
  int count = static_cast<int>(Duration);
  AudioManger& audio = AudioManger::Instance();
  audio.PlaySound(SoundName::StartGo);
  const Time& time = GetWorld().time;
  long long stepsWaited = 0;
  for (int step = 1; count > 0; ++step) {
    // With Duration 4, shown runs 4, 3, 2, 1 while count is already one lower, so the names end in
    // 3, 2, 1 and, once shown is 1, "go".
    const int shown = count--;
    if (CountDownSprite) {
      Node& picture = CountDownSprite->GetNode();
      picture.SetActive(true);
      CountDownSprite->SetSpriteName("Countdown_" + (shown <= 1 ? std::string("go") : std::to_string(count)));
      picture.localScale = glm::vec3(0.0f);
      ColorA = 1.0f;
      ChangeColorA();
      // The last step's tweens must not reach into this one.
      Tweens& tweens = GetWorld().GetTweens();
      tweens.KillTarget(picture.Handle());
      tweens.Value(picture.Handle(), 1.0f, kFadedAlpha, kStepTime, [this](float alpha) {
        ColorA = alpha;
        ChangeColorA();
      });
      tweens.Scale(picture.Handle(), glm::vec3(kGrownScale), kStepTime).OnComplete([this] { CompleteEvent(); });
    }
    audio.PlaySound(SoundName::CountDown);
    // Each picture is due at its exact time rounded to a step, so four 0.85 s pictures take
    // 3.4 s, not four times 0.86.
    const long long due = time.StepsIn(kStepTime * static_cast<float>(step));
    // The wait covers just the steps since the previous due time, so the rounding of one picture
    // is made up by the next instead of adding up.
    co_await WaitForFixedSeconds{time.SecondsOf(due - stepsWaited)};
    stepsWaited = due;
  }
  if (GameController* controller = GameController::Instance()) controller->StartGo();
  Hide();
}
