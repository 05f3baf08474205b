/*
 * Feeds hand-built event lists to an Input and checks what it reports afterwards. Each Update
 * stands for one frame: the list holds that frame's events in order, and the float is the time it
 * took. What is held carries over into later calls, while press and release edges belong to the
 * latest call, so the checks have to sit between one Update and the next. Pad buttons and sticks
 * are read back as keys.
 */
#include "platform/Input.h"

#include <gtest/gtest.h>

namespace orvik {
namespace {

InputEvent Key(InputEventType type, orvik::Key key, bool repeat = false) {
  return InputEvent::KeyEvent(type, key, repeat);
}
InputEvent PadButton(InputEventType type, int pad, GamepadButton button) {
  return InputEvent::GamepadButtonEvent(type, pad, button);
}

TEST(Input, KeyPressedAndReleasedInOneFrameStillReportsBothEdges) {
  Input input;
  input.Update({Key(InputEventType::KeyDown, Key::Enter), Key(InputEventType::KeyUp, Key::Enter)}, 0.016f);
  EXPECT_TRUE(input.GetKeyDown(Key::Enter));
  EXPECT_TRUE(input.GetKeyUp(Key::Enter));
  EXPECT_FALSE(input.GetKey(Key::Enter));
  input.Update({}, 0.016f);
  EXPECT_FALSE(input.GetKeyDown(Key::Enter)) << "edges last one frame";
}

TEST(Input, RepeatedKeyDownIsNotANewPress) {
  Input input;
  input.Update({Key(InputEventType::KeyDown, Key::Left)}, 0.016f);
  // The first frame's edge is gone by now, so a true GetKeyDown here could come only from the
  // repeat.
  input.Update({Key(InputEventType::KeyDown, Key::Left, true)}, 0.016f);
  EXPECT_FALSE(input.GetKeyDown(Key::Left));
  EXPECT_TRUE(input.GetKey(Key::Left));
}

TEST(Input, GamepadButtonsAreTheMenuKeys) {
  const struct {
    GamepadButton button;
    // The qualifier is needed: the helper function Key hides the type's bare name here. Key::Left
    // still works, since lookup before :: ignores functions.
    orvik::Key key;
  } cases[] = {{GamepadButton::DPadLeft, Key::Left},   {GamepadButton::DPadRight, Key::Right},
               {GamepadButton::DPadUp, Key::Up},       {GamepadButton::DPadDown, Key::Down},
               {GamepadButton::Confirm, Key::Enter},   {GamepadButton::Back, Key::Escape}};
  for (const auto& c : cases) {
    Input input;
    input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 3),
                  PadButton(InputEventType::GamepadButtonDown, 3, c.button)}, 0.016f);
    EXPECT_TRUE(input.GetKeyDown(c.key)) << static_cast<int>(c.button);
  }
}

TEST(Input, KeyboardAndPadHoldingTheSameKeyReleaseOnlyWhenBothLetGo) {
  Input input;
  // Pad 0 was not announced with GamepadAdded, yet its button counts. Right now has two holders,
  // so the key-up below removes one and leaves the key held.
  input.Update({Key(InputEventType::KeyDown, Key::Right),
                PadButton(InputEventType::GamepadButtonDown, 0, GamepadButton::DPadRight)}, 0.016f);
  input.Update({Key(InputEventType::KeyUp, Key::Right)}, 0.016f);
  EXPECT_TRUE(input.GetKey(Key::Right));
  EXPECT_FALSE(input.GetKeyUp(Key::Right));
  input.Update({PadButton(InputEventType::GamepadButtonUp, 0, GamepadButton::DPadRight)}, 0.016f);
  EXPECT_TRUE(input.GetKeyUp(Key::Right));
}

