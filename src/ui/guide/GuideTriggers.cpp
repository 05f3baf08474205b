#include "ui/guide/GuideTriggers.h"

#include <optional>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "props/effects/PropControl.h"
#include "race/session/GameController.h"
#include "ui/guide/GuideSteps.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/menu/MainInterfaceControllor.h"
#include "ui/modules/UIModuleManager.h"

using T = UIGuideType;

namespace {

PlayerData& Player() { return PlayerData::Instance(); }
int Level() { return Player().GetCurrentChallengeLevel(); }
bool Pending(T type) { return Player().GetUIGuideState(type); }

bool ShowStep(T type, int tip = 0) {
  UIGuideControllor* guide = UIGuideControllor::Instance();
  if (!guide || !guide->Show(type)) return false;
  if (tip > 0) guide->ShowBubbleTipByID(tip);
  return true;
}

// The main screen's level button may carry a finger hint of its own: one pointer at a time.
void HideMainFingerHint() {
  MainInterfaceControllor* main = MainInterfaceControllor::Instance();
  if (!main || !main->goLevelGameButton) return;
  if (orvik::Node* finger = main->goLevelGameButton->GetNode().Find("FingerGuide")) finger->SetActive(false);
}

// The upgrade lesson of level 3 and the next character of level 4, both after today's
// sign-in. `firstCharacterAtLevelOne` is the screen's own reading of the shown character.
bool ShowSignedInSteps(bool firstCharacterAtLevelOne) {
  if (!GlobalConst::IsSignIn) return false;
  if (Level() == 3 && Pending(T::CharaterDetailGuide) && firstCharacterAtLevelOne) {
    HideMainFingerHint();
    return ShowStep(T::MainInterfaceUpgradeGuide, 2);
  }
  if (Level() == 4 && Pending(T::LeftRoleGuide)) {
    HideMainFingerHint();
    if (!ShowStep(T::LeftRoleGuide)) return false;
    UIGuideControllor::MoveBackdrop(UIGuideControllor::kMainScreenLessonLayer);
    return true;
  }
  return false;
}

// Back on the main screen before the lessons of levels 2 and 3 are over (a race lost, the
// upgrade bought, the game closed and opened again): the next lesson is in a race, so the
// race button is pointed at. From level 2 on, a day's first visit opens the sign-in calendar
// over the main screen: the pointer waits for it to close, or its copy would sit on the
// calendar and take the Enter meant for it.
void PointAtTheRace() {
  const bool midTutorial = GuideSteps::TutorialUnderWay() && !Player().GetIsUIGuideEnd() &&
                           ((Level() == 2 && Pending(T::LevelInfoGuide)) ||
                            (Level() == 3 && !Pending(T::CharaterDetailGuide)));
  if (midTutorial && GlobalConst::IsSignIn) ShowStep(T::MainInterfaceStartGameGuide);
}

bool InRace() { return GameController::Instance() != nullptr; }

// A step the race's rules open (a mark on the road, the revive offer) waits for its press from
// the fixed step that opened it, and is drawn in the frame after: building the button's copy
// and its tip is drawing work, and a fixed step of the race allocates nothing.
struct OpenedStep {
  int serial;
  int tip;
};
std::optional<OpenedStep> undrawn;

bool OpenStepInFixedStep(T type, int tip) {
  UIGuideControllor* guide = UIGuideControllor::Instance();
  if (!guide || !guide->Open(type)) return false;
  undrawn = OpenedStep{guide->ShownSerial(), tip};
  return true;
}

void PauseAndShow(T type, int tip) {
  GameController* race = GameController::Instance();
  if (!race) return;
  race->PauseGame();
  // A step that cannot show must not leave the race waiting for it.
  if (!OpenStepInFixedStep(type, tip)) race->ResumeGame();
}

}  // namespace

