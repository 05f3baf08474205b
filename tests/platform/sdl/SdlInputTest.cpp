/*
 * Feeds hand-made SDL events to SdlInput and checks the game events that come out for keys, mouse,
 * fingers and controllers. The fixture's Translate runs one event through the input object and
 * empties the queue, so a result holds that event's output alone. An event the game has no use for
 * gives an empty result. The input object keeps its finger ids between calls, so the order of
 * calls matters in the finger test.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlInput.h"

namespace orvik {
namespace {

// SDL's events are plain structs, so translation is checked without a display.
class SdlInputTest : public testing::Test {
 protected:
  // The mouse and the fingers are scaled differently: window points are multiplied by 2, while
  // SDL's finger positions run from 0 to 1 and are multiplied by 1280 by 768.
  void SetUp() override { input.SetScreen({2.0f, 2.0f}, {1280, 768}); }

  std::vector<InputEvent> Translate(const SDL_Event& event) {
    input.Translate(event, queue);
    std::vector<InputEvent> events;
    queue.Drain(events);
    return events;
  }
  // The scancode stays unknown unless given, so the left arrow and Escape cases pass on the
  // keycode alone.
  static SDL_Event Key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN,
                       bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.repeat = repeat ? 1 : 0;
    return event;
  }
  static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }

  SdlInput input;
  InputEventQueue queue;
};

TEST_F(SdlInputTest, KeysTheGameKnowsBecomeKeyEvents) {
  auto events = Translate(Key(SDL_KEYDOWN, SDLK_LEFT));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEventType::KeyDown);
  EXPECT_EQ(events[0].key, Key::Left);
  EXPECT_FALSE(events[0].repeat);

  events = Translate(Key(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, true));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, Key::A);
  EXPECT_TRUE(events[0].repeat);

  events = Translate(Key(SDL_KEYUP, SDLK_ESCAPE));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEventType::KeyUp);
  EXPECT_EQ(events[0].key, Key::Escape);

  events = Translate(Key(SDL_KEYDOWN, SDLK_AC_BACK, SDL_SCANCODE_AC_BACK));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, Key::SystemBack) << "the phone's back button is its own key, always the back key";

  EXPECT_TRUE(Translate(Key(SDL_KEYDOWN, SDLK_F5)).empty());
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsPointerZeroInDrawablePixels) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 10;
  press.button.y = 20;
  auto events = Translate(press);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEventType::PointerDown);
  EXPECT_EQ(events[0].pointerId, kMousePointer);
  EXPECT_EQ(events[0].position, glm::vec2(20.0f, 40.0f)) << "two drawable pixels per window point";

  press.button.button = SDL_BUTTON_RIGHT;
  EXPECT_TRUE(Translate(press).empty());
  press.button.button = SDL_BUTTON_LEFT;
  // The button is the left one again, so the source of the press is the sole reason for dropping
  // it.
  press.button.which = SDL_TOUCH_MOUSEID;
  EXPECT_TRUE(Translate(press).empty()) << "SDL's mouse copy of a touch would press twice";
}

TEST_F(SdlInputTest, FingersGetSmallPointerIdsThatAreReusedWhenLifted) {
  auto first = Translate(Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f));
  auto second = Translate(Finger(SDL_FINGERDOWN, 42, 0.0f, 1.0f));
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(first[0].pointerId, 1);
  // 0.5 * 1280 = 640 and 0.25 * 768 = 192.
  EXPECT_EQ(first[0].position, glm::vec2(640.0f, 192.0f));
  EXPECT_EQ(second[0].pointerId, 2);

  auto lifted = Translate(Finger(SDL_FINGERUP, 9001, 0.5f, 0.5f));
  ASSERT_EQ(lifted.size(), 1u);
  EXPECT_EQ(lifted[0].type, InputEventType::PointerUp);
  EXPECT_EQ(lifted[0].pointerId, 1);

  // Motion does not claim an id: finger 9001 gave up id 1 when it was lifted, so its later motion
  // yields nothing.
  EXPECT_TRUE(Translate(Finger(SDL_FINGERMOTION, 9001, 0.1f, 0.1f)).empty()) << "that finger is gone";
  auto moved = Translate(Finger(SDL_FINGERMOTION, 42, 0.1f, 0.1f));
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].type, InputEventType::PointerMove);
  EXPECT_EQ(moved[0].pointerId, 2);
  // Finger 42 still holds id 2, so finger 7 gets the free 1 and not a 3.
  EXPECT_EQ(Translate(Finger(SDL_FINGERDOWN, 7, 0.0f, 0.0f))[0].pointerId, 1) << "the freed id comes back";
}

TEST_F(SdlInputTest, ControllerButtonsAndSticksArePlainValues) {
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.which = 3;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  auto events = Translate(button);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].type, InputEventType::GamepadButtonDown);
  EXPECT_EQ(events[0].gamepadId, 3);
  EXPECT_EQ(events[0].button, GamepadButton::Confirm);
  // The guide button has no counterpart in the game, so it yields no event.
  button.cbutton.button = SDL_CONTROLLER_BUTTON_GUIDE;
  EXPECT_TRUE(Translate(button).empty());

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 3;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The lowest 16-bit value must land on -1 itself; a plain division by 32767 would give about
  // -1.00003 and fail.
  axis.caxis.value = -32768;
  events = Translate(axis);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].axis, GamepadAxis::LeftX);
  EXPECT_FLOAT_EQ(events[0].axisValue, -1.0f);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  // Half of the range: 16384 / 32767 is about 0.500015 and 16384 / 32768 is 0.5, and the tolerance
  // takes either.
  axis.caxis.value = 16384;
  events = Translate(axis);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].axis, GamepadAxis::RightTrigger);
  EXPECT_NEAR(events[0].axisValue, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace orvik
