#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace orvik {
namespace {
constexpr int kRate = 22050;  // the clips' own rate: no resampling for effects
int Index(AudioCategory category) { return category == AudioCategory::Music; }
int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->opened = true;
  return audio;
}

SdlAudio::~SdlAudio() {
  if (!opened) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music) Mix_FreeMusic(music);
  for (auto& [path, clip] : clips)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudio::Clip* SdlAudio::Find(std::string_view path) {
  if (auto found = clips.find(path); found != clips.end()) return &found->second;
  if (unreadable.find(path) != unreadable.end()) return nullptr;
  std::optional<std::string> bytes = Resources::LoadText(path);
  Mix_Chunk* chunk = nullptr;
  if (bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
  }
  if (!chunk) {
    Log::Warning("Audio: clip \"", path, "\" cannot be read (", bytes ? Mix_GetError() : "missing",
                 "); it stays silent");
    unreadable.emplace(std::string(path), true);
    return nullptr;
  }
  Clip& clip = clips[std::string(path)];
  clip.bytes = std::move(*bytes);
  clip.chunk = chunk;
  return &clip;
}

bool SdlAudio::Load(std::string_view path) { return Find(path) != nullptr; }

void SdlAudio::ApplyChannelVolume(int channel) {
  Mix_Volume(channel, MixerVolume(channelVolume[channel] * volumes[Index(AudioCategory::Sound)]));
}

bool SdlAudio::PlaySound(std::string_view path, float volume) {
  Clip* clip = Find(path);
  if (!clip) return false;
  const int channel = Mix_PlayChannel(-1, clip->chunk, 0);
  if (channel < 0 || channel >= kChannels) return false;  // every channel is busy
  channelClip[channel] = path;
  channelVolume[channel] = volume;
  ApplyChannelVolume(channel);
  return true;
}

void SdlAudio::StopSound(std::string_view path) {
  for (int channel = 0; channel < kChannels; ++channel)
    if (channelClip[channel] == path && Mix_Playing(channel)) Mix_HaltChannel(channel);
}

int SdlAudio::PlayingCount(std::string_view path) const {
  int count = 0;
  for (int channel = 0; channel < kChannels; ++channel)
    count += channelClip[channel] == path && Mix_Playing(channel);
  return count;
}

bool SdlAudio::PlayMusic(std::string_view path, float volume, bool loop) {
  Clip* clip = Find(path);
  if (!clip) return false;
  Mix_HaltMusic();
  if (music) Mix_FreeMusic(music);
  SDL_RWops* source = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
  music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
  if (!music) {
    Log::Warning("Audio: music \"", path, "\" cannot be played (", Mix_GetError(), ")");
    return false;
  }
  musicVolume = volume;
  Mix_VolumeMusic(MixerVolume(musicVolume * volumes[Index(AudioCategory::Music)]));
  return Mix_PlayMusic(music, loop ? -1 : 1) == 0;
}

void SdlAudio::StopMusic() { Mix_HaltMusic(); }

void SdlAudio::Pause(AudioCategory category) {
  if (category == AudioCategory::Music)
    Mix_PauseMusic();
  else
    Mix_Pause(-1);
}

void SdlAudio::Resume(AudioCategory category) {
  if (category == AudioCategory::Music)
    Mix_ResumeMusic();
  else
    Mix_Resume(-1);
}

void SdlAudio::Stop(AudioCategory category) {
  if (category == AudioCategory::Music)
    Mix_HaltMusic();
  else
    Mix_HaltChannel(-1);
}

void SdlAudio::SetVolume(AudioCategory category, float volume) {
  volumes[Index(category)] = std::clamp(volume, 0.0f, 1.0f);
  if (category == AudioCategory::Music) {
    Mix_VolumeMusic(MixerVolume(musicVolume * volumes[Index(category)]));
    return;
  }
  for (int channel = 0; channel < kChannels; ++channel) ApplyChannelVolume(channel);
}

float SdlAudio::Volume(AudioCategory category) const { return volumes[Index(category)]; }

void SdlAudio::Update(float) {}

}  // namespace orvik
