#include "race/drivers/SteeringKeys.h"

#include "platform/Input.h"
#include "race/drivers/PlayerCarControl.h"

using namespace orvik;

void SteeringKeys::Update() {
  const Input* input = Input::Current();
  PlayerCarControl* player = PlayerCarControl::Instance();
  if (!input || !player) return;
  const bool wantLeft = input->GetKey(Key::Left) || input->GetKey(Key::A);
  const bool wantRight = input->GetKey(Key::Right) || input->GetKey(Key::D);
  if (wantLeft != left) wantLeft ? player->LeftDown() : player->LeftUp();
  if (wantRight != right) wantRight ? player->RightDown() : player->RightUp();
  left = wantLeft;
  right = wantRight;
}