namespace GuideTriggers {

void OnMainInterfaceShow(MainInterfaceControllor& main) {
  if (GlobalConst::StartGameGuideEnabled()) {
    HideMainFingerHint();
    ShowStep(T::MainInterfaceStartGameGuide);
    return;
  }
  const bool firstAtLevelOne = main.showcase.modelIndex == 0 && main.showcase.ModelLevel() == 1;
  if (ShowSignedInSteps(firstAtLevelOne)) return;
  // Not while the menu arrives to open another screen over this one (the next level's detail).
  if (GlobalConst::ShowModuleType == UISceneModuleType::MainInterface) PointAtTheRace();
}

void OnCharacterDetailClosed() {
  const UIModuleManager* menu = UIModuleManager::OfScene(false);
  if (menu && menu->curBoxType == UISceneModuleType::MainInterface) PointAtTheRace();
}

void OnSignInClosed() {
  if (MainInterfaceControllor* main = MainInterfaceControllor::Instance())
    if (main->GetNode().ActiveSelf()) OnMainInterfaceShow(*main);
}

void OnLevelInfoOpenedFromMap() {
  if (GlobalConst::StartGameGuideEnabled()) ShowStep(T::LevelInfoGuide);
}

void OnLevelInfoShow() {
  if (!Pending(T::LevelInfoGuide)) return;
  if (Level() == 2) ShowStep(T::LevelInfoGuide);
  else if (Level() == 4 && ShowStep(T::LevelInfoGuide, 1))
    UIGuideControllor::MoveBackdrop(UIGuideControllor::kLevelInfoLessonLayer);
}

void OnCharacterDetailShow(int modelIndex, int modelLevel) {
  if (Pending(T::CharaterDetailGuide) && Level() == 3 && modelIndex == 0 && modelLevel == 1)
    ShowStep(T::CharaterDetailGuide, 4);
}

bool OnRebornShow() { return Pending(T::GameRebornGuide) && OpenStepInFixedStep(T::GameRebornGuide, 0); }

void DrawOpenedStep() {
  if (!undrawn) return;
  const OpenedStep step = *undrawn;
  undrawn.reset();
  UIGuideControllor* guide = UIGuideControllor::Instance();
  // Pressed in the fixed step that followed: nothing left to draw.
  if (!guide || !guide->IsShowing() || guide->ShownSerial() != step.serial) return;
  guide->Present();
  if (step.tip > 0) guide->ShowBubbleTipByID(step.tip);
}

void OnResultsReady(int finishedLevel) {
  if (finishedLevel == 1 && Pending(T::GameEndingScoreNextGuide))
    ShowStep(T::GameEndingScoreNextGuide);
  else if ((finishedLevel == 2 || finishedLevel == 3) && Pending(T::GameEndingScoreCloseGuide))
    ShowStep(T::GameEndingScoreCloseGuide);
}

void OnGuideItem(GameGuideStep step) {
  if (!InRace() || !GuideSteps::TutorialUnderWay()) return;
  PlayerData& player = Player();
  const PropControl* props = PropControl::PlayerProps();
  switch (step) {
    case GameGuideStep::Left:
      if (Level() == 1) PauseAndShow(T::GamePlayerUILeftGuide, 8);
      return;
    case GameGuideStep::Right:
      if (Level() == 1) PauseAndShow(T::GamePlayerUIRightGuide, 9);
      return;
    case GameGuideStep::UseCurProp:
      // Nothing to fire, nothing to learn: the lesson waits for the next prop.
      if (Level() == 1 && props && props->curHavePropId != 0 && !props->IsPropLocked())
        PauseAndShow(T::GamePlayerUIUseCurPropGuide, 10);
      return;
    case GameGuideStep::UseFlyBmob:
      if (Level() == 2 && player.GetItemNum(PlayerData::ItemType::FlyBomb) > 0)
        PauseAndShow(T::GamePlayerUIUseFlyBmobGuide, 11);
      return;
    case GameGuideStep::UseSpeedup:
      if (Level() == 2 && player.GetItemNum(PlayerData::ItemType::SpeedUp) > 0)
        PauseAndShow(T::GamePlayerUIUseSpeedupGuide, 12);
      return;
  }
}

void OnPropHeldTooLong() { PauseAndShow(T::GamePlayerUIUseCurPropGuide, 15); }

}  // namespace GuideTriggers