TEST(Input, StickActsAsArrowsWithHysteresis) {
  Input input;
  input.Update({InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftX, -0.6f)}, 0.016f);
  EXPECT_TRUE(input.GetKeyDown(Key::Left));
  // -0.6 pressed Left, -0.4 keeps it and -0.2 lets go, so the release point lies between 0.2 and
  // 0.4.
  input.Update({InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftX, -0.4f)}, 0.016f);
  EXPECT_TRUE(input.GetKey(Key::Left)) << "still past the release threshold";
  input.Update({InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftX, -0.2f)}, 0.016f);
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  input.Update({InputEvent::GamepadAxisEvent(1, GamepadAxis::LeftY, -0.9f)}, 0.016f);
  EXPECT_TRUE(input.GetKeyDown(Key::Up)) << "stick up is negative y";
}

TEST(Input, UnpluggedPadLetsGoOfWhatItHeld) {
  Input input;
  input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 2),
                PadButton(InputEventType::GamepadButtonDown, 2, GamepadButton::DPadDown),
                InputEvent::GamepadAxisEvent(2, GamepadAxis::LeftX, 1.0f)}, 0.016f);
  ASSERT_TRUE(input.GetKey(Key::Down));
  ASSERT_TRUE(input.GetKey(Key::Right));
  // No button-up or centred-axis event arrives, so the removal itself has to release both keys and
  // raise their edges.
  input.Update({InputEvent::Gamepad(InputEventType::GamepadRemoved, 2)}, 0.016f);
  EXPECT_TRUE(input.GetKeyUp(Key::Down));
  EXPECT_TRUE(input.GetKeyUp(Key::Right));
  EXPECT_TRUE(input.Gamepads().empty());
  input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 2)}, 0.016f);
  EXPECT_EQ(input.Gamepads().size(), 1u) << "plugged in again";
  EXPECT_FALSE(input.GetKey(Key::Down));
}

TEST(Input, FirstFingerOwnsThePointer) {
  Input input;
  // Finger 2 lands while finger 1 holds the pointer, so neither its press nor its move changes the
  // position or adds a step; the single step comes from finger 1.
  input.Update({InputEvent::Pointer(InputEventType::PointerDown, 1, {10, 10}),
                InputEvent::Pointer(InputEventType::PointerDown, 2, {500, 500}),
                InputEvent::Pointer(InputEventType::PointerMove, 2, {510, 500})}, 0.016f);
  EXPECT_EQ(input.PointerPosition(), glm::vec2(10, 10));
  EXPECT_EQ(input.PointerSteps().size(), 1u);
  input.Update({InputEvent::Pointer(InputEventType::PointerUp, 2, {510, 500})}, 0.016f);
  EXPECT_TRUE(input.PointerHeld()) << "the second finger lifting is not the pointer lifting";
  input.Update({InputEvent::Pointer(InputEventType::PointerUp, 1, {10, 10})}, 0.016f);
  EXPECT_TRUE(input.PointerReleased());
  EXPECT_FALSE(input.PointerHeld());
}

TEST(Input, QuickLongStrokeIsASwipeAndShortOrSlowOnesAreNot) {
  // Strokes start at (100, 100) and y grows downwards, so ending at y 40 is Up. 40 pixels in 0.2
  // seconds is enough, 3 pixels is too short, and 40 pixels in 2 seconds is too slow.
  const struct {
    glm::vec2 to;
    float seconds;
    SwipeDirection expected;
  } cases[] = {
      {{140, 100}, 0.2f, SwipeDirection::Right}, {{60, 100}, 0.2f, SwipeDirection::Left},
      {{100, 40}, 0.2f, SwipeDirection::Up},     {{100, 160}, 0.2f, SwipeDirection::Down},
      {{103, 100}, 0.2f, SwipeDirection::None},  {{140, 100}, 2.0f, SwipeDirection::None},
  };
  for (const auto& c : cases) {
    Input input;
    input.SetScreenSize({1000, 600});  // one pixel per interface unit
    input.Update({InputEvent::Pointer(InputEventType::PointerDown, kMousePointer, {100, 100})}, 0.016f);
    // This frame's length serves as the stroke's duration; without a move event, the press and
    // release points alone give the direction.
    input.Update({InputEvent::Pointer(InputEventType::PointerUp, kMousePointer, c.to)}, c.seconds);
    EXPECT_EQ(input.Swipe(), c.expected) << c.to.x << "," << c.to.y << " in " << c.seconds;
  }
}

}  // namespace
}  // namespace orvik
