/*
 * Turns the player's control choices into text and back, and keeps the table that says which keys
 * and pad buttons trigger which action. Three constant tables drive it: two give each key and
 * button its stored name and its shown label, the third gives each action its name, caption and
 * default pair. Loading starts from the defaults and replays each stored entry through the same
 * swap that a change by the player uses, so no key or button ends up in two slots. Saving writes
 * every slot back under the key that loading reads.
 */
#include "platform/InputBindings.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace orvik {
namespace {

// The name is the part after "key:" in a stored binding, so changing one makes entries already
// saved under the old name unreadable. The label can change freely, since nothing parses it.
struct KeyName {
  Key key;
  std::string_view name;   // kept in the preferences
  std::string_view label;  // shown to the player
};

// A key without a row here has no text form: it is written as "none", shown as "-" and cannot be
// bound. Escape, F12 and SystemBack have rows, so they parse and have labels, but Bindable still
// refuses them. Names must be unique, because Parse takes the first match.
constexpr KeyName kKeyNames[] = {
    {Key::Left, "Left", "Left arrow"},   {Key::Right, "Right", "Right arrow"}, {Key::Up, "Up", "Up arrow"},
    {Key::Down, "Down", "Down arrow"},   {Key::Enter, "Enter", "Enter"},       {Key::Escape, "Escape", "Escape"},
    {Key::Space, "Space", "Space"},      {Key::Tab, "Tab", "Tab"},             {Key::Backspace, "Backspace", "Backspace"},
    {Key::A, "A", "A"},                  {Key::B, "B", "B"},                   {Key::C, "C", "C"},
    {Key::D, "D", "D"},                  {Key::E, "E", "E"},                   {Key::F, "F", "F"},
    {Key::G, "G", "G"},                  {Key::H, "H", "H"},                   {Key::I, "I", "I"},
    {Key::J, "J", "J"},                  {Key::K, "K", "K"},                   {Key::L, "L", "L"},
    {Key::M, "M", "M"},                  {Key::N, "N", "N"},                   {Key::O, "O", "O"},
    {Key::P, "P", "P"},                  {Key::Q, "Q", "Q"},                   {Key::R, "R", "R"},
    {Key::S, "S", "S"},                  {Key::T, "T", "T"},                   {Key::U, "U", "U"},
    {Key::V, "V", "V"},                  {Key::W, "W", "W"},                   {Key::X, "X", "X"},
    {Key::Y, "Y", "Y"},                  {Key::Z, "Z", "Z"},                   {Key::Num0, "0", "0"},
    {Key::Num1, "1", "1"},               {Key::Num2, "2", "2"},                {Key::Num3, "3", "3"},
    {Key::Num4, "4", "4"},               {Key::Num5, "5", "5"},                {Key::Num6, "6", "6"},
    {Key::Num7, "7", "7"},               {Key::Num8, "8", "8"},                {Key::Num9, "9", "9"},
    {Key::LeftShift, "LeftShift", "Left Shift"},   {Key::RightShift, "RightShift", "Right Shift"},
    {Key::LeftCtrl, "LeftCtrl", "Left Ctrl"},      {Key::RightCtrl, "RightCtrl", "Right Ctrl"},
    {Key::LeftAlt, "LeftAlt", "Left Alt"},         {Key::RightAlt, "RightAlt", "Right Alt"},
    {Key::Comma, "Comma", ","},          {Key::Period, "Period", "."},         {Key::Slash, "Slash", "/"},
    {Key::Semicolon, "Semicolon", ";"},  {Key::F12, "F12", "F12"},             {Key::SystemBack, "SystemBack", "Back"},
};

struct ButtonName {
  GamepadButton button;
  std::string_view name;
  std::string_view label;
};

// Stored names follow the letters on the pad, not the enumerators: Confirm is kept as "A" and Back
// as "B". They may coincide with key names, because the "pad:" prefix keeps "pad:A" apart from
// "key:A".
constexpr ButtonName kButtonNames[] = {
    {GamepadButton::DPadLeft, "DPadLeft", "D-pad left"},   {GamepadButton::DPadRight, "DPadRight", "D-pad right"},
    {GamepadButton::DPadUp, "DPadUp", "D-pad up"},         {GamepadButton::DPadDown, "DPadDown", "D-pad down"},
    {GamepadButton::Confirm, "A", "Pad A"},                {GamepadButton::Back, "B", "Pad B"},
    {GamepadButton::West, "X", "Pad X"},                   {GamepadButton::North, "Y", "Pad Y"},
    {GamepadButton::Start, "Start", "Pad Start"},          {GamepadButton::Select, "Select", "Pad Select"},
    {GamepadButton::LeftShoulder, "LeftShoulder", "Pad LB"}, {GamepadButton::RightShoulder, "RightShoulder", "Pad RB"},
    {GamepadButton::LeftTrigger, "LeftTrigger", "Pad LT"}, {GamepadButton::RightTrigger, "RightTrigger", "Pad RT"},
    {GamepadButton::LeftStick, "LeftStick", "Left stick press"}, {GamepadButton::RightStick, "RightStick", "Right stick press"},
};

struct ActionName {
  Action action;
  std::string_view name;
  std::string_view caption;
  Binding first, second;
};

// Rows must stand in the order of the Action enum, because Entry uses the action's value as the
// row index. The two bindings in a row become slots 0 and 1.
const ActionName kActions[] = {
    {Action::Left, "Left", "Steer left", Binding::OfKey(Key::Left), Binding::OfButton(GamepadButton::DPadLeft)},
    {Action::Right, "Right", "Steer right", Binding::OfKey(Key::Right), Binding::OfButton(GamepadButton::DPadRight)},
    {Action::FireProp, "FireProp", "Fire prop", Binding::OfKey(Key::Space), Binding::OfButton(GamepadButton::West)},
    {Action::SpeedUp, "SpeedUp", "Speed-up", Binding::OfKey(Key::Num1), Binding::OfButton(GamepadButton::North)},
    {Action::FlyBomb, "FlyBomb", "Flying bomb", Binding::OfKey(Key::Num2),
     Binding::OfButton(GamepadButton::LeftShoulder)},
    {Action::Shield, "Shield", "Shield", Binding::OfKey(Key::Num3), Binding::OfButton(GamepadButton::RightShoulder)},
    {Action::Pause, "Pause", "Pause", Binding::OfKey(Key::P), Binding::OfButton(GamepadButton::Start)},
    {Action::Back, "Back", "Back", Binding::OfKey(Key::Backspace), Binding::OfButton(GamepadButton::Back)},
    {Action::Confirm, "Confirm", "Confirm", Binding::OfKey(Key::Enter), Binding::OfButton(GamepadButton::Confirm)},
};
// Catches an action added without a row, or a row without an action. It compares only the count,
// so two rows in the wrong order still compile.
static_assert(std::size(kActions) == kActionCount);

// The action must be a real one: Action::Count would index one past the last row.
const ActionName& Entry(Action action) { return kActions[static_cast<std::size_t>(action)]; }

const KeyName* FindKey(Key key) {
  for (const KeyName& entry : kKeyNames)
    if (entry.key == key) return &entry;
  return nullptr;
}

const ButtonName* FindButton(GamepadButton button) {
  for (const ButtonName& entry : kButtonNames)
    if (entry.button == button) return &entry;
  return nullptr;
}

}  // namespace

