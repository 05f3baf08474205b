/*
 * Ties each tutorial step to the game's screens: the node it points at, the hand's direction, the
 * input that presses it, the progress it records and what the press does. The functions keep no
 * state and look the screens up on each call, so an absent screen gives a null target or an action
 * that is skipped. Progress lives in PlayerData as one flag per step, cleared when the step is
 * done. A new step must be weighed in Target, Hand, ActionOf, Record and Act, as several of them
 * fall back to a default.
 */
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

// Prefers Start over the other button in the same order as Act does, so the press does what the
// highlighted button stands for.
Node* LevelInfoTarget() {
  LevelInfoControllor* detail = LevelInfoControllor::Instance();
  if (!detail) return nullptr;
  // A character the player does not own shows Unlock where Start stands.
  if (Node* start = Shown(NodeOf(detail->goStartButton))) return start;
  return Shown(NodeOf(detail->goZaohuanButton));
}

void MarkDone(T type) { PlayerData::Instance().SetUIGuideToFalse(type); }

int Level() { return PlayerData::Instance().GetCurrentChallengeLevel(); }

Node* NodeOf(UIItemData* item) { return item ? &item->GetNode() : nullptr; }

// A race display's button, shown or not: the first races bring some buttons in with their
// lesson, whose copy is how the player first meets them.
Node* OnDisplay(const GamePlayerUIControllor* display, Node* button) {
  // Only the display has to be visible. The button comes back even while hidden, where Shown would
  // turn it into null.
  return display && display->GetNode().ActiveInHierarchy() ? button : nullptr;
}

// The buttons a race lesson brings in once it is pressed.
void ShowOnDisplay(std::initializer_list<Node*> buttons) {
  // Null entries are passed over, so callers can hand in the result of NodeOf unchecked.
  for (Node* button : buttons)
    if (button) button->SetActive(true);
}

}  // namespace

