#include "race/drivers/SteeringKeys.h"

#include "platform/Input.h"
#include "race/drivers/PlayerCarControl.h"

using namespace orvik;

void SteeringKeys::Update() {
  const Input* input = Input::Current();
  PlayerCarControl* player = PlayerCarControl::Instance();
  if (!input || !player) return;
  const bool wantLeft = input->GetAction(Action::Left);
  const bool wantRight = input->GetAction(Action::Right);
  if (wantLeft != left) wantLeft ? player->LeftDown() : player->LeftUp();
  if (wantRight != right) wantRight ? player->RightDown() : player->RightUp();
  left = wantLeft;
  right = wantRight;
}
