#include "platform/sdl/SdlLibrary.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/SharedLibrary.h"

namespace orvik {
namespace {

SdlLibrary& Library() {
  static SdlLibrary library;
  return library;
}

}  // namespace

const SdlLibrary* SdlLibrary::Open(std::string& error) {
  static std::string failure;
  static const bool opened = [] {
    static const SharedLibrary shared({"libSDL2-2.0.so.0", "libSDL2.so"}, failure);
    SdlLibrary& library = Library();
#define ORVIK_SDL_BIND(name) shared.Bind("SDL_" #name, library.name, failure) &&
    return shared.IsOpen() && ORVIK_SDL_CALLS(ORVIK_SDL_BIND) true;
#undef ORVIK_SDL_BIND
  }();
  if (opened) return &Library();
  error = failure;
  return nullptr;
}

const SdlLibrary& Sdl() {
  // Without the library every call would go through an empty pointer: better to say so and stop.
  static const bool opened = [] {
    std::string error;
    if (SdlLibrary::Open(error)) return true;
    Log::Error("SDL is needed here and cannot be opened: ", error);
    return false;
  }();
  if (!opened) std::abort();
  return Library();
}

}  // namespace orvik