namespace GuideSteps {

// Null means the step has nothing to point at now: its screen is absent, or its button is missing
// or hidden. The text step has no button at all.
Node* Target(T type) {
  MainInterfaceControllor* main = MainInterfaceControllor::Instance();
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
  GameEndingScoreControllor* results = GameEndingScoreControllor::Instance();
  switch (type) {
    case T::LevelInfoGuide: return LevelInfoTarget();
    case T::MainInterfaceUpgradeGuide: return main ? Shown(NodeOf(main->goMaxLevelButton)) : nullptr;
    case T::MainInterfaceStartGameGuide: return main ? Shown(NodeOf(main->goLevelGameButton)) : nullptr;
    // Found by node name, as is "RebornBtn" below; renaming either node would leave its step
    // without a target.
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
    case T::GamePlayerUILeftGuide: return display ? OnDisplay(display, NodeOf(display->leftBtn)) : nullptr;
    case T::GamePlayerUIRightGuide: return display ? OnDisplay(display, NodeOf(display->rightBtn)) : nullptr;
    case T::GamePlayerUIUseCurPropGuide: return display ? OnDisplay(display, NodeOf(display->pickPropBtn)) : nullptr;
    case T::GamePlayerUIUseFlyBmobGuide:
      return display && display->FlyBombItemData ? OnDisplay(display, NodeOf(display->FlyBombItemData->button)) : nullptr;
    case T::GamePlayerUIUseSpeedupGuide:
      return display && display->SpeedUpItemData ? OnDisplay(display, NodeOf(display->SpeedUpItemData->button)) : nullptr;
    case T::GamePlayerUIShowTextGuide: return nullptr;
  }
  return nullptr;
}

// Steps not named here, such as the flying bomb and speed-up lessons, take the default RightUp.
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

// The race lessons answer to the same action as the button they teach; a step without an action of
// its own is pressed with Confirm.
Action ActionOf(T type) {
  switch (type) {
    case T::GamePlayerUILeftGuide: return Action::Left;
    case T::GamePlayerUIRightGuide: return Action::Right;
    case T::GamePlayerUIUseCurPropGuide: return Action::FireProp;
    case T::GamePlayerUIUseFlyBmobGuide: return Action::FlyBomb;
    case T::GamePlayerUIUseSpeedupGuide: return Action::SpeedUp;
    // The showcase's left arrow is an arrow key's to press too.
    case T::LeftRoleGuide: return Action::Left;
    default: return Action::Confirm;
  }
}

// Confirm presses any step, beside the step's own action. Both tests look at the moment of
// pressing, so a key held from before does not count.
bool KeysPress(T type, const Input& input) {
  return input.GetActionDown(Action::Confirm) || input.GetActionDown(ActionOf(type));
}

// Joins the labels of an action's bindings: A and Left become "A or Left". With `keysOnly`,
// bindings of other kinds are left out. If nothing remains, the action's caption stands in, so the
// sentence still names the action.
std::string BindingWords(Action action, bool keysOnly) {
  const Input* input = Input::Current();
  // Without a current input the default bindings are described.
  const InputBindings bindings = input ? input->Bindings() : InputBindings::Defaults();
  std::string words;
  for (const Binding& binding : bindings.Of(action)) {
    if (binding.Empty() || (keysOnly && binding.kind != Binding::Kind::Key)) continue;
    if (!words.empty()) words += " or ";
    words += binding.Label();
  }
  return words.empty() ? std::string(InputBindings::Caption(action)) : words;
}

// With Left on A and Confirm on Enter, the left lesson reads "Press A - or Enter". A step pressed
// by Confirm gets the first half alone, as the second would repeat it.
std::string KeyHint(T type) {
  if (type == T::GamePlayerUIShowTextGuide) return {};
  std::string hint = "Press " + BindingWords(ActionOf(type), false);
  if (ActionOf(type) != Action::Confirm) hint += " - or " + BindingWords(Action::Confirm, true);
  return hint;
}

// Replaces each {Name} with the keys of the action so named: "Hold {Left} now" becomes "Hold A
// now" if Left is on A. A name that matches no action is copied back with its braces.
std::string WithBindings(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t open = text.find('{', at);
    // Without an opening brace `close` becomes npos too, so the one test below covers both a
    // missing and an unclosed brace. The rest of the text is then copied as it is.
    const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
    if (close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    const std::string_view name = text.substr(open + 1, close - open - 1);
    bool known = false;
    for (std::size_t a = 0; a < kActionCount && !known; ++a)
      if (InputBindings::Name(static_cast<Action>(a)) == name) {
        out += BindingWords(static_cast<Action>(a), true);
        known = true;
      }
    if (!known) out += text.substr(open, close - open + 1);
    // Continues after the closing brace of the source text, so the words just inserted are not
    // searched for braces.
    at = close + 1;
  }
  return out;
}

// Stores a step's progress. Steps that reach the default store nothing, so their flags stay as
// they were.
void Record(T type) {
  PlayerData& player = PlayerData::Instance();
  switch (type) {
    case T::LevelInfoGuide:
      // The last lesson: the tutorial is over, and what waited for its end may start.
      if (Level() != 4) return;
      MarkDone(T::LevelInfoGuide);
      // The left-arrow lesson is not recorded on its own press; its flag is cleared here, together
      // with the last lesson's.
      MarkDone(T::LeftRoleGuide);
      player.SetIsUIGuideEndToTrue();
      Log::Info("UIGuide: the tutorial is over");
      return;
    case T::CharaterDetailGuide:
    case T::GameRebornGuide:
    case T::GameEndingScoreNextGuide: MarkDone(type); return;
    case T::GameEndingScoreCloseGuide:
      // At any other level the press leaves the flag set, so the lesson is not yet counted as
      // done.
      if (Level() == 4) MarkDone(type);
      return;
    default: return;
  }
}

// Does what the real button would do, by calling the screen's own handler, since the copy the
// player presses has none.
void Act(T type) {
  MainInterfaceControllor* main = MainInterfaceControllor::Instance();
  GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
  GameEndingScoreControllor* results = GameEndingScoreControllor::Instance();
  PlayerSkills* skills = PlayerSkills::Instance();
  PlayerCarControl* player = PlayerCarControl::Instance();
  switch (type) {
    case T::LevelInfoGuide:
      if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) {
        // Visibility decides between the two handlers, as in LevelInfoTarget.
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
      // At level 4 the level detail opens straight over the map, for the last lesson. It ends
      // on a race the player can start: the detail shows the player's own character, not the
      // locked one the showcase has just turned to.
      if (GlobalConst::LeftRoleGuideEnabled())
        if (LevelInfoControllor* detail = LevelInfoControllor::Instance()) {
          // InitData comes before the ownership test, which looks at the character now in the
          // showcase, and ShowModule comes last, so the detail opens with the final choice.
          detail->InitData(Level());
          // The hundreds of a model id give a character number that starts at 1, so 300 becomes
          // index 2. Whole-number division drops the rest, so 305 gives 2 as well.
          if (!detail->showcase.IsOwned()) detail->SetModelIndex(PlayerData::Instance().GetSelectedModel() / 100 - 1);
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
      // The next lesson follows straight on this one. The bubble and the backdrop are set only if
      // Show accepts it.
      if (UIGuideControllor* guide = UIGuideControllor::Instance(); guide && guide->Show(T::MainInterfaceStartGameGuide)) {
        guide->ShowBubbleTipByID(3);
        UIGuideControllor::MoveBackdrop(UIGuideControllor::kMainScreenLessonLayer);
      }
      return;
    case T::GamePlayerUILeftGuide:
      // True steers left and false right. The steering is held for a set time, since a press on
      // the copy is a single moment.
      if (player) player->TapSteer(true, kLeftTapSeconds);
      if (display) ShowOnDisplay({NodeOf(display->leftBtn)});
      return;
    case T::GamePlayerUIRightGuide:
      if (player) player->TapSteer(false, kRightTapSeconds);
      if (display) ShowOnDisplay({NodeOf(display->rightBtn)});
      return;
    case T::GamePlayerUIUseCurPropGuide:
      // The prop is used through the display, so without one nothing happens. The two lessons
      // below go through PlayerSkills and work without a display.
      if (!display) return;
      display->UsePropOnClick();
      // The pause button comes in with this lesson too.
      ShowOnDisplay({NodeOf(display->pickPropBtn), NodeOf(display->pauseBtn)});
      return;
    case T::GamePlayerUIUseFlyBmobGuide:
      if (skills) skills->UseFlyBmobProp();
      // Shows the item's whole node, whereas Target points at the button inside it.
      if (display) ShowOnDisplay({NodeOf(display->FlyBombItemData)});
      return;
    case T::GamePlayerUIUseSpeedupGuide:
      if (skills) skills->UseSpeedUpProp();
      // The shield item has no lesson here, so it comes in together with the speed-up item.
      if (display) ShowOnDisplay({NodeOf(display->SpeedUpItemData), NodeOf(display->ShieldItemData)});
      return;
    case T::GamePlayerUIShowTextGuide: return;
  }
}

// The level detail is the last lesson and Record clears its flag at the end, so this one flag
// answers for the whole tutorial. SkipTutorial clears it as well.
bool TutorialUnderWay() { return PlayerData::Instance().GetUIGuideState(T::LevelInfoGuide); }

void SkipTutorial(PlayerData& player) {
  // Walks the enum's name table, so a step listed there is skipped without a change here.
  for (const auto& [step, name] : EnumNames<UIGuideType>::members) player.SetUIGuideToFalse(step);
  player.SetNewPlayerToFalse();
}

// Relies on the enum's order: the race steps must lie together from the left-steering lesson to
// the text step. A value placed between them counts as a race step, one placed outside does not.
bool IsRaceStep(T type) {
  const int value = static_cast<int>(type);
  return value >= static_cast<int>(T::GamePlayerUILeftGuide) && value <= static_cast<int>(T::GamePlayerUIShowTextGuide);
}

}  // namespace GuideSteps
