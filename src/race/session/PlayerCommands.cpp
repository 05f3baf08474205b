/*
 * Turns presses into race actions at one fixed point of the step. Press and PressRecorded feed the
 * same small queue; FixedUpdate drains it in order, writes each press down with its step number
 * and hands it to Act, which passes it to the driver, the skills or a screen. Because the step
 * number counts this component's fixed updates, the written list is enough to repeat the presses
 * at the same steps.
 */
#include "race/session/PlayerCommands.h"

#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/display/HintInGameControllor.h"
#include "outcome/revive/GamePauseControllor.h"
#include "outcome/revive/GameRebornControllor.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "props/effects/PlayerSkills.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/session/GameController.h"
#include "ui/guide/UIGuideControllor.h"
#include "ui/modules/GameUIManager.h"

namespace {
// A long race with the bot's busy hands stays well inside this; past it the list grows.
constexpr std::size_t kReservedPresses = 8192;
}  // namespace

void PlayerCommands::Awake() {
  RegisterInstance(this);
  presses.reserve(kReservedPresses);
}

void PlayerCommands::Press(PlayerCommand command) {
  PlayerCommands* commands = Instance();
  // Playback is checked here and not in Queue, because PressRecorded goes straight to Queue and
  // must still get through.
  if (!commands || commands->playingBack) return;
  commands->Queue(command);
}

void PlayerCommands::Queue(PlayerCommand command) {
  // Presses being acted on keep their slots until FixedUpdate's loop ends, so one made by an act
  // counts against the same limit.
  if (queuedCount == queued.size()) {
    orvik::Log::Warning("PlayerCommands: more than ", queued.size(), " presses before one step; ",
                        EnumName(command), " is dropped");
    return;
  }
  queued[queuedCount++] = command;
}

// Has no pause check: Resume and TakeRevive have to act while the race is paused, and the step
// number keeps counting then too.
void PlayerCommands::FixedUpdate() {
  // An act may press again (a screen it opens); that press waits for the next step.
  const std::size_t count = queuedCount;
  for (std::size_t i = 0; i < count; ++i) {
    // Written down before it acts, and even if Act finds no receiver for it.
    presses.push_back({step, queued[i]});
    Act(queued[i]);
  }
  // Moves presses made during the loop to the front. With two queued and one added by an act, slot
  // 2 moves to slot 0 and the count drops from 3 to 1.
  std::move(queued.begin() + static_cast<std::ptrdiff_t>(count), queued.begin() + static_cast<std::ptrdiff_t>(queuedCount),
            queued.begin());
  queuedCount -= count;
  ++step;
}

// Receivers are looked up anew for each press, and a press whose receiver is absent does nothing.
void PlayerCommands::Act(PlayerCommand command) {
  PlayerCarControl* driver = PlayerCarControl::Instance();
  PlayerSkills* skills = PlayerSkills::Instance();
  GameRebornControllor* revive = GameRebornControllor::Instance();
  switch (command) {
    case PlayerCommand::LeftDown: if (driver) driver->LeftDown(); break;
    case PlayerCommand::LeftUp: if (driver) driver->LeftUp(); break;
    case PlayerCommand::RightDown: if (driver) driver->RightDown(); break;
    case PlayerCommand::RightUp: if (driver) driver->RightUp(); break;
    case PlayerCommand::UseProp: if (skills) skills->UsePropOnClick(); break;
    case PlayerCommand::SpeedUp: if (skills) skills->UseSpeedUpProp(); break;
    case PlayerCommand::FlyBomb: if (skills) skills->UseFlyBmobProp(); break;
    case PlayerCommand::Shield: if (skills) skills->UseShieldProp(); break;
    case PlayerCommand::Pause:
      if (GamePlayerUIControllor* display = GamePlayerUIControllor::Instance()) display->OpenPause();
      break;
    case PlayerCommand::Resume: ResumeAfterPause(); break;
    case PlayerCommand::TakeRevive: if (revive) revive->RebornBtnOnClick(); break;
    case PlayerCommand::GiveUpRevive: if (revive) revive->CloseBtnOnClick(); break;
    case PlayerCommand::PressGuide:
      if (UIGuideControllor* guide = UIGuideControllor::Instance()) guide->PressCopy();
      break;
    case PlayerCommand::CloseHint:
      // A close that arrives when the hint is not showing is ignored.
      if (HintInGameControllor* hint = HintInGameControllor::Instance(); hint && hint->GetNode().ActiveSelf())
        hint->Hide();
      break;
  }
}

void PlayerCommands::ResumeAfterPause() {
  // A replay goes on at the recorded step: nobody pressed continue on its pause screen.
  if (GameUIManager* screens = GameUIManager::Instance();
      screens && screens->curBoxType == UISceneModuleType::GamePause)
    if (auto* pause = static_cast<GamePauseControllor*>(screens->GetBox(UISceneModuleType::GamePause))) pause->Close();
  // Runs whether or not a pause screen had to be closed.
  if (GameController* controller = GameController::Instance()) controller->ResumeGame();
}
