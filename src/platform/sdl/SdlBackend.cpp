/*
 * Owns the SDL window, its GL context, the renderer and the input, and runs the frame around them.
 * Open sets them up in order: SDL, window and context, swap interval, screen size, then the
 * renderer, which needs the context current. Each frame, BeginFrame measures the time and turns
 * SDL events into game events and callbacks; EndFrame saves a wanted screenshot, swaps the buffers
 * and waits out the frame cap. A lost or replaced context goes through the renderer's ReleaseGpu
 * and RestoreGpu. The destructor undoes the setup in reverse and copes with one that stopped
 * halfway.
 */
#include "platform/sdl/SdlBackend.h"

#include "platform/GraphicsInfo.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/sdl/GlesRenderer.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlLibrary.h"

namespace orvik {
namespace {

constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;

const char* GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // glGetString gives null on an error, which a std::string must not be built from.
  return text ? text : "?";
}

}  // namespace

SdlBackend::SdlBackend() : input(std::make_unique<SdlInput>()) {}

Renderer& SdlBackend::GetRenderer() { return *renderer; }

std::string SdlBackend::GamepadName() const { return input->GamepadName(); }

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlWindowOptions& options, std::string& error) {
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  // When Open fails, the backend is destroyed here, and its destructor frees whatever had been
  // made by then.
  if (!backend->Open(options, error)) return nullptr;
  return backend;
}

bool SdlBackend::Open(const SdlWindowOptions& options, std::string& error) {
  if (!SdlLibrary::Open(error)) {
    error = "no window can be made: " + error;
    return false;
  }
  // Touches arrive as finger events; the phone's back button must reach the game as a key
  // instead of closing the activity.
  Sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Sdl().SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (Sdl().InitSubSystem(kSubsystems) != 0) {
    error = std::string("no display available (") + Sdl().GetError() + ")";
    return false;
  }
  // Set after the subsystems have started, so the destructor's QuitSubSystem matches a successful
  // start.
  sdlStarted = true;
  // Before the first events: the pads plugged in at start are announced with their mapping.
  SdlInput::LoadMappings();
  // Without a display SDL quietly picks a driver that shows nothing; a player would get an
  // invisible game. Those drivers serve only when asked for by name.
  const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !Sdl().getenv("SDL_VIDEODRIVER")) {
    error = "no display available (SDL found only its " + driver + " video driver)";
    return false;
  }

#if ORVIK_GLES_ONLY
  // Built as for a phone: OpenGL ES or nothing.
  const bool es = true;
  if (!MakeContext(options, true, error)) {
    error = "no OpenGL ES 3.0 context (" + error + ")";
    return false;
  }
  const char* versionLine = "#version 300 es\n";
#else
  bool es = true;
  std::string esError;
  if (!MakeContext(options, true, esError)) {
    Log::Warning("no OpenGL ES 3.0 context (", esError, "); trying desktop OpenGL 3.3");
    es = false;
    if (!MakeContext(options, false, error)) {
      error = "no OpenGL ES 3.0 context (" + esError + ") and no OpenGL 3.3 context (" + error + ")";
      return false;
    }
  }
  const char* versionLine = es ? "#version 300 es\n" : "#version 330 core\n";
#endif
  vsync = options.vsync;
  // Zero means no cap; a negative cap counts as zero.
  frameCap = std::max(options.frameCap, 0);
  // The swap interval belongs to the current context, so this has to follow MakeContext.
  ApplySwapInterval();

  int major = 0, minor = 0;
  Sdl().GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
  Sdl().GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
  glVersion = GlText(GL_VERSION);
  Log::Info("graphics: ", es ? "OpenGL ES " : "OpenGL core ", major, ".", minor, " context, ", glVersion,
            " on ", GlText(GL_RENDERER));
  GraphicsInfo::ReportGraphics(glVersion, es && major >= 3);

  // The renderer does not exist yet, so this fills in drawableSize for its creation and gives the
  // input its scale.
  RefreshScreen();
  renderer = GlesRenderer::Create(versionLine, drawableSize);
  if (!renderer) {
    error = "the shaders do not build on " + glVersion;
    return false;
  }
  // Started again at the end of the setup, so the first frame's time leaves out window creation
  // and shader building.
  lastCounter = Sdl().GetPerformanceCounter();
  return true;
}

