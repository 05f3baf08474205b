#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/InputBindings.h"
#include "platform/InputEvents.h"
#include "platform/Render.h"

namespace orvik {

enum class SwipeDirection : std::uint8_t { None, Left, Right, Up, Down };

// One pointer change of this frame, in the order it happened, so that a tap whose press and
// release arrive in the same frame still reaches the interface as a press and a release.
struct PointerStep {
  InputEventType type = InputEventType::PointerMove;  // PointerDown, PointerMove or PointerUp
  glm::vec2 position{0.0f};                           // screen pixels
};

// The devices as the game reads them in one frame. The mouse and the fingers are one pointer:
// the first to go down owns it until it lifts.
//
// The game reads actions (steer, fire, pause, back, confirm…), each held by the keys and pad
// buttons the player bound to it (see InputBindings); the left stick steers past its dead
// zone. The key view below is what the keyboard does, merged with a pad's fixed meaning: the
// d-pad and the left stick are the arrows, which move through menus whatever the bindings
// say, and the face buttons stand for Enter, Escape, Space and 1 to 3.
class Input {
 public:
  // With the default dead zone the stick counts as an arrow from this deflection on, and
  // lets go below the lower one, so a stick resting near the threshold does not flicker.
  static constexpr float kStickPress = InputBindings::kDefaultDeadZone;
  static constexpr float kStickRelease = InputBindings::kDefaultDeadZone * InputBindings::kStickLetGo;
  // A trigger counts as a button pulled past this.
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kTriggerRelease = 0.3f;
  // A release this far (interface units) from its press, quickly enough, is a swipe.
  static constexpr float kSwipeDistance = 30.0f;
  static constexpr float kSwipeSeconds = 0.6f;

  // The input that game code reaches without being handed one (the app sets it).
  static Input* Current();
  static void SetCurrent(Input* input);

  // Starts a frame: drains the backend's queue and applies every event in order.
  // `realSeconds` is the frame's unscaled time (swipes are timed with it).
  void Update(InputEventQueue& queue, float realSeconds);
  void Update(const std::vector<InputEvent>& events, float realSeconds);

  bool GetKey(Key key) const { return held[Index(key)]; }
  bool GetKeyDown(Key key) const { return down[Index(key)]; }
  bool GetKeyUp(Key key) const { return up[Index(key)]; }
  // A gamepad button held on any connected pad.
  bool GetGamepadButton(GamepadButton button) const;

  // The player's actions through their bindings.
  bool GetAction(Action action) const { return actionHeld[ActionIndex(action)]; }
  bool GetActionDown(Action action) const { return actionDown[ActionIndex(action)]; }
  bool GetActionUp(Action action) const { return actionUp[ActionIndex(action)]; }
  const InputBindings& Bindings() const { return bindings; }
  // Takes effect at once; what the new bindings hold now counts as held, with no press.
  void SetBindings(const InputBindings& changed);

  // Waiting for the key or pad button a player binds: the next bindable press is taken
  // instead of pressing anything, and Escape (or the phone's back button) gives up.
  enum class Capture : std::uint8_t { Off, Waiting, Taken, Cancelled };
  void BeginCapture() { capture = Capture::Waiting; }
  void EndCapture() { capture = Capture::Off; }
  Capture CaptureState() const { return capture; }
  const Binding& Captured() const { return captured; }

  // Pointer, in screen pixels.
  bool PointerHeld() const { return pointerId >= 0; }
  bool PointerPressed() const { return pointerPressed; }
  bool PointerReleased() const { return pointerReleased; }
  glm::vec2 PointerPosition() const { return pointerPosition; }
  glm::vec2 PointerPressPosition() const { return pressPosition; }
  const std::vector<PointerStep>& PointerSteps() const { return pointerSteps; }
  // Set in the frame the pointer lifted after a quick, long enough stroke.
  SwipeDirection Swipe() const { return swipe; }

  // The screen the pointer moves on; window resize events keep it current.
  void SetScreenSize(glm::ivec2 size) { space = InterfaceSpace::ForScreen(size); }
  const InterfaceSpace& Space() const { return space; }

  const std::vector<int>& Gamepads() const { return gamepadIds; }
  bool QuitRequested() const { return quitRequested; }

 private:
  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  static std::size_t ActionIndex(Action action) { return static_cast<std::size_t>(action); }

  struct Gamepad {
    int id = -1;
    std::uint32_t buttons = 0;
    glm::vec2 stick{0.0f};
    bool stickLeft = false, stickRight = false, stickUp = false, stickDown = false;
    bool Holds(Key key) const;
  };

  bool ActionHeldNow(Action action) const;
  // Brings every action up to date with the devices; `edges` records presses and releases.
  void SettleActions(bool edges);
  // While a binding is awaited, a press is taken for it; true when it was.
  bool TakeForCapture(const Binding& pressed, bool cancels);

  void Apply(const InputEvent& event);
  void ApplyPointer(const InputEvent& event);
  // Runs `change` on a source of `key` and records the edge if the merged key changed.
  template <typename Change>
  void ChangeKey(Key key, Change change);
  // Records the edge of `key` if its merged state is no longer `before`.
  void Settle(Key key, bool before);
  bool Merged(Key key) const;
  Gamepad* FindPad(int id);
  void AddPad(int id);
  void RemovePad(int id);
  void MoveStick(Gamepad& pad, GamepadAxis axis, float value);
  void MoveTrigger(Gamepad& pad, GamepadAxis axis, float value);

  std::array<bool, kKeyCount> keyboard{};
  std::array<bool, kKeyCount> held{};
  std::array<bool, kKeyCount> down{};
  std::array<bool, kKeyCount> up{};
  std::array<bool, kActionCount> actionHeld{};
  std::array<bool, kActionCount> actionDown{};
  std::array<bool, kActionCount> actionUp{};
  InputBindings bindings = InputBindings::Defaults();
  Capture capture = Capture::Off;
  Binding captured;
  std::vector<Gamepad> pads;
  std::vector<int> gamepadIds;

  int pointerId = -1;
  bool pointerPressed = false;
  bool pointerReleased = false;
  glm::vec2 pointerPosition{0.0f};
  glm::vec2 pressPosition{0.0f};
  double clock = 0.0;
  double pressTime = 0.0;
  SwipeDirection swipe = SwipeDirection::None;
  std::vector<PointerStep> pointerSteps;
  std::vector<InputEvent> drained;
  InterfaceSpace space;
  bool quitRequested = false;
};

}  // namespace orvik
