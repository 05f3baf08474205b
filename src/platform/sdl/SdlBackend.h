#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/InputEvents.h"
#include "platform/Render.h"

struct SDL_Window;
union SDL_Event;

namespace orvik {

class GlesRenderer;
class SdlInput;

struct SdlWindowOptions {
  std::string title = "Orvik Kart";
  int width = 1280;  // window size in screen coordinates (ignored when fullscreen)
  int height = 768;
  bool fullscreen = false;  // borderless, at the desktop's resolution
  bool resizable = true;
  bool vsync = true;
  // Frames a second at most, held back by the clock; 0: no cap of our own (the screen's pace
  // with vsync, or 60 where vsync cannot be had; nothing at all without vsync).
  int frameCap = 0;
};

// The desktop and phone backend: one SDL window with an OpenGL ES 3.0 context (a desktop
// OpenGL 3.3 core context where the driver offers no ES, unless built with ORVIK_GLES_ONLY as
// for a phone), its renderer, and the machine's events. Closing the window quits; Escape and
// the phone's back button are only keys. When a phone has taken the GL context away, SDL makes
// a new one and says so; the renderer then rebuilds everything in it.
class SdlBackend final : public Backend {
 public:
  // nullptr when there is no display or no usable GL context; `error` says why.
  static std::unique_ptr<SdlBackend> Create(const SdlWindowOptions& options, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  bool BeginFrame() override;
  float FrameSeconds() override { return frameSeconds; }
  void EndFrame() override;
  bool HasWindow() const override { return true; }
  std::string Name() const override { return "sdl"; }
  InputEventQueue* Events() override { return &events; }
  std::string GamepadName() const override;

  // Lives as long as the backend.
  Renderer& GetRenderer();
  // "OpenGL ES 3.0 Mesa …": what the context turned out to be.
  const std::string& GlVersion() const { return glVersion; }
  void SetFullscreen(bool fullscreen) override;
  bool IsFullscreen() const override;
  glm::ivec2 WindowSize() const override;
  void SetWindowSize(glm::ivec2 size) override;
  std::vector<glm::ivec2> DisplayModes() const override;
  void SetVsync(bool on) override;
  bool Vsync() const override { return vsync; }
  void SetFrameCap(int framesPerSecond) override;
  int FrameCap() const override { return frameCap; }
  // Where the next F12 picture goes: pictures/orvik-kart-<local time>.png in the data folder,
  // with a number added when that name is taken.
  static std::filesystem::path NextScreenshotPath();
  // Drops the GL context and draws on in a new one, as a phone makes the game do: what the
  // desktop has to show that losing the context loses nothing. False, with a log line, when
  // no new context or no shaders could be made.
  bool RecreateContext();

 private:
  SdlBackend();
  bool Open(const SdlWindowOptions& options, std::string& error);
  bool MakeContext(const SdlWindowOptions& options, bool es, std::string& error);
  void RefreshScreen();
  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // The desktop's own keys, which work on every screen: F11 fullscreen, F12 a screenshot.
  void WindowKey(const SDL_Event& event);
  void SaveScreenshot();
  void ApplySwapInterval();
  // SDL has replaced a lost context with a new, empty one and made it current.
  void AdoptNewContext();

  SDL_Window* window = nullptr;
  void* context = nullptr;
  std::unique_ptr<GlesRenderer> renderer;
  std::unique_ptr<SdlInput> input;
  InputEventQueue events;
  std::string glVersion;
  glm::ivec2 drawableSize{0};
  std::uint64_t lastCounter = 0;
  static constexpr int kFramesPerSecondWithoutVsync = 60;
  bool vsync = true;
  int frameCap = 0;
  int pacedFramesPerSecond = 0;  // 0: the clock holds no frame back
  float frameSeconds = 0.0f;
  bool quit = false;
  bool paused = false;
  bool focused = true;
  bool screenshotWanted = false;
  bool sdlStarted = false;
};

}  // namespace orvik
