#include "race/drivers/SteeringKeys.h"

#include "outcome/display/GamePlayerUIControllor.h"
#include "platform/Input.h"
#include "race/session/PlayerCommands.h"
#include "ui/guide/UIGuideControllor.h"

using namespace orvik;

void SteeringKeys::Update() {
  const Input* input = Input::Current();
  // A tutorial step takes the keys: its own steering key presses its copy.
  if (!input || UIGuideControllor::IsGuiding()) return;
  // A key held while its button is hidden (a new player's first race) steers once it shows.
  const bool wantLeft = input->GetAction(Action::Left) && GamePlayerUIControllor::Shows(PlayerCommand::LeftDown);
  const bool wantRight = input->GetAction(Action::Right) && GamePlayerUIControllor::Shows(PlayerCommand::RightDown);
  if (wantLeft != left) PlayerCommands::Press(wantLeft ? PlayerCommand::LeftDown : PlayerCommand::LeftUp);
  if (wantRight != right) PlayerCommands::Press(wantRight ? PlayerCommand::RightDown : PlayerCommand::RightUp);
  left = wantLeft;
  right = wantRight;
}
