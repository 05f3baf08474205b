#pragma once
#include <string>

#include <SDL2/SDL.h>

namespace orvik {

// SDL, opened when a window, the desktop's sound card or its preference folder is first
// wanted: it brings some fifty libraries (sound servers, display protocols, decoders), which a
// headless run would otherwise load and relocate at every start for nothing. Each call the
// window, its input, the sound card and the preference folder make is a pointer here.
#define ORVIK_SDL_CALLS(CALL)                                                                     \
  CALL(CreateWindow) CALL(Delay) CALL(DestroyWindow) CALL(GL_CreateContext) CALL(GL_DeleteContext) \
  CALL(GL_GetAttribute) CALL(GL_GetCurrentContext) CALL(GL_GetDrawableSize) CALL(GL_ResetAttributes) \
  CALL(GL_SetAttribute) CALL(GL_SetSwapInterval) CALL(GL_SwapWindow) CALL(GameControllerAddMapping) \
  CALL(GameControllerClose) CALL(GameControllerGetJoystick) CALL(GameControllerName)              \
  CALL(GameControllerOpen) CALL(GetCurrentVideoDriver) CALL(GetDisplayMode) CALL(GetError)        \
  CALL(GetNumDisplayModes) CALL(GetPerformanceCounter) CALL(GetPerformanceFrequency)              \
  CALL(GetPrefPath) CALL(GetWindowDisplayIndex) CALL(GetWindowFlags) CALL(GetWindowSize)          \
  CALL(InitSubSystem) CALL(JoystickInstanceID) CALL(PollEvent) CALL(QuitSubSystem)                \
  CALL(RWFromConstMem) CALL(SetHint) CALL(SetWindowFullscreen) CALL(SetWindowPosition)            \
  CALL(SetWindowSize) CALL(free) CALL(getenv)

struct SdlLibrary {
#define ORVIK_SDL_POINTER(name) decltype(&SDL_##name) name = nullptr;
  ORVIK_SDL_CALLS(ORVIK_SDL_POINTER)
#undef ORVIK_SDL_POINTER

  // The library with every call found, or nullptr with `error` saying what is missing. Tried
  // once per process; the library stays open to its end.
  static const SdlLibrary* Open(std::string& error);
};

// The library, for the code of the window, its input and the sound card, which runs only where
// SDL is present (each is made through an Open() that succeeded, or reads SDL's own events);
// opened here when nothing opened it yet. Without SDL it logs why and stops the process.
const SdlLibrary& Sdl();

}  // namespace orvik
