#pragma once
#include <string>

#include <SDL2/SDL_mixer.h>

namespace orvik {

// SDL_mixer, opened the first time a sound card is: with its decoders it brings several dozen
// libraries, which a run without a window would otherwise load and relocate at start-up for
// nothing. Each call of the mixer the sound card makes is a pointer here.
#define ORVIK_MIXER_CALLS(CALL)                                                              \
  CALL(AllocateChannels) CALL(CloseAudio) CALL(FreeChunk) CALL(FreeMusic) CALL(HaltChannel)  \
  CALL(HaltMusic) CALL(LoadMUS_RW) CALL(LoadWAV_RW) CALL(OpenAudio) CALL(Pause)              \
  CALL(PauseMusic) CALL(PlayChannel) CALL(PlayMusic) CALL(Playing) CALL(QuerySpec)           \
  CALL(RegisterEffect) CALL(Resume) CALL(ResumeMusic) CALL(SetPostMix) CALL(Volume)          \
  CALL(VolumeMusic)

struct SdlMixerLibrary {
#define ORVIK_MIXER_POINTER(name) decltype(&Mix_##name) name = nullptr;
  ORVIK_MIXER_CALLS(ORVIK_MIXER_POINTER)
#undef ORVIK_MIXER_POINTER

  // The library with every call found, or nullptr with `error` saying what is missing. Tried
  // once per process; the library stays open to its end.
  static const SdlMixerLibrary* Open(std::string& error);
};

}  // namespace orvik
