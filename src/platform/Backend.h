#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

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

  // The window as the display settings change it; a backend without one keeps what it is
  // told, so the settings read back as chosen.
  virtual bool IsFullscreen() const { return fullscreen; }
  virtual void SetFullscreen(bool on) { fullscreen = on; }
  // The window's size in screen coordinates when windowed.
  virtual glm::ivec2 WindowSize() const { return windowSize; }
  virtual void SetWindowSize(glm::ivec2 size) { windowSize = size; }
  // The sizes the display offers, largest first.
  virtual std::vector<glm::ivec2> DisplayModes() const { return {{1920, 1080}, {1280, 720}, {1024, 768}}; }
  virtual void SetVsync(bool on) { vsync = on; }
  virtual bool Vsync() const { return vsync; }
  // Frames a second at most, 0 for no cap of the game's own.
  virtual void SetFrameCap(int framesPerSecond) { frameCap = framesPerSecond; }
  virtual int FrameCap() const { return frameCap; }

  // The backend the game session runs on, for the settings that change the window.
  static Backend* Current() { return current; }
  static void SetCurrent(Backend* backend) { current = backend; }

  // Called when the application goes to the background (true) or comes back (false).
  std::function<void(bool paused)> onApplicationPause;
  // Called when the game's window loses the keyboard focus (false) or gets it back (true).
  std::function<void(bool focused)> onFocusChanged;

 private:
  inline static Backend* current = nullptr;
  bool fullscreen = false;
  glm::ivec2 windowSize{1280, 768};
  bool vsync = true;
  int frameCap = 0;
};

}  // namespace orvik
