/*
 * Turns a frame's device events into state the game can poll: a merged key view, the bound actions
 * and a single pointer. Update clears the last frame's edges, then applies the events one by one,
 * settling each before the next, so a press and its release in one frame leave both a down and an
 * up edge. The keyboard and pad states carry over between frames, and `held` and `actionHeld` are
 * derived from them. A key's edge comes from comparing Merged before and after a change, so a
 * source is changed inside ChangeKey or between Merged and Settle, except when a press is taken
 * for a binding.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvik {
namespace {

// Borrowed, never deleted here, and null until SetCurrent is called, so the Input has to outlive
// its time as the current one.
Input* current = nullptr;

// Gives the button's place in Gamepad::buttons. The shift is defined only for values below 32, so
// an event's button is checked against Count first.
std::uint32_t Bit(GamepadButton button) { return 1u << static_cast<unsigned>(button); }

// The key a gamepad button stands for, Unknown when it stands for none.
Key KeyOf(GamepadButton button) {
  // Has to agree with Gamepad::Holds: this picks the key whose edge is watched when a button
  // changes, and Holds decides whether that key is down. A button listed in only one of them would
  // leave the key view out of date.
  switch (button) {
    case GamepadButton::DPadLeft: return Key::Left;
    case GamepadButton::DPadRight: return Key::Right;
    case GamepadButton::DPadUp: return Key::Up;
    case GamepadButton::DPadDown: return Key::Down;
    case GamepadButton::Confirm: return Key::Enter;
    case GamepadButton::Back: return Key::Escape;
    // In a race: the held prop, then the three skills, as on the keyboard.
    case GamepadButton::West: return Key::Space;
    case GamepadButton::North: return Key::Num1;
    case GamepadButton::LeftShoulder: return Key::Num2;
    case GamepadButton::RightShoulder: return Key::Num3;
    default: return Key::Unknown;
  }
}

// In the same order as `flags` and `deflections` in MoveStick, which share its index.
constexpr Key kStickKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down};

}  // namespace

Input* Input::Current() { return current; }
void Input::SetCurrent(Input* input) { current = input; }

bool Input::Gamepad::Holds(Key key) const {
  // The key view keeps a pad's fixed meaning; the bindings act on the actions only.
  switch (key) {
    case Key::Left: return stickLeft || (buttons & Bit(GamepadButton::DPadLeft));
    case Key::Right: return stickRight || (buttons & Bit(GamepadButton::DPadRight));
    case Key::Up: return stickUp || (buttons & Bit(GamepadButton::DPadUp));
    case Key::Down: return stickDown || (buttons & Bit(GamepadButton::DPadDown));
    case Key::Enter: return buttons & Bit(GamepadButton::Confirm);
    case Key::Escape: return buttons & Bit(GamepadButton::Back);
    case Key::Space: return buttons & Bit(GamepadButton::West);
    case Key::Num1: return buttons & Bit(GamepadButton::North);
    case Key::Num2: return buttons & Bit(GamepadButton::LeftShoulder);
    case Key::Num3: return buttons & Bit(GamepadButton::RightShoulder);
    default: return false;
  }
}

void Input::Update(InputEventQueue& queue, float realSeconds) {
  queue.Drain(drained);
  Update(drained, realSeconds);
}

void Input::Update(const std::vector<InputEvent>& events, float realSeconds) {
  // Only what belongs to a single frame is cleared. Held keys, pads, the pointer's owner and the
  // capture state live on.
  down.fill(false);
  up.fill(false);
  actionDown.fill(false);
  actionUp.fill(false);
  pointerPressed = false;
  pointerReleased = false;
  swipe = SwipeDirection::None;
  pointerSteps.clear();
  clock += realSeconds;
  for (const InputEvent& event : events) Apply(event);
}

bool Input::GetGamepadButton(GamepadButton button) const {
  return std::any_of(pads.begin(), pads.end(),
                     [&](const Gamepad& pad) { return (pad.buttons & Bit(button)) != 0; });
}

void Input::SetBindings(const InputBindings& changed) {
  bindings = changed;
  // Feeds each stick its own last position again, so a new dead zone applies without waiting for
  // the stick to move. This has to come before the actions are settled, as they read the stick
  // flags.
  for (Gamepad& pad : pads) {
    MoveStick(pad, GamepadAxis::LeftX, pad.stick.x);
    MoveStick(pad, GamepadAxis::LeftY, pad.stick.y);
  }
  SettleActions(false);
}

bool Input::ActionHeldNow(Action action) const {
  // Reads the raw keyboard rather than `held`, so a pad button's fixed key meaning cannot trigger
  // an action bound to that key.
  for (const Binding& binding : bindings.Of(action)) {
    if (binding.kind == Binding::Kind::Key && keyboard[Index(binding.key)]) return true;
    if (binding.kind == Binding::Kind::Button && GetGamepadButton(binding.button)) return true;
  }
  // The stick steers left and right whatever the lists above hold.
  switch (action) {
    case Action::Left:
      return std::any_of(pads.begin(), pads.end(), [](const Gamepad& pad) { return pad.stickLeft; });
    case Action::Right:
      return std::any_of(pads.begin(), pads.end(), [](const Gamepad& pad) { return pad.stickRight; });
    // Escape and the phone's back button always go back, so no binding can trap a player.
    case Action::Back: return keyboard[Index(Key::Escape)] || keyboard[Index(Key::SystemBack)];
    default: return false;
  }
}

// With `edges` false the held state is brought up to date silently. The next call then finds no
// difference, so something already held is not reported later as a fresh press.
void Input::SettleActions(bool edges) {
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const bool now = ActionHeldNow(static_cast<Action>(a));
    if (edges && now && !actionHeld[a]) actionDown[a] = true;
    if (edges && !now && actionHeld[a]) actionUp[a] = true;
    actionHeld[a] = now;
  }
}

// Returning true means the press is used up and the caller must not report it. Giving up is tested
// before Bindable, so a cancelling key ends the wait whether or not it could be bound.
bool Input::TakeForCapture(const Binding& pressed, bool cancels) {
  if (capture != Capture::Waiting) return false;
  if (cancels) {
    capture = Capture::Cancelled;
    return true;
  }
  // The wait goes on, and the press then acts as an ordinary one.
  if (!pressed.Bindable()) return false;
  captured = pressed;
  capture = Capture::Taken;
  return true;
}

// Several sources can hold one key. With Left held by both the keyboard and a pad, letting go of
// one leaves this true, and so no release is recorded.
bool Input::Merged(Key key) const {
  if (keyboard[Index(key)]) return true;
  if (key == Key::Escape && keyboard[Index(Key::SystemBack)]) return true;
  return std::any_of(pads.begin(), pads.end(), [&](const Gamepad& pad) { return pad.Holds(key); });
}

template <typename Change>
void Input::ChangeKey(Key key, Change change) {
  // Has to be read before `change` runs, since afterwards the old state is gone.
  const bool before = Merged(key);
  change();
  Settle(key, before);
}

void Input::Settle(Key key, bool before) {
  const bool after = Merged(key);
  held[Index(key)] = after;
  // Edges are only ever set here, not cleared, so a later event in the same frame cannot wipe out
  // an earlier one.
  if (!before && after) down[Index(key)] = true;
  if (before && !after) up[Index(key)] = true;
}

// The pointer leads into `pads`, so adding or removing a pad can leave it dangling. Look the pad
// up again after either.
Input::Gamepad* Input::FindPad(int id) {
  for (Gamepad& pad : pads)
    if (pad.id == id) return &pad;
  return nullptr;
}

void Input::AddPad(int id) {
  // Makes a repeated notice harmless, which lets Apply call this before each button or axis event.
  // It also keeps `pads` and `gamepadIds` in step.
  if (FindPad(id)) return;
  pads.push_back(Gamepad{.id = id});
  gamepadIds.push_back(id);
}

void Input::RemovePad(int id) {
  if (!FindPad(id)) return;
  // Whatever the pad held is let go, so an unplugged pad cannot leave an arrow stuck down.
  constexpr Key kPadKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter, Key::Escape};
  bool before[std::size(kPadKeys)];
  // Taken while the pad still counts. A key that the keyboard or another pad also holds stays held
  // after the removal and gets no release.
  for (std::size_t i = 0; i < std::size(kPadKeys); ++i) before[i] = Merged(kPadKeys[i]);
  std::erase_if(pads, [&](const Gamepad& pad) { return pad.id == id; });
  std::erase(gamepadIds, id);
  for (std::size_t i = 0; i < std::size(kPadKeys); ++i) Settle(kPadKeys[i], before[i]);
}

void Input::MoveStick(Gamepad& pad, GamepadAxis axis, float value) {
  if (axis == GamepadAxis::LeftX) pad.stick.x = value;
  else if (axis == GamepadAxis::LeftY) pad.stick.y = value;
  else return;
  // Two thresholds: a direction turns on at `press` and stays on until the deflection falls to
  // `release` or below, so small wavering between them changes nothing.
  const float press = bindings.DeadZone(), release = press * InputBindings::kStickLetGo;
  const auto follow = [press, release](bool state, float deflection) {
    return state ? deflection > release : deflection >= press;
  };
  bool* const flags[] = {&pad.stickLeft, &pad.stickRight, &pad.stickUp, &pad.stickDown};
  // Each axis serves two opposite directions: x = -0.8 is a deflection of 0.8 to the left and -0.8
  // to the right. Negative y is up.
  const float deflections[] = {-pad.stick.x, pad.stick.x, -pad.stick.y, pad.stick.y};
  for (int i = 0; i < 4; ++i)
    ChangeKey(kStickKeys[i], [&] { *flags[i] = follow(*flags[i], deflections[i]); });
}

void Input::MoveTrigger(Gamepad& pad, GamepadAxis axis, float value) {
  const GamepadButton button =
      axis == GamepadAxis::LeftTrigger ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger;
  const bool was = (pad.buttons & Bit(button)) != 0;
  // Pulled through 0.4, 0.5, 0.4 and 0.3, a trigger is off, on, still on and off again.
  const bool now = was ? value > kTriggerRelease : value >= kTriggerPress;
  // Axis events arrive for small movements too; without a crossing there is nothing to change or
  // to offer to a waiting capture.
  if (now == was) return;
  if (now && TakeForCapture(Binding::OfButton(button), false)) {
    pad.buttons |= Bit(button);
    // Settled without edges, so the SettleActions(true) at the end of Apply finds nothing new to
    // report for this pull.
    SettleActions(false);
    return;
  }
  pad.buttons = now ? pad.buttons | Bit(button) : pad.buttons & ~Bit(button);
}

void Input::Apply(const InputEvent& event) {
  switch (event.type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
      ApplyPointer(event);
      break;
    case InputEventType::KeyDown:
    case InputEventType::KeyUp: {
      // The key indexes the state arrays directly and unchecked, so a value outside the range has
      // to stop here.
      if (event.key == Key::Unknown || event.key >= Key::Count) break;
      const bool pressed = event.type == InputEventType::KeyDown;
      if (pressed && event.repeat) break;
      const bool backKey = event.key == Key::Escape || event.key == Key::SystemBack;
      // A key taken for a binding presses nothing.
      if (pressed && TakeForCapture(Binding::OfKey(event.key), backKey)) {
        // The key is physically down, so it is stored as held even though no press is reported.
        // Returning skips the settling with edges at the end.
        keyboard[Index(event.key)] = true;
        held[Index(event.key == Key::SystemBack ? Key::Escape : event.key)] = true;
        SettleActions(false);
        return;
      }
      // The phone's back button is the back key in the key view.
      const Key view = event.key == Key::SystemBack ? Key::Escape : event.key;
      ChangeKey(view, [&] { keyboard[Index(event.key)] = pressed; });
      break;
    }
    case InputEventType::GamepadAdded:
      AddPad(event.gamepadId);
      break;
    case InputEventType::GamepadRemoved:
      RemovePad(event.gamepadId);
      break;
    case InputEventType::GamepadButtonDown:
    case InputEventType::GamepadButtonUp: {
      // A pad that speaks before its arrival notice is taken as plugged in.
      AddPad(event.gamepadId);
      const bool pressed = event.type == InputEventType::GamepadButtonDown;
      // Tested before any shift by the button's value. The pad itself is already registered by
      // then.
      if (event.button >= GamepadButton::Count) break;
      if (pressed && TakeForCapture(Binding::OfButton(event.button), false)) {
        FindPad(event.gamepadId)->buttons |= Bit(event.button);
        SettleActions(false);
        return;
      }
      const auto apply = [&] {
        // Never null here, because AddPad ran first.
        Gamepad& pad = *FindPad(event.gamepadId);
        pad.buttons = pressed ? pad.buttons | Bit(event.button) : pad.buttons & ~Bit(event.button);
      };
      const Key key = KeyOf(event.button);
      if (key == Key::Unknown) apply();
      else ChangeKey(key, apply);
      break;
    }
    case InputEventType::GamepadAxisMoved:
      AddPad(event.gamepadId);
      if (event.axis == GamepadAxis::LeftTrigger || event.axis == GamepadAxis::RightTrigger)
        MoveTrigger(*FindPad(event.gamepadId), event.axis, event.axisValue);
      else
        MoveStick(*FindPad(event.gamepadId), event.axis, event.axisValue);
      break;
    case InputEventType::WindowResized:
      SetScreenSize(event.size);
      break;
    case InputEventType::QuitRequested:
      quitRequested = true;
      break;
  }
  // RemovePad settles keys only, so this call is also what releases the actions a removed pad was
  // holding.
  SettleActions(true);
}

void Input::ApplyPointer(const InputEvent& event) {
  const bool owner = event.pointerId == pointerId;
  switch (event.type) {
    case InputEventType::PointerDown:
      // Returning early leaves the position and the step list alone, so the second finger has no
      // trace in this frame. Its later moves and lift fail the owner test.
      if (pointerId >= 0) return;  // a second finger while one is down is not the pointer
      pointerId = event.pointerId;
      pointerPressed = true;
      pressPosition = event.position;
      pressTime = clock;
      break;
    case InputEventType::PointerMove:
      // The mouse hovering with no finger down still moves the pointer.
      if (!owner && !(pointerId < 0 && event.pointerId == kMousePointer)) return;
      break;
    default: {
      if (!owner) return;
      pointerId = -1;
      pointerReleased = true;
      // Pixels become interface units here: at a scale of 2, a stroke of (80, -40) pixels is (40,
      // -20), which passes the distance of 30 on x and counts as Right.
      const glm::vec2 stroke = (event.position - pressPosition) / space.scale;
      // The clock advances once per Update, so a press and release within one frame are 0 seconds
      // apart.
      const bool quick = clock - pressTime <= kSwipeSeconds;
      if (quick && std::max(std::abs(stroke.x), std::abs(stroke.y)) >= kSwipeDistance) {
        // Screen y grows downwards.
        if (std::abs(stroke.x) >= std::abs(stroke.y))
          swipe = stroke.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
        else
          swipe = stroke.y > 0 ? SwipeDirection::Down : SwipeDirection::Up;
      }
      break;
    }
  }
  // Reached only by events that were accepted as the pointer's, the release included.
  pointerPosition = event.position;
  pointerSteps.push_back({event.type, event.position});
}

}  // namespace orvik
