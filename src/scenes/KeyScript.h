#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/InputBindings.h"
#include "platform/InputEvents.h"
#include "platform/Json.h"
#include "shared/UISceneModuleType.h"

// A walk through the game's screens as a player's input, one command a line:
//   press KEY        presses and releases a key: up, down, left, right, enter, escape, space,
//                    backspace, a letter or a digit
//   pad BUTTON       presses and releases a gamepad button: a, b, x, y, start, select, lb, rb,
//                    lt, rt, or dpad-left, dpad-right, dpad-up, dpad-down
//   bound ACTION BINDING
//                    stops the script unless the action holds that binding (as the settings
//                    keep it: bound FireProp pad:LeftShoulder, bound Left key:Q)
//   click BUTTON     the mouse presses and lets go over the middle of a shown button, named
//                    as it is found under the current screen (LevelGameButton; Item02/LevelButton
//                    for a LevelButton under Item02) or under a named screen first
//                    (PropertyDisplay/AddButton)
//   wait SECONDS     lets the game run that long
//   until MODULE     waits until the screen MODULE (MainInterface, LevelInfo, GameEndingScore
//                    …) is the current one and no scene is loading; 600 s at most
//   race SECONDS     waits until the race's own clock, counted in fixed steps from the start,
//                    shows SECONDS: the same moment of the same seed's race, to within a frame,
//                    on any machine and at any frame rate (for a shot of a throw or a drift);
//                    600 s at most
//   clock ±AMOUNT    turns the game's clock forwards or backwards: +300, -2h, +1d (s, m, h, d)
//   away +AMOUNT     the game goes to the background, the clock moves on by AMOUNT, and the
//                    game comes back, as a phone's player who switches away for a while
//   mark             remembers the profile as it is now, for `changed`
//   expect VALUE OP WANTED
//                    checks a value of the profile: Item.Coin, SignInTimes, or the Nth entry of
//                    a "|" list, Achievement.State[0]; OP is = != < <= > >= (numbers, or text
//                    for = and !=, "" for empty) or `changed`, the difference since the last mark
//   shot FILE        writes the frame on screen to FILE as a PNG (a window only: a headless run
//                    goes on without it)
// Blank lines and lines starting with # are skipped.
struct KeyScript {
  enum class Kind { Press, Pad, Bound, Click, Wait, Until, Race, Clock, Away, Mark, Expect, Shot };
  enum class Compare { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Changed };
  struct Step {
    Kind kind = Kind::Wait;
    orvik::Key key = orvik::Key::Unknown;
    orvik::GamepadButton button = orvik::GamepadButton::Confirm;
    orvik::Action action = orvik::Action::Left;
    orvik::Binding binding;
    float seconds = 0.0f;
    std::int64_t clockSeconds = 0;
    UISceneModuleType module = UISceneModuleType::MainInterface;
    // click: the button's path; expect: the value's path and the wanted value; shot: the file.
    std::string path;
    std::string wanted;
    Compare compare = Compare::Equal;
    int line = 0;
  };
  static constexpr float kUntilLimit = 600.0f;

  std::vector<Step> steps;

  // Nothing, with the reason (line and text) in `error`, for a script that does not parse.
  static std::optional<KeyScript> Parse(std::string_view text, std::string& error);
  bool TakesScreenshots() const;
};

// Plays a script into an input queue, one step at a time, a frame after another.
class KeyScriptPlayer {
 public:
  // What the script asks of the game beyond its input.
  struct Hooks {
    // Writes the frame on screen; unset in a run without a window.
    std::function<bool(const std::filesystem::path& file)> screenshot;
    // Sends the game to the background for `seconds` of the clock and brings it back.
    std::function<void(std::int64_t seconds)> away;
  };

  explicit KeyScriptPlayer(KeyScript script, Hooks hooks = {}) : script(std::move(script)), hooks(std::move(hooks)) {}

  // One frame: queues what the current step presses and moves on when it is done. `seconds`
  // is the frame's length.
  void Frame(orvik::InputEventQueue& queue, float seconds);
  bool Finished() const { return next >= script.steps.size() || !failure.empty(); }
  // Why the script stopped early (an `until` that never came, a button not shown, a value not
  // as expected), or empty.
  const std::string& Failure() const { return failure; }

 private:
  // The pad the script presses; it is plugged in with the first press.
  static constexpr int kPadId = 90;

  static bool IsCurrent(UISceneModuleType module);
  // The middle of the shown button `path` names, in screen pixels; nothing when it is not shown.
  static std::optional<glm::vec2> ButtonPoint(const std::string& path);
  // The current screen and the button in focus, for a script that lost its way.
  static std::string Whereabouts();
  // Empty when the profile's value meets the step, else what it holds.
  std::string Check(const KeyScript::Step& step) const;
  void Fail(const KeyScript::Step& step, const std::string& why);
  // One frame of a press and release: down on the first, up on the second. True when done.
  bool PressAndRelease(orvik::InputEventQueue& queue, const KeyScript::Step& step);

  KeyScript script;
  Hooks hooks;
  std::size_t next = 0;
  float waited = 0.0f;
  bool down = false;
  bool padAnnounced = false;
  glm::vec2 clickPoint{0.0f};
  orvik::Json marked;
  std::string failure;
};
