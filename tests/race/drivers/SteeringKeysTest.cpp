/*
 * Feeds keyboard and gamepad events into the input and checks that they reach the player's
 * steering buttons, first with the default bindings and then with a changed one. An event passes
 * through an input update and then needs two scene steps: one in which the key is read and one in
 * which it acts. The last part follows a held key through to the car's offset on the road.
 */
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
      {InputEvent::KeyEvent(InputEventType::KeyDown, Key::Right), false, true},
      {InputEvent::KeyEvent(InputEventType::KeyUp, Key::Right), false, false},
      {InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, 0, GamepadButton::DPadLeft), true, false},
      {InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, 0, GamepadButton::DPadLeft), false, false},
      {InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftX, 0.7f), false, true},
      {InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftX, 0.0f), false, false},
  };
  // The pad is announced first, so its later button and axis events come from a device the input
  // knows.
  input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 0)}, 0.02f);
  // The cases form one sequence: every press is followed by its release, so each entry starts from
  // the state the one before it left.
  for (const Step& step : steps) {
    const bool wasLeft = player.isLeft, wasRight = player.isRight;
    input.Update({step.event}, 0.02f);
    // The key is read in the frame's update, after that frame's step: it acts in the next one.
    scene.Step();
    EXPECT_EQ(player.isLeft, wasLeft);
    EXPECT_EQ(player.isRight, wasRight);
    scene.Step();
    EXPECT_EQ(player.isLeft, step.left);
    EXPECT_EQ(player.isRight, step.right);
  }

  // Left rebound to Q: Q steers, the left arrow no longer does.
  InputBindings bindings = InputBindings::Defaults();
  bindings.Bind(Action::Left, 0, Binding::OfKey(Key::Q));
  input.SetBindings(bindings);
  input.Update({InputEvent::KeyEvent(InputEventType::KeyDown, Key::Left)}, 0.02f);
  scene.Step(2);
  EXPECT_FALSE(player.isLeft);
  // The arrow's release comes in the same update as the press of Q, so the button held afterwards
  // can only come from Q.
  input.Update({InputEvent::KeyEvent(InputEventType::KeyUp, Key::Left), InputEvent::KeyEvent(InputEventType::KeyDown, Key::Q)}, 0.02f);
  scene.Step(2);
  EXPECT_TRUE(player.isLeft);
  input.Update({InputEvent::KeyEvent(InputEventType::KeyUp, Key::Q)}, 0.02f);
  scene.Step(2);
  // The default bindings return here, because the last part steers with the left arrow again.
  input.SetBindings(InputBindings::Defaults());

  // Held left long enough, the car really moves to the left of the road (positive offsets).
  const float before = scene.PlayerCar().xOffset;
  input.Update({InputEvent::KeyEvent(InputEventType::KeyDown, Key::Left)}, 0.02f);
  scene.Step(50);
  EXPECT_GT(scene.PlayerCar().xOffset, before + 3.0f);
  // The input is a local object, so the global pointer to it is cleared before it is destroyed.
  Input::SetCurrent(nullptr);
}
