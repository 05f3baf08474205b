#include <gtest/gtest.h>

#include "platform/Input.h"
#include "race/RaceTestScene.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/drivers/SteeringKeys.h"

using namespace orvik;

TEST(SteeringKeys, KeysAndTheDPadPressAndReleaseTheSteeringButtons) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  Input input;
  Input::SetCurrent(&input);
  scene.world.CreateNode("Steering").AddComponent<SteeringKeys>();
  const PlayerCarControl& player = *PlayerCarControl::Instance();

  struct Step {
    InputEvent event;
    bool left, right;
  };
  const Step steps[] = {
      {InputEvent::KeyEvent(InputEventType::KeyDown, Key::Left), true, false},
      {InputEvent::KeyEvent(InputEventType::KeyUp, Key::Left), false, false},
      {InputEvent::KeyEvent(InputEventType::KeyDown, Key::D), false, true},
      {InputEvent::KeyEvent(InputEventType::KeyUp, Key::D), false, false},
      {InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, 0, GamepadButton::DPadLeft), true, false},
      {InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, 0, GamepadButton::DPadLeft), false, false},
  };
  input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 0)}, 0.02f);
  for (const Step& step : steps) {
    input.Update({step.event}, 0.02f);
    scene.Step();
    EXPECT_EQ(player.isLeft, step.left);
    EXPECT_EQ(player.isRight, step.right);
  }

  // Held left long enough, the car really moves to the left of the road (positive offsets).
  const float before = scene.PlayerCar().xOffset;
  input.Update({InputEvent::KeyEvent(InputEventType::KeyDown, Key::Left)}, 0.02f);
  scene.Step(50);
  EXPECT_GT(scene.PlayerCar().xOffset, before + 3.0f);
  Input::SetCurrent(nullptr);
}
