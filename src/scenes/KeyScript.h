#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputBindings.h"
#include "platform/InputEvents.h"
#include "shared/UISceneModuleType.h"

// A walk through the game's screens as key presses, one command a line:
//   press KEY        presses and releases a key: up, down, left, right, enter, escape, space,
//                    backspace, a letter or a digit
//   pad BUTTON       presses and releases a gamepad button: a, b, x, y, start, select, lb, rb,
//                    lt, rt, or dpad-left, dpad-right, dpad-up, dpad-down
//   bound ACTION BINDING
//                    stops the script unless the action holds that binding (as the settings
//                    keep it: bound FireProp pad:LeftShoulder, bound Left key:Q)
//   wait SECONDS     lets the game run that long
//   until MODULE     waits until the screen MODULE (MainInterface, LevelInfo, GameEndingScore
//                    …) is the current one and no scene is loading; 600 s at most
// Blank lines and lines starting with # are skipped.
struct KeyScript {
  enum class Kind { Press, Pad, Bound, Wait, Until };
  struct Step {
    Kind kind = Kind::Wait;
    orvik::Key key = orvik::Key::Unknown;
    orvik::GamepadButton button = orvik::GamepadButton::Confirm;
    orvik::Action action = orvik::Action::Left;
    orvik::Binding binding;
    float seconds = 0.0f;
    UISceneModuleType module = UISceneModuleType::MainInterface;
    int line = 0;
  };
  static constexpr float kUntilLimit = 600.0f;

  std::vector<Step> steps;

  // Nothing, with the reason (line and text) in `error`, for a script that does not parse.
  static std::optional<KeyScript> Parse(std::string_view text, std::string& error);
};

// Plays a script into an input queue, one step at a time, a frame after another.
class KeyScriptPlayer {
 public:
  explicit KeyScriptPlayer(KeyScript script) : script(std::move(script)) {}

  // One frame: queues what the current step presses and moves on when it is done. `seconds`
  // is the frame's length.
  void Frame(orvik::InputEventQueue& queue, float seconds);
  bool Finished() const { return next >= script.steps.size() || !failure.empty(); }
  // Why the script stopped early (an `until` that never came), or empty.
  const std::string& Failure() const { return failure; }

 private:
  static bool IsCurrent(UISceneModuleType module);

  // The pad the script presses; it is plugged in with the first press.
  static constexpr int kPadId = 90;

  KeyScript script;
  std::size_t next = 0;
  bool padPlugged = false;
  float waited = 0.0f;
  bool keyDown = false;
  std::string failure;
};
