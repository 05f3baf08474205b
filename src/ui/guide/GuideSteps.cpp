#include "ui/guide/GuideSteps.h"

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/display/UIItemData.h"
#include "outcome/results/GameEndingScoreControllor.h"
#include "outcome/revive/GameRebornControllor.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "props/effects/PlayerSkills.h"
#include "race/drivers/PlayerCarControl.h"
#include "ui/character/CharacterDetailControllor.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/MainInterfaceControllor.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;
using T = UIGuideType;

namespace {

// How long the steering lessons hold their button once the copy is pressed.
constexpr float kLeftTapSeconds = 0.5f;
constexpr float kRightTapSeconds = 0.6f;

Node* NodeOf(UIButton* button) { return button ? &button->GetNode() : nullptr; }

// A button the player can see: hidden buttons of a screen stand for screens this game lacks.
Node* Shown(Node* node) { return node && node->ActiveInHierarchy() ? node : nullptr; }

Node* LevelInfoTarget() {
  LevelInfoControllor* detail = LevelInfoControllor::Instance();
  if (!detail) return nullptr;
  // A character the player does not own shows Unlock where Start stands.
  if (Node* start = Shown(NodeOf(detail->goStartButton))) return start;
  return Shown(NodeOf(detail->goZaohuanButton));
}

void MarkDone(T type) { PlayerData::Instance().SetUIGuideToFalse(type); }

int Level() { return PlayerData::Instance().GetCurrentChallengeLevel(); }

void ShowDisplayButtons(std::initializer_list<UIItemData* GamePlayerUIControllor::*> items) {
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
  if (!display) return;
  for (UIItemData* GamePlayerUIControllor::*item : items)
    if (UIItemData* data = display->*item) data->GetNode().SetActive(true);
}

}  // namespace

