#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/InputEvents.h"

namespace orvik {

// What the player does, as opposed to which key does it. Every action has two bindings, each a
// key or a gamepad button, so a keyboard and a pad (or two keys, or two buttons) can share it.
// Some input is fixed and never rebound, so no binding can lock a player out: the arrows, the
// d-pad and the left stick move through menus, the stick steers, Escape and the phone's back
// button go back, and the pointer presses whatever it touches.
enum class Action : std::uint8_t {
  Left,
  Right,
  FireProp,
  SpeedUp,  // the three skills, in the order of their buttons
  FlyBomb,
  Shield,
  Pause,
  Back,
  Confirm,
  Count,  // not an action: how many there are
};

inline constexpr std::size_t kActionCount = static_cast<std::size_t>(Action::Count);

struct Binding {
  enum class Kind : std::uint8_t { None, Key, Button };
  Kind kind = Kind::None;
  Key key = Key::Unknown;
  GamepadButton button = GamepadButton::Confirm;

  static Binding OfKey(Key key) { return {Kind::Key, key, GamepadButton::Confirm}; }
  static Binding OfButton(GamepadButton button) { return {Kind::Button, Key::Unknown, button}; }
  bool Empty() const { return kind == Kind::None; }
  bool operator==(const Binding& other) const;

  // "key:Q", "pad:LeftShoulder" or "none": how the preferences keep it.
  std::string Text() const;
  static std::optional<Binding> Parse(std::string_view text);
  // "Q", "Left arrow", "Pad LB": how the settings show it.
  std::string Label() const;
  // Whether a player may bind this: not Escape, the phone's back button or the window's own
  // F11 and F12.
  bool Bindable() const;
};

class InputBindings {
 public:
  static constexpr int kSlots = 2;
  // The stick steers from this deflection on; it lets go a little below (kStickLetGo of it),
  // so a stick resting at the threshold does not flicker.
  static constexpr float kDefaultDeadZone = 0.5f;
  static constexpr float kMinDeadZone = 0.1f, kMaxDeadZone = 0.9f;
  static constexpr float kStickLetGo = 0.6f;
  static constexpr std::string_view kKeyPrefix = "Settings.Bind.";
  static constexpr std::string_view kDeadZoneKey = "Settings.StickDeadZone";

  using Slots = std::array<Binding, kSlots>;

  static InputBindings Defaults();
  // The player's bindings from the preferences; an entry that does not read as a binding, or
  // that another action already holds, is logged and that slot keeps its default.
  static InputBindings Load();
  void Save() const;

  const Slots& Of(Action action) const { return slots[Index(action)]; }
  // Puts `binding` into the action's slot. If another slot holds it already, that slot takes
  // what this one held: bindings are swapped, never duplicated.
  void Bind(Action action, int slot, Binding binding);
  // The action the binding is on, if any.
  std::optional<Action> Holder(const Binding& binding) const;
  bool Binds(Action action, Key key) const;
  bool Binds(Action action, GamepadButton button) const;

  float DeadZone() const { return deadZone; }
  void SetDeadZone(float zone);

  // "Left", "FireProp": the action's name in the preferences.
  static std::string_view Name(Action action);
  // "Fire prop", "Flying bomb": the action as the settings show it.
  static std::string_view Caption(Action action);

  bool operator==(const InputBindings& other) const = default;

 private:
  static std::size_t Index(Action action) { return static_cast<std::size_t>(action); }
  static std::string PrefKey(Action action, int slot);

  std::array<Slots, kActionCount> slots{};
  float deadZone = kDefaultDeadZone;
};

}  // namespace orvik
