/*
 * Turns SDL events into the game's InputEvents, one event per Translate call, pushed onto the
 * queue the caller hands in. Mouse positions are scaled by pixelsPerPoint and touches by
 * drawableSize, so SetScreen must have run with the current screen before positions come out
 * right. Two lists live on between events: fingers gains an entry on a press and loses it on the
 * lift, and controllers holds the handles opened here until the device goes or CloseControllers
 * runs. Events that mean nothing to the game are dropped without a trace.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "platform/Files.h"
#include "platform/GamepadMappings.h"
#include "platform/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace orvik {
namespace {

// The back button is told by its scancode, before any look at the layout; the other keys go by
// sym, which follows the player's layout. Unknown makes Translate drop the event.
Key KeyFor(const SDL_Keysym& key) {
  if (key.scancode == SDL_SCANCODE_AC_BACK) return Key::SystemBack;
  // The letters and digits of the player's own layout.
  constexpr Key kLetters[] = {Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H, Key::I,
                              Key::J, Key::K, Key::L, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R,
                              Key::S, Key::T, Key::U, Key::V, Key::W, Key::X, Key::Y, Key::Z};
  constexpr Key kDigits[] = {Key::Num0, Key::Num1, Key::Num2, Key::Num3, Key::Num4,
                             Key::Num5, Key::Num6, Key::Num7, Key::Num8, Key::Num9};
  // SDL's letter codes run without gaps, as in ASCII: SDLK_c - SDLK_a is 2, which picks Key::C.
  // The table must stay in alphabetical order.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return kLetters[key.sym - SDLK_a];
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return kDigits[key.sym - SDLK_0];
  // SDL numbers the keypad 1 to 9 and puts 0 after 9, hence the + 1: SDLK_KP_7 gives 6 + 1, so
  // Num7. Keypad 0 has its own case below.
  if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9) return kDigits[key.sym - SDLK_KP_1 + 1];
  switch (key.sym) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_KP_0: return Key::Num0;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftCtrl;
    case SDLK_RCTRL: return Key::RightCtrl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_COMMA: return Key::Comma;
    case SDLK_PERIOD: return Key::Period;
    case SDLK_SLASH: return Key::Slash;
    case SDLK_SEMICOLON: return Key::Semicolon;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
  }
}

// Writes `button` only when it returns true; on false the caller's variable is still unset and
// must not be read.
bool ButtonFor(std::uint8_t sdlButton, GamepadButton& button) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: button = GamepadButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: button = GamepadButton::DPadRight; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: button = GamepadButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: button = GamepadButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_A: button = GamepadButton::Confirm; return true;
    case SDL_CONTROLLER_BUTTON_B: button = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: button = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: button = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: button = GamepadButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_X: button = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: button = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: button = GamepadButton::Select; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: button = GamepadButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: button = GamepadButton::RightStick; return true;
    default: return false;
  }
}

// Keeps the same rule as ButtonFor: `axis` is set only when the result is true.
bool AxisFor(std::uint8_t sdlAxis, GamepadAxis& axis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: axis = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: axis = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: axis = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: axis = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = GamepadAxis::RightTrigger; return true;
    default: return false;
  }
}

}  // namespace

SdlInput::~SdlInput() { CloseControllers(); }

// Emptying the list makes a second call do nothing, so the destructor makes no SDL call for
// controllers the backend has already had closed.
void SdlInput::CloseControllers() {
  for (SDL_GameController* controller : controllers) Sdl().GameControllerClose(controller);
  controllers.clear();
}

void SdlInput::LoadMappings() {
  // Having no mappings file is the ordinary case, so it passes without a log line.
  if (Files::DataFolder().empty() || !Files::Exists(GamepadMappings::kFileName)) return;
  const std::optional<std::string> text = Files::ReadAll(GamepadMappings::kFileName);
  if (!text) return;
  int added = 0;
  for (const std::string& mapping : GamepadMappings::Parse(*text)) {
    // SDL returns 1 for a new mapping, 0 for an updated one and -1 for a failure, so updates count
    // as added too. A bad mapping is logged and the rest are still tried.
    if (Sdl().GameControllerAddMapping(mapping.c_str()) < 0)
      Log::Warning(GamepadMappings::kFileName, ": a mapping is skipped: ", Sdl().GetError());
    else
      ++added;
  }
  Log::Info(GamepadMappings::kFileName, ": ", added, added == 1 ? " gamepad mapping" : " gamepad mappings", " added");
}

std::string SdlInput::GamepadName() const {
  if (controllers.empty()) return {};
  // Pads are appended as they connect, so the front one has been there longest; when it goes, the
  // next takes its place.
  const char* name = Sdl().GameControllerName(controllers.front());
  // A nameless pad must not give an empty string, which means that no pad is connected.
  return name ? name : "unnamed";
}

void SdlInput::SetScreen(glm::vec2 pointScale, glm::ivec2 size) {
  pixelsPerPoint = pointScale;
  drawableSize = glm::vec2(size);
}

// Gives the small pointer id that stands for an SDL finger while it is down. Only a press may add
// an entry; a move or lift of a finger that isn't held gives -1, which Translate ignores.
int SdlInput::PointerFor(std::int64_t finger, bool pressing) {
  const auto found =
      std::find_if(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.finger == finger; });
  if (found != fingers.end()) return found->pointerId;
  if (!pressing) return -1;
  // The lowest id no finger holds, so ids stay small however many touches come and go.
  int id = 1;
  // With ids 1 and 3 held, 1 is taken and 2 is free, so the new finger gets 2. The search ends
  // because each held finger takes up only one id.
  while (std::any_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.pointerId == id; }))
    ++id;
  fingers.push_back({finger, id});
  return id;
}

void SdlInput::AddController(int deviceIndex, InputEventQueue& queue) {
  SDL_GameController* controller = Sdl().GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning("game controller ", deviceIndex, " cannot be opened: ", Sdl().GetError());
    return;
  }
  // The device index serves only for opening; the instance id stays with the pad while it is
  // connected, and later SDL events name the pad by it.
  const SDL_JoystickID id = Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(controller));
  // SDL announces controllers present at start-up once more when the subsystem starts.
  if (std::find(controllers.begin(), controllers.end(), controller) != controllers.end()) {
    // Opening an open device again returns the same pointer and raises SDL's reference count. This
    // close gives back the extra reference, and the first one stays valid.
    Sdl().GameControllerClose(controller);
    return;
  }
  controllers.push_back(controller);
  Log::Info("game controller connected: ",
            Sdl().GameControllerName(controller) ? Sdl().GameControllerName(controller) : "unnamed");
  queue.Push(InputEvent::Gamepad(InputEventType::GamepadAdded, id));
}

void SdlInput::RemoveController(std::int32_t id, InputEventQueue& queue) {
  // SDL reports a removal by instance id, so each open handle is asked for its own. A device that
  // was never opened here matches nothing, and the game hears of no removal without an earlier
  // GamepadAdded.
  const auto found = std::find_if(controllers.begin(), controllers.end(), [&](SDL_GameController* c) {
    return Sdl().JoystickInstanceID(Sdl().GameControllerGetJoystick(c)) == id;
  });
  if (found == controllers.end()) return;
  Sdl().GameControllerClose(*found);
  controllers.erase(found);
  queue.Push(InputEvent::Gamepad(InputEventType::GamepadRemoved, id));
}

void SdlInput::Translate(const SDL_Event& event, InputEventQueue& queue) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key key = KeyFor(event.key.keysym);
      if (key == Key::Unknown) return;
      // Key repeats are passed on with their flag set, leaving the receiver to tell a held key
      // from a fresh press.
      queue.Push(
          InputEvent::KeyEvent(event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp,
                               key, event.key.repeat != 0));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches come as finger events; SDL's mouse copies of them would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      // SDL gives mouse positions in window coordinates: with a scale of 2, a click at (100, 50)
      // becomes pixel (200, 100).
      queue.Push(InputEvent::Pointer(
          event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
          kMousePointer, glm::vec2(event.button.x, event.button.y) * pixelsPerPoint));
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      queue.Push(InputEvent::Pointer(InputEventType::PointerMove, kMousePointer,
                                     glm::vec2(event.motion.x, event.motion.y) * pixelsPerPoint));
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int id = PointerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return;
      // SDL gives touch positions as fractions of the window, so they need the full size rather
      // than the scale: 0.5 across a 1920 pixel width is 960.
      const glm::vec2 position = glm::vec2(event.tfinger.x, event.tfinger.y) * drawableSize;
      const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                  : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                               : InputEventType::PointerMove;
      // The entry goes only after `id` has been read from it, so the lift still carries the id of
      // its press; from here on a new finger may get that id.
      if (type == InputEventType::PointerUp)
        std::erase_if(fingers, [&](const Finger& f) { return f.finger == event.tfinger.fingerId; });
      queue.Push(InputEvent::Pointer(type, id, position));
      return;
    }
    // `which` is a device index here but an instance id in the removal event below, so the two are
    // not interchangeable.
    case SDL_CONTROLLERDEVICEADDED: AddController(event.cdevice.which, queue); return;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveController(event.cdevice.which, queue); return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (!ButtonFor(event.cbutton.button, button)) return;
      queue.Push(InputEvent::GamepadButtonEvent(event.type == SDL_CONTROLLERBUTTONDOWN
                                                    ? InputEventType::GamepadButtonDown
                                                    : InputEventType::GamepadButtonUp,
                                                event.cbutton.which, button));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (!AxisFor(event.caxis.axis, axis)) return;
      // The raw range is lopsided, -32768 to 32767: full left gives about -1.00003, which the
      // clamp brings back to -1.
      queue.Push(InputEvent::GamepadAxisEvent(
          event.caxis.which, axis,
          std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f)));
      return;
    }
    default: return;
  }
}

}  // namespace orvik