namespace GuideSteps {

Node* Target(T type) {
  MainInterfaceControllor* main = MainInterfaceControllor::Instance();
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
  GameEndingScoreControllor* results = GameEndingScoreControllor::Instance();
  switch (type) {
    case T::LevelInfoGuide: return LevelInfoTarget();
    case T::MainInterfaceUpgradeGuide: return main ? Shown(NodeOf(main->goMaxLevelButton)) : nullptr;
    case T::MainInterfaceStartGameGuide: return main ? Shown(NodeOf(main->goLevelGameButton)) : nullptr;
    case T::LeftRoleGuide: return main ? Shown(main->GetNode().Find("LeftButton")) : nullptr;
    case T::CharaterDetailGuide: {
      CharacterDetailControllor* detail = CharacterDetailControllor::Instance();
      return detail ? Shown(NodeOf(detail->parts.actionButton)) : nullptr;
    }
    case T::GameRebornGuide: {
      GameRebornControllor* reborn = GameRebornControllor::Instance();
      return reborn ? Shown(reborn->GetNode().Find("RebornBtn")) : nullptr;
    }
    case T::GameEndingScoreNextGuide: return results ? Shown(NodeOf(results->goNextLevelBtn)) : nullptr;
    case T::GameEndingScoreCloseGuide: return results ? Shown(NodeOf(results->goLevelModeCloseBtn)) : nullptr;
    case T::GamePlayerUILeftGuide: return display ? Shown(NodeOf(display->leftBtn)) : nullptr;
    case T::GamePlayerUIRightGuide: return display ? Shown(NodeOf(display->rightBtn)) : nullptr;
    case T::GamePlayerUIUseCurPropGuide: return display ? Shown(NodeOf(display->pickPropBtn)) : nullptr;
    case T::GamePlayerUIUseFlyBmobGuide:
      return display && display->FlyBombItemData ? NodeOf(display->FlyBombItemData->button) : nullptr;
    case T::GamePlayerUIUseSpeedupGuide:
      return display && display->SpeedUpItemData ? NodeOf(display->SpeedUpItemData->button) : nullptr;
    case T::GamePlayerUIShowTextGuide: return nullptr;
  }
  return nullptr;
}

DirectionType Hand(T type) {
  switch (type) {
    case T::MainInterfaceUpgradeGuide: return DirectionType::LeftUp;
    case T::GameEndingScoreCloseGuide:
    case T::GamePlayerUIRightGuide:
    case T::GamePlayerUIUseCurPropGuide: return DirectionType::LeftDown;
    case T::CharaterDetailGuide:
    case T::GameRebornGuide:
    case T::GamePlayerUILeftGuide:
    case T::LeftRoleGuide: return DirectionType::RightDown;
    default: return DirectionType::RightUp;
  }
}

bool KeysPress(T type, const Input& input) {
  if (input.GetKeyDown(Key::Enter)) return true;
  switch (type) {
    case T::GamePlayerUILeftGuide: return input.GetKeyDown(Key::Left) || input.GetKeyDown(Key::A);
    case T::GamePlayerUIRightGuide: return input.GetKeyDown(Key::Right) || input.GetKeyDown(Key::D);
    case T::GamePlayerUIUseCurPropGuide: return input.GetKeyDown(Key::Up) || input.GetKeyDown(Key::Space);
    case T::GamePlayerUIUseFlyBmobGuide: return input.GetKeyDown(Key::Num2);
    case T::GamePlayerUIUseSpeedupGuide: return input.GetKeyDown(Key::Num1);
    case T::LeftRoleGuide: return input.GetKeyDown(Key::Left);
    default: return false;
  }
}

std::string_view KeyHint(T type) {
  switch (type) {
    case T::GamePlayerUILeftGuide: return "Left arrow or A";
    case T::GamePlayerUIRightGuide: return "Right arrow or D";
    case T::GamePlayerUIUseCurPropGuide: return "Space or Up arrow";
    case T::GamePlayerUIUseFlyBmobGuide: return "Key 2";
    case T::GamePlayerUIUseSpeedupGuide: return "Key 1";
    case T::LeftRoleGuide: return "Left arrow or Enter";
    case T::GamePlayerUIShowTextGuide: return "";
    default: return "Enter";
  }
}

void Record(T type) {
  PlayerData& player = PlayerData::Instance();
  switch (type) {
    case T::LevelInfoGuide:
      // The last lesson: the tutorial is over, and what waited for its end may start.
      if (Level() != 4) return;
      MarkDone(T::LevelInfoGuide);
      MarkDone(T::LeftRoleGuide);
      player.SetIsUIGuideEndToTrue();
      Log::Info("UIGuide: the tutorial is over");
      return;
    case T::CharaterDetailGuide:
    case T::GameRebornGuide:
    case T::GameEndingScoreNextGuide: MarkDone(type); return;
    case T::GameEndingScoreCloseGuide:
      if (Level() == 4) MarkDone(type);
      return;
    default: return;
  }
}

void Act(T type) {
  MainInterfaceControllor* main = MainInterfaceControllor::Instance();
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
  GameEndingScoreControllor* results = GameEndingScoreControllor::Instance();
  PlayerSkills* skills = PlayerSkills::Instance();
  PlayerCarControl* player = PlayerCarControl::Instance();
  switch (type) {
    case T::LevelInfoGuide:
      if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) {
        if (detail->goStartButton && detail->goStartButton->GetNode().ActiveInHierarchy())
          detail->StartOnClick();
        else
          detail->ZaohuanOnClick();
      }
      return;
    case T::MainInterfaceUpgradeGuide:
      if (main) main->MaxLevelOnClick();
      return;
    case T::MainInterfaceStartGameGuide:
      if (!main) return;
      main->LevelGameOnClick();
      // At level 4 the level detail opens straight over the map, for the last lesson.
      if (GlobalConst::LeftRoleGuideEnabled())
        if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) {
          detail->InitData(Level());
          if (UIModuleManager* menu = UIModuleManager::OfScene(false)) menu->ShowModule(UISceneModuleType::LevelInfo);
        }
      return;
    case T::CharaterDetailGuide:
      if (CharacterDetailControllor* detail = CharacterDetailControllor::Instance()) detail->ZaohuanOnClick();
      return;
    case T::GameRebornGuide:
      if (GameRebornControllor* reborn = GameRebornControllor::Instance()) reborn->RebornBtnOnClick();
      return;
    case T::GameEndingScoreNextGuide:
      if (results) results->NextLevelOnClick();
      return;
    case T::GameEndingScoreCloseGuide:
      if (results) results->CloseOnClick();
      return;
    case T::LeftRoleGuide:
      if (!main) return;
      main->TurnToLeft();
      if (UIGuideControllor* guide = UIGuideControllor::Instance(); guide && guide->Show(T::MainInterfaceStartGameGuide))
        guide->ShowBubbleTipByID(3);
      return;
    case T::GamePlayerUILeftGuide:
      if (player) player->TapSteer(true, kLeftTapSeconds);
      return;
    case T::GamePlayerUIRightGuide:
      if (player) player->TapSteer(false, kRightTapSeconds);
      return;
    case T::GamePlayerUIUseCurPropGuide:
      if (display) display->UsePropOnClick();
      return;
    case T::GamePlayerUIUseFlyBmobGuide:
      if (skills) skills->UseFlyBmobProp();
      ShowDisplayButtons({&GamePlayerUIControllor::FlyBombItemData});
      return;
    case T::GamePlayerUIUseSpeedupGuide:
      if (skills) skills->UseSpeedUpProp();
      ShowDisplayButtons({&GamePlayerUIControllor::SpeedUpItemData, &GamePlayerUIControllor::ShieldItemData});
      return;
    case T::GamePlayerUIShowTextGuide: return;
  }
}

bool IsRaceStep(T type) {
  const int value = static_cast<int>(type);
  return value >= static_cast<int>(T::GamePlayerUILeftGuide) && value <= static_cast<int>(T::GamePlayerUIShowTextGuide);
}

}  // namespace GuideSteps