// Only the field that the kind selects is compared, so a leftover value in the other one never
// makes two bindings differ. Two empty bindings are equal.
bool Binding::operator==(const Binding& other) const {
  if (kind != other.kind) return false;
  if (kind == Kind::Key) return key == other.key;
  if (kind == Kind::Button) return button == other.button;
  return true;
}

std::string Binding::Text() const {
  if (kind == Kind::Key)
    if (const KeyName* entry = FindKey(key)) return "key:" + std::string(entry->name);
  if (kind == Kind::Button)
    if (const ButtonName* entry = FindButton(button)) return "pad:" + std::string(entry->name);
  return "none";
}

// The inverse of Text for everything in the tables: "pad:LeftShoulder" loses its four-character
// prefix and "LeftShoulder" is looked up. "none" gives an empty binding, which is a valid result,
// while nullopt means the text could not be read. Matching is exact, including case, and whether a
// player may use the key is left to Bindable.
std::optional<Binding> Binding::Parse(std::string_view text) {
  if (text == "none") return Binding{};
  if (text.starts_with("key:")) {
    for (const KeyName& entry : kKeyNames)
      if (entry.name == text.substr(4)) return OfKey(entry.key);
  } else if (text.starts_with("pad:")) {
    for (const ButtonName& entry : kButtonNames)
      if (entry.name == text.substr(4)) return OfButton(entry.button);
  }
  return std::nullopt;
}

std::string Binding::Label() const {
  if (kind == Kind::Key)
    if (const KeyName* entry = FindKey(key)) return std::string(entry->label);
  if (kind == Kind::Button)
    if (const ButtonName* entry = FindButton(button)) return std::string(entry->label);
  return "-";
}

// An empty binding is not bindable, so a caller that accepts cleared slots has to test Empty
// first, as Load does.
bool Binding::Bindable() const {
  if (kind == Kind::Button) return FindButton(button) != nullptr;
  if (kind != Kind::Key) return false;
  return FindKey(key) && key != Key::Escape && key != Key::SystemBack && key != Key::F12;
}

InputBindings InputBindings::Defaults() {
  InputBindings bindings;
  // The slot is found through the row's own action, so this loop does not depend on the order of
  // the table.
  for (const ActionName& entry : kActions) bindings.slots[Index(entry.action)] = {entry.first, entry.second};
  return bindings;
}

std::string_view InputBindings::Name(Action action) { return Entry(action).name; }
std::string_view InputBindings::Caption(Action action) { return Entry(action).caption; }

