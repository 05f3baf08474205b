#pragma once
#include <functional>
#include <string>

#include "platform/InputEvents.h"

namespace orvik {

// What the game loop needs from the machine it runs on: a window (or none), the time that
// passed since the last frame, and the application's quit and pause notices. The desktop and
// phone backend is SDL; tests and bots use the headless one.
class Backend {
 public:
  virtual ~Backend() = default;

  // Polls the machine's events. False once the player or the system asked to quit.
  virtual bool BeginFrame() = 0;
  // Real seconds since the previous frame.
  virtual float FrameSeconds() = 0;
  // Shows what was drawn this frame.
  virtual void EndFrame() = 0;
  virtual bool HasWindow() const = 0;
  virtual std::string Name() const = 0;
  // The raw input of the machine, drained by the input layer once a frame; nullptr when the
  // backend has none.
  virtual InputEventQueue* Events() { return nullptr; }
  // The connected gamepad's name, for the settings to show; empty when there is none.
  virtual std::string GamepadName() const { return {}; }

  // Called when the application goes to the background (true) or comes back (false).
  std::function<void(bool paused)> onApplicationPause;
  // Called when the game's window loses the keyboard focus (false) or gets it back (true).
  std::function<void(bool focused)> onFocusChanged;
};

}  // namespace orvik
