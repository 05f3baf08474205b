/*
 * Maps Space to the held prop and keys 1 to 3 to speed-up, bomb and shield, calling PlayerSkills
 * directly instead of going through PlayerCommands.
 */
#include "race/drivers/PropKeys.h"

#include "platform/Input.h"
#include "props/effects/PlayerSkills.h"

using namespace orvik;

void PropKeys::Update() {
  const Input* input = Input::Current();
  PlayerSkills* skills = PlayerSkills::Instance();
  if (!input || !skills) return;
  if (input->GetKeyDown(Key::Space)) skills->UsePropOnClick();
  if (input->GetKeyDown(Key::Num1)) skills->UseSpeedUpProp();
  if (input->GetKeyDown(Key::Num2)) skills->UseFlyBmobProp();
  if (input->GetKeyDown(Key::Num3)) skills->UseShieldProp();
}