// Makes the window and context together, for ES 3.0 or desktop core 3.3. On failure both are gone
// and null again, so Open can call it a second time with the other profile.
bool SdlBackend::MakeContext(const SdlWindowOptions& options, bool es, std::string& error) {
  // Clears what an earlier attempt asked for; SDL reads these attributes when it creates the
  // window and the context, so they are set before both.
  Sdl().GL_ResetAttributes();
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Sdl().GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  Sdl().GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  Sdl().GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = Sdl().CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!window) {
    error = Sdl().GetError();
    return false;
  }
  context = Sdl().GL_CreateContext(window);
  GLint version = 0;
  if (context) {
    GLint contextMajor = 0, contextMinor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &contextMajor);
    glGetIntegerv(GL_MINOR_VERSION, &contextMinor);
    // Folds the version into one number to compare: ES 3.2 gives 32 and passes the limit of 30,
    // while desktop 3.2 misses 33.
    version = contextMajor * 10 + contextMinor;
  }
  if (context && version >= (es ? 30 : 33)) return true;
  // The version text must be read while the context still exists, before the deletion below.
  error = context ? std::string("the driver offers only ") + GlText(GL_VERSION) : Sdl().GetError();
  if (context) Sdl().GL_DeleteContext(context);
  Sdl().DestroyWindow(window);
  // The destructor tests both pointers, so clearing them prevents a second deletion.
  context = nullptr;
  window = nullptr;
  return false;
}

// Chooses what paces the frames. With vsync refused and no cap, the clock takes over at
// kFramesPerSecondWithoutVsync; a cap of 30 stays 30 in either case. With vsync off and no cap,
// pacedFramesPerSecond is 0 and EndFrame does not wait.
void SdlBackend::ApplySwapInterval() {
  pacedFramesPerSecond = frameCap;
  if (Sdl().GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
    Log::Info("vsync is not available: ", Sdl().GetError(), "; frames are paced by the clock");
    if (pacedFramesPerSecond == 0) pacedFramesPerSecond = kFramesPerSecondWithoutVsync;
  }
}

bool SdlBackend::RecreateContext() {
  // Runs before the deletion, while the old context is still there to free the GL objects in.
  renderer->ReleaseGpu();
  Sdl().GL_DeleteContext(context);
  context = Sdl().GL_CreateContext(window);
  if (!context) {
    Log::Error("no new GL context: ", Sdl().GetError());
    return false;
  }
  // A new context starts with its own swap interval, so the setting is applied again.
  ApplySwapInterval();
  return renderer->RestoreGpu();
}

// Unlike RecreateContext, the new context is already current here, so it is just picked up.
// ReleaseGpu then clears the renderer's old names before RestoreGpu makes new objects.
void SdlBackend::AdoptNewContext() {
  Log::Info("graphics: the GL context was lost; drawing again in a new one");
  context = Sdl().GL_GetCurrentContext();
  renderer->ReleaseGpu();
  if (!renderer->RestoreGpu()) Log::Error("nothing can be drawn in the new GL context");
}

SdlBackend::~SdlBackend() {
  // The renderer goes first because freeing its GL objects needs the context, and the context goes
  // before its window.
  renderer.reset();
  input->CloseControllers();
  if (context) Sdl().GL_DeleteContext(context);
  if (window) Sdl().DestroyWindow(window);
  if (sdlStarted) Sdl().QuitSubSystem(kSubsystems);
}

void SdlBackend::RefreshScreen() {
  glm::ivec2 points{1};
  Sdl().GetWindowSize(window, &points.x, &points.y);
  Sdl().GL_GetDrawableSize(window, &drawableSize.x, &drawableSize.y);
  // The scale is pixels per window point: a window of 800x600 points with a drawable of 1600x1200
  // gives 2. The floor of 1 keeps a window of zero size from dividing by zero.
  input->SetScreen(glm::vec2(drawableSize) / glm::vec2(glm::max(points, glm::ivec2(1))), drawableSize);
  if (renderer) renderer->SetScreenSize(drawableSize);
}

void SdlBackend::SetPaused(bool pause) {
  // Minimising and entering the background can both report the same pause; the callback hears of
  // changes alone.
  if (pause == paused) return;
  paused = pause;
  if (onApplicationPause) onApplicationPause(pause);
}

void SdlBackend::SetFocused(bool focus) {
  if (focus == focused) return;
  focused = focus;
  if (onFocusChanged) onFocusChanged(focus);
}

bool SdlBackend::IsFullscreen() const {
  return (Sdl().GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlBackend::WindowKey(const SDL_Event& event) {
  // A held key repeats its key-down event, which would flip fullscreen back and forth.
  if (event.type != SDL_KEYDOWN || event.key.repeat) return;
  if (event.key.keysym.sym == SDLK_F11) SetFullscreen(!IsFullscreen());
  // Taken once the frame is drawn, so the picture shows what the player saw.
  if (event.key.keysym.sym == SDLK_F12) screenshotWanted = true;
}

std::filesystem::path SdlBackend::NextScreenshotPath() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::filesystem::path folder = Files::DataFolder() / "pictures";
  std::filesystem::path path = folder / (std::string("orvik-kart-") + stamp + ".png");
  // With an error code, exists reports a failed check as false instead of throwing, which also
  // ends the loop.
  std::error_code error;
  // The stamp is exact to the second, so a second picture within the same second gets "-2" and a
  // third "-3".
  for (int copy = 2; std::filesystem::exists(path, error); ++copy)
    path = folder / (std::string("orvik-kart-") + stamp + "-" + std::to_string(copy) + ".png");
  return path;
}

void SdlBackend::SaveScreenshot() {
  // Cleared before anything can fail, so a failed save is not tried again every frame.
  screenshotWanted = false;
  const std::filesystem::path path = NextScreenshotPath();
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    Log::Warning("no screenshot: the folder ", path.parent_path().string(), " cannot be made: ", error.message());
    return;
  }
  if (renderer->Screenshot(path)) Log::Info("screenshot saved to ", path.string());
}