// Slots count from 0 in code but from 1 in the preferences: FireProp's slot 0 is kept under
// "Settings.Bind.FireProp.1".
std::string InputBindings::PrefKey(Action action, int slot) {
  return std::string(kKeyPrefix) + std::string(Name(action)) + "." + std::to_string(slot + 1);
}

std::optional<Action> InputBindings::Holder(const Binding& binding) const {
  // Several slots may be empty at once, so an empty binding has no single holder.
  if (binding.Empty()) return std::nullopt;
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (const Binding& held : slots[a])
      if (held == binding) return static_cast<Action>(a);
  return std::nullopt;
}

// An example from the defaults: binding Space to Pause's slot 0 gives FireProp's slot 0 the P that
// Pause held. If the target slot was empty, the other slot becomes empty instead. Bindable is not
// checked here, so callers must do that themselves.
void InputBindings::Bind(Action action, int slot, Binding binding) {
  if (slot < 0 || slot >= kSlots || action >= Action::Count) return;
  Binding& target = slots[Index(action)][static_cast<std::size_t>(slot)];
  // Past this return the target cannot match the binding, so the loop below changes only other
  // slots and the target keeps its old value until the swap is done.
  if (target == binding) return;
  // Empty bindings are exempt from the swap: clearing a slot must not hand its old key to some
  // other slot that is already empty.
  if (!binding.Empty())
    for (Slots& other : slots)
      for (Binding& held : other)
        if (held == binding) held = target;
  target = binding;
}

bool InputBindings::Binds(Action action, Key key) const {
  const Binding wanted = Binding::OfKey(key);
  const Slots& held = Of(action);
  return std::find(held.begin(), held.end(), wanted) != held.end();
}

bool InputBindings::Binds(Action action, GamepadButton button) const {
  const Binding wanted = Binding::OfButton(button);
  const Slots& held = Of(action);
  return std::find(held.begin(), held.end(), wanted) != held.end();
}

void InputBindings::SetDeadZone(float zone) {
  // Clamping would let a NaN through, since every comparison with it is false, so non-finite
  // values leave the old zone in place. Finite ones are pulled into range: 0.05 becomes 0.1 and
  // 1.5 becomes 0.9.
  if (!std::isfinite(zone)) return;
  deadZone = std::clamp(zone, kMinDeadZone, kMaxDeadZone);
}

InputBindings InputBindings::Load() {
  // Starting from the defaults lets a missing entry simply be skipped. Its slot may still change
  // through a swap: if only "Settings.Bind.Left.1" is stored, as "key:Right", Left takes the right
  // arrow and Right's first slot takes the left arrow.
  InputBindings bindings = Defaults();
  const InputBindings defaults = bindings;
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    for (int slot = 0; slot < kSlots; ++slot) {
      const std::string key = PrefKey(action, slot);
      if (!Prefs::HasKey(key)) continue;
      // The fallback "?" is not a binding Parse accepts, so if it comes back the entry is reported
      // below like any other unreadable one.
      const std::string text = Prefs::GetString(key, "?");
      const std::optional<Binding> binding = Binding::Parse(text);
      // "none" passes, so a slot the player cleared stays cleared. Text that parses but names a
      // reserved key, such as "key:Escape", is turned away here, before Bind could accept it.
      if (!binding || (!binding->Empty() && !binding->Bindable())) {
        Log::Warning("Settings: ", key, " = \"", text, "\" is not a key or pad button; it stays ",
                     defaults.slots[a][static_cast<std::size_t>(slot)].Label());
        continue;
      }
      // Stored bindings are applied as the player made them, one after the other: a binding
      // met twice is swapped as it was when it was chosen.
      bindings.Bind(action, slot, *binding);
    }
  }
  if (Prefs::HasKey(kDeadZoneKey)) {
    // The fallback of -1 lies outside the valid range and so leads to the warning. Unlike
    // SetDeadZone, an out-of-range value is refused here, not clamped, and a NaN fails both
    // comparisons and is refused too.
    const float zone = Prefs::GetFloat(kDeadZoneKey, -1.0f);
    if (zone >= kMinDeadZone && zone <= kMaxDeadZone)
      bindings.deadZone = zone;
    else
      Log::Warning("Settings: ", kDeadZoneKey, " is not a dead zone from ", kMinDeadZone, " to ", kMaxDeadZone,
                   "; it stays ", kDefaultDeadZone);
  }
  return bindings;
}

// Every slot is written, defaults and empty ones included. A cleared slot has to be stored as
// "none", because Load would read a missing entry as the default.
void InputBindings::Save() const {
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (int slot = 0; slot < kSlots; ++slot)
      Prefs::SetString(PrefKey(static_cast<Action>(a), slot), slots[a][static_cast<std::size_t>(slot)].Text());
  Prefs::SetFloat(kDeadZoneKey, deadZone);
}

}  // namespace orvik
