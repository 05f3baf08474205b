#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace orvik {
namespace {
constexpr int kRate = 22050;  // the clips' own rate: no resampling for effects
constexpr int kOutputChannels = 2;
// Every clip is levelled to the same loudness; here the music sits 6 dB under the effects, so
// a pick-up or a countdown beep stands out of it. Indexed by AudioCategory.
constexpr float kMixLevel[2] = {1.0f, 0.5f};
// A pile-up of sounds is held 1 dB under full scale and recovers within a tenth of a second.
constexpr float kLimiterCeiling = 0.89f;
constexpr float kLimiterRelease = 0.1f;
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
  if (Mix_OpenAudio(kRate, AUDIO_F32SYS, kOutputChannels, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Log::Info("Audio: ", rate, " Hz, ", channels, " channels, ", SDL_AUDIO_BITSIZE(format), "-bit ",
            SDL_AUDIO_ISFLOAT(format) ? "float" : "integer");
  Mix_AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio(rate));
  audio->opened = true;
  // The mixer hands its buffers over in the format it opened with; the limiter reads floats.
  if (format == AUDIO_F32SYS) Mix_SetPostMix(&SdlAudio::LimitMix, audio.get());
  else Log::Warning("Audio: the mix is not in floating point; loud pile-ups may clip");
  return audio;
}

SdlAudio::SdlAudio(int rate) : limiter(kLimiterCeiling, kLimiterRelease, rate) {}

void SdlAudio::LimitMix(void* audio, unsigned char* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * kOutputChannels);
  static_cast<SdlAudio*>(audio)->limiter.Process(reinterpret_cast<float*>(stream), frames,
                                                 kOutputChannels);
}

SdlAudio::~SdlAudio() {
  if (!opened) return;
  Mix_SetPostMix(nullptr, nullptr);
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
  const int sound = Index(AudioCategory::Sound);
  Mix_Volume(channel, MixerVolume(channelVolume[channel] * volumes[sound] * kMixLevel[sound]));
}

bool SdlAudio::PlaySound(std::string_view path, float volume) {
  Clip* clip = Find(path);
  if (!clip) return false;
  const int channel = Mix_PlayChannel(-1, clip->chunk, 0);
  if (channel < 0 || channel >= kChannels) return false;  // every channel is busy
  channelClip[channel] = path;
  channelVolume[channel] = volume;
  channelLoops[channel] = false;
  ApplyChannelVolume(channel);
  return true;
}

bool SdlAudio::LoopSound(std::string_view path, float volume) {
  for (int channel = 0; channel < kChannels; ++channel) {
    if (!channelLoops[channel] || channelClip[channel] != path || !Mix_Playing(channel)) continue;
    if (volume <= 0.0f) {
      Mix_HaltChannel(channel);
      return false;
    }
    channelVolume[channel] = volume;
    ApplyChannelVolume(channel);
    return true;
  }
  if (volume <= 0.0f) return false;
  Clip* clip = Find(path);
  if (!clip) return false;
  const int channel = Mix_PlayChannel(-1, clip->chunk, -1);
  if (channel < 0 || channel >= kChannels) return false;
  channelClip[channel] = path;
  channelVolume[channel] = volume;
  channelLoops[channel] = true;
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

void SdlAudio::ApplyMusicVolume() {
  const int music = Index(AudioCategory::Music);
  Mix_VolumeMusic(MixerVolume(musicVolume * volumes[music] * kMixLevel[music]));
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
  ApplyMusicVolume();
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
    ApplyMusicVolume();
    return;
  }
  for (int channel = 0; channel < kChannels; ++channel) ApplyChannelVolume(channel);
}

float SdlAudio::Volume(AudioCategory category) const { return volumes[Index(category)]; }

void SdlAudio::Update(float) {}

}  // namespace orvik