void SdlBackend::SetFullscreen(bool fullscreen) {
  // Desktop fullscreen covers the screen at its present resolution instead of switching the
  // display mode.
  if (Sdl().SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Log::Warning("the window cannot change to ", fullscreen ? "fullscreen" : "windowed", ": ",
                 Sdl().GetError());
}

glm::ivec2 SdlBackend::WindowSize() const {
  glm::ivec2 size{0};
  Sdl().GetWindowSize(window, &size.x, &size.y);
  return size;
}

void SdlBackend::SetWindowSize(glm::ivec2 size) {
  // Sizes below 1 are raised to 1, and the window is centred again because it would otherwise grow
  // or shrink from its corner.
  Sdl().SetWindowSize(window, std::max(size.x, 1), std::max(size.y, 1));
  Sdl().SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

std::vector<glm::ivec2> SdlBackend::DisplayModes() const {
  // SDL returns a negative index on failure; the first display is used then.
  const int display = std::max(Sdl().GetWindowDisplayIndex(window), 0);
  std::vector<glm::ivec2> sizes;
  for (int i = 0, count = Sdl().GetNumDisplayModes(display); i < count; ++i) {
    SDL_DisplayMode mode;
    if (Sdl().GetDisplayMode(display, i, &mode) != 0) continue;
    const glm::ivec2 size{mode.w, mode.h};
    // A size offered at 60 and at 144 Hz is listed once, at the place where it first appears, so
    // SDL's order is kept.
    if (std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
  }
  // SDL lists the modes largest first; the refresh rates are one size each here.
  return sizes;
}

void SdlBackend::SetVsync(bool on) {
  vsync = on;
  ApplySwapInterval();
}

void SdlBackend::SetFrameCap(int framesPerSecond) {
  frameCap = std::max(framesPerSecond, 0);
  ApplySwapInterval();
}

// Returns false from the frame in which quitting is asked for, after the rest of the waiting
// events have been handled.
bool SdlBackend::BeginFrame() {
  const std::uint64_t now = Sdl().GetPerformanceCounter();
  // Measured from one BeginFrame to the next, so the wait in EndFrame is included. The ticks are
  // subtracted as integers and divided in double: 160000 ticks at 10 MHz give 0.016 s.
  frameSeconds = static_cast<float>(static_cast<double>(now - lastCounter) /
                                    static_cast<double>(Sdl().GetPerformanceFrequency()));
  lastCounter = now;

  SDL_Event event;
  while (Sdl().PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // Repeated quit requests push a single Quit event.
        if (!quit) events.Push(InputEvent::Quit());
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          // Comes first, so the event carries the new size and the renderer and input already use
          // it.
          RefreshScreen();
          events.Push(InputEvent::Resized(drawableSize));
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          SetPaused(true);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          SetPaused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          SetFocused(false);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          SetFocused(true);
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
      case SDL_RENDER_DEVICE_RESET: AdoptNewContext(); break;
      default:
        // F11 and F12 are acted on here, and the same event still goes on to the input.
        WindowKey(event);
        input->Translate(event, events);
        break;
    }
  }
  return !quit;
}

void SdlBackend::EndFrame() {
  // Comes before the swap, because the back buffer's content is undefined after it.
  if (screenshotWanted) SaveScreenshot();
  Sdl().GL_SwapWindow(window);
  // Tells the renderer that the back buffer no longer holds the frame.
  renderer->FrameShown();
  // Without vsync nothing holds a frame back, and a still screen would burn a whole core.
  if (pacedFramesPerSecond > 0) {
    const std::uint64_t frequency = Sdl().GetPerformanceFrequency();
    // The target counts from the start of the frame, so the work done is part of it: at 1000000
    // ticks a second and a cap of 50, a frame lasts 20000 ticks, and after 5000 ticks of work the
    // wait is 15 ms.
    const std::uint64_t target = lastCounter + frequency / static_cast<std::uint64_t>(pacedFramesPerSecond);
    const std::uint64_t now = Sdl().GetPerformanceCounter();
    // The comparison also guards the unsigned subtraction, which would wrap to a huge delay once
    // the target has passed.
    if (lastCounter != 0 && now < target) Sdl().Delay(static_cast<Uint32>((target - now) * 1000 / frequency));
  }
}

}  // namespace orvik
