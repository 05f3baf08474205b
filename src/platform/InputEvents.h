#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace orvik {

// Raw input as the machine delivers it, in plain structs so that game code never sees the
// window library. The window backend fills an InputEventQueue while it polls; the headless
// backend's queue takes scripted events from tests and bots. The input layer drains it once
// a frame.

enum class InputEventType : std::uint8_t {
  PointerDown,        // pointerId, position
  PointerMove,        // pointerId, position (the mouse reports moves with no button held too)
  PointerUp,          // pointerId, position
  KeyDown,            // key, repeat
  KeyUp,              // key
  GamepadButtonDown,  // gamepadId, button
  GamepadButtonUp,    // gamepadId, button
  GamepadAxisMoved,   // gamepadId, axis, axisValue
  GamepadAdded,       // gamepadId
  GamepadRemoved,     // gamepadId
  WindowResized,      // size: the new drawable size in screen pixels
  QuitRequested,      // the window was closed; the backend's BeginFrame returns false next
};

// The keys the game reacts to. The phone's back button arrives as Escape.
enum class Key : std::uint8_t {
  Unknown,
  Left,
  Right,
  Up,
  Down,
  Enter,
  Escape,  // the back key
  Space,
  Tab,
  Backspace,
  A,
  D,
  W,
  S,
  P,
  Num1,
  Num2,
  Num3,
  F12,
  // Letters, digits and modifiers a player may bind an action to.
  B, C, E, F, G, H, I, J, K, L, M, N, O, Q, R, T, U, V, X, Y, Z,
  Num0, Num4, Num5, Num6, Num7, Num8, Num9,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Comma, Period, Slash, Semicolon,
  // The phone's own back button: always the back key, whatever the bindings say.
  SystemBack,
  Count,  // not a key: how many there are
};

enum class GamepadButton : std::uint8_t {
  DPadLeft,
  DPadRight,
  DPadUp,
  DPadDown,
  Confirm,  // the bottom face button
  Back,     // the right face button
  Start,
  LeftShoulder,
  RightShoulder,
  West,   // the left face button
  North,  // the top face button
  Select,       // the small button left of the centre
  LeftStick,    // a stick pressed in
  RightStick,
  LeftTrigger,  // a trigger pulled past half way
  RightTrigger,
  Count,  // not a button: how many there are
};

enum class GamepadAxis : std::uint8_t {
  LeftX,  // -1 left .. 1 right
  LeftY,  // -1 up .. 1 down
  RightX,
  RightY,
  LeftTrigger,  // 0 released .. 1 fully pressed
  RightTrigger,
};

// The mouse is pointer 0; touches get ids from 1 upwards for as long as the finger is down.
constexpr int kMousePointer = 0;

struct InputEvent {
  InputEventType type = InputEventType::KeyDown;
  int pointerId = kMousePointer;
  glm::vec2 position{0.0f};  // screen pixels, (0, 0) top-left, +Y down
  Key key = Key::Unknown;
  bool repeat = false;  // a key held down that the system repeats
  int gamepadId = -1;
  GamepadButton button = GamepadButton::Confirm;
  GamepadAxis axis = GamepadAxis::LeftX;
  float axisValue = 0.0f;
  glm::ivec2 size{0};

  static InputEvent Pointer(InputEventType type, int pointerId, glm::vec2 position) {
    InputEvent event;
    event.type = type;
    event.pointerId = pointerId;
    event.position = position;
    return event;
  }
  static InputEvent KeyEvent(InputEventType type, Key key, bool repeat = false) {
    InputEvent event;
    event.type = type;
    event.key = key;
    event.repeat = repeat;
    return event;
  }
  static InputEvent Gamepad(InputEventType type, int gamepadId) {
    InputEvent event;
    event.type = type;
    event.gamepadId = gamepadId;
    return event;
  }
  static InputEvent GamepadButtonEvent(InputEventType type, int gamepadId, GamepadButton button) {
    InputEvent event = Gamepad(type, gamepadId);
    event.button = button;
    return event;
  }
  static InputEvent GamepadAxisEvent(int gamepadId, GamepadAxis axis, float value) {
    InputEvent event = Gamepad(InputEventType::GamepadAxisMoved, gamepadId);
    event.axis = axis;
    event.axisValue = value;
    return event;
  }
  static InputEvent Resized(glm::ivec2 size) {
    InputEvent event;
    event.type = InputEventType::WindowResized;
    event.size = size;
    return event;
  }
  static InputEvent Quit() {
    InputEvent event;
    event.type = InputEventType::QuitRequested;
    return event;
  }
};

// Events in the order they happened. Drain hands them over by swapping arrays, so a frame
// allocates nothing once both arrays have grown to a frame's worth.
class InputEventQueue {
 public:
  void Push(const InputEvent& event) { events.push_back(event); }
  // Replaces the contents of `out` with every queued event and empties the queue.
  void Drain(std::vector<InputEvent>& out) {
    out.clear();
    out.swap(events);
  }
  bool Empty() const { return events.empty(); }
  std::size_t Size() const { return events.size(); }

 private:
  std::vector<InputEvent> events;
};

}  // namespace orvik
