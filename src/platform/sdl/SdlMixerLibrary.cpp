/*
 * Opens SDL_mixer at run time and fills a table of pointers to its calls, keeping the outcome of
 * the first try for later callers.
 */
#include "platform/sdl/SdlMixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace orvik {

const SdlMixerLibrary* SdlMixerLibrary::Open(std::string& error) {
  static SdlMixerLibrary library;
  static std::string failure;
  static const bool opened = [] {
    static const SharedLibrary shared({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, failure);
#define ORVIK_MIXER_BIND(name) shared.Bind("Mix_" #name, library.name, failure) &&
    // The chain stops at the first call not found; `true` closes its last &&.
    return shared.IsOpen() && ORVIK_MIXER_CALLS(ORVIK_MIXER_BIND) true;
#undef ORVIK_MIXER_BIND
  }();
  if (opened) return &library;
  error = failure;
  return nullptr;
}

}  // namespace orvik
