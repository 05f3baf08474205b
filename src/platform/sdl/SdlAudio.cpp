/*
 * Plays effects and music through SDL_mixer from clips that are loaded once and cached by path.
 * Find feeds every play call: it reads the bytes, decodes them to a chunk and remembers failures.
 * The play calls then record clip, volume and looping per channel, so later calls can find a
 * running sound and volume changes can be reapplied. Two callbacks run on the audio thread:
 * Resample bends the pitch of a loop and LimitMix tames the finished mix. Pitch crosses between
 * the threads as an atomic.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/sdl/SdlMixerLibrary.h"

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
// Room for the longest clip path, "Sound/" + name + ".wav".
constexpr std::size_t kClipPathRoom = 64;
// The comparison gives 0 for effects and 1 for music, the order of kMixLevel and volumes.
int Index(AudioCategory category) { return category == AudioCategory::Music; }
// Set once the library is open; no sound card exists before.
const SdlMixerLibrary* mix = nullptr;
// Maps 0..1 to the mixer's 0..128, rounding to the nearest step: 0.4 gives 51.2 + 0.5, cut to 51.
// Values outside the range are clamped first.
int MixerVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Create(std::string& error) {
  if (!SdlLibrary::Open(error) || !(mix = SdlMixerLibrary::Open(error))) return nullptr;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = Sdl().GetError();
    return nullptr;
  }
  // 1024 frames at 22050 Hz make each buffer about 46 ms long.
  if (mix->OpenAudio(kRate, AUDIO_F32SYS, kOutputChannels, 1024) != 0) {
    error = Sdl().GetError();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The device may have opened with another format than the one asked for, so the limiter's rate
  // and floatMix come from what the mixer reports.
  mix->QuerySpec(&rate, &format, &channels);
  Log::Info("Audio: ", rate, " Hz, ", channels, " channels, ", SDL_AUDIO_BITSIZE(format), "-bit ",
            SDL_AUDIO_ISFLOAT(format) ? "float" : "integer");
  // Matches the mixer's pool to the per-channel arrays, which hold kChannels entries.
  mix->AllocateChannels(kChannels);
  std::unique_ptr<SdlAudio> audio(new SdlAudio(rate));
  audio->opened = true;
  // The mixer hands its buffers over in the format it opened with; the limiter reads floats.
  audio->floatMix = format == AUDIO_F32SYS && channels == kOutputChannels;
  // The mixer keeps this raw pointer, so the destructor has to unhook it before the object goes
  // away.
  if (audio->floatMix) mix->SetPostMix(&SdlAudio::LimitMix, audio.get());
  else Log::Warning("Audio: the mix is not in floating point; loud pile-ups may clip and loops keep their pitch");
  return audio;
}

SdlAudio::SdlAudio(int rate) : limiter(kLimiterCeiling, kLimiterRelease, rate) {
  // Sounds are played from the fixed step: naming a channel's clip must not allocate.
  for (std::string& clip : channelClip) clip.reserve(kClipPathRoom);
}

void SdlAudio::LimitMix(void* audio, unsigned char* stream, int bytes) {
  // A stereo float frame takes 8 bytes, so a buffer of 8192 bytes holds 1024 frames.
  const int frames = bytes / static_cast<int>(sizeof(float) * kOutputChannels);
  static_cast<SdlAudio*>(audio)->limiter.Process(reinterpret_cast<float*>(stream), frames,
                                                 kOutputChannels);
}

void SdlAudio::Resample(int, void* stream, int bytes, void* state) {
  Resampler& clip = *static_cast<Resampler*>(state);
  float* out = static_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(sizeof(float) * kOutputChannels);
  // Read once per buffer, so a new pitch from LoopSound takes effect at the next buffer. Relaxed
  // order is enough, as no other data depends on the value.
  const double speed = clip.speed.load(std::memory_order_relaxed);
  for (int frame = 0; frame < frames; ++frame) {
    // Between two frames of the clip, the straight line between them.
    const int at = static_cast<int>(clip.position);
    // The last frame blends towards the first, so the loop's seam is interpolated like any other
    // place.
    const int next = at + 1 < clip.frameCount ? at + 1 : 0;
    const float along = static_cast<float>(clip.position - at);
    for (int c = 0; c < kOutputChannels; ++c) {
      const float from = clip.frames[at * kOutputChannels + c];
      const float to = clip.frames[next * kOutputChannels + c];
      out[frame * kOutputChannels + c] = from + (to - from) * along;
    }
    // The fraction carries over the wrap: in a clip of 10 frames, position 9.5 at speed 1.5
    // reaches 11.0 and goes on at 1.0.
    clip.position += speed;
    while (clip.position >= clip.frameCount) clip.position -= clip.frameCount;
  }
}

SdlAudio::~SdlAudio() {
  if (!opened) return;
  // The order matters: the callback uses the limiter, and the channels and the music read from the
  // clips. All of them are stopped before their data is freed, and the device is closed last.
  mix->SetPostMix(nullptr, nullptr);
  mix->HaltChannel(-1);
  mix->HaltMusic();
  if (music) mix->FreeMusic(music);
  for (auto& [path, clip] : clips)
    if (clip.chunk) mix->FreeChunk(clip.chunk);
  mix->CloseAudio();
  Sdl().QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached clip, loading it on first use, or nullptr when it cannot be read or decoded.
// The pointer stays valid while the object lives, since a std::map does not move its entries and
// none is erased before the destructor.
SdlAudio::Clip* SdlAudio::Find(std::string_view path) {
  if (auto found = clips.find(path); found != clips.end()) return &found->second;
  if (unreadable.find(path) != unreadable.end()) return nullptr;
  std::optional<std::string> bytes = Resources::LoadText(path);
  Mix_Chunk* chunk = nullptr;
  if (bytes) {
    SDL_RWops* source = Sdl().RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes the mixer close the source. Decoding is finished on return, so the bytes may be
    // moved afterwards.
    chunk = source ? mix->LoadWAV_RW(source, 1) : nullptr;
  }
  if (!chunk) {
    Log::Warning("Audio: clip \"", path, "\" cannot be read (", bytes ? Sdl().GetError() : "missing",
                 "); it stays silent");
    // Remembering the failure keeps repeated plays from reading the file and logging the warning
    // each time.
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
  // Three factors multiply: the sound's own volume, the player's setting and the fixed mix level.
  // For an effect, 0.8 * 0.5 * 1.0 = 0.4 becomes step 51.
  mix->Volume(channel, MixerVolume(channelVolume[channel] * volumes[sound] * kMixLevel[sound]));
}

bool SdlAudio::PlaySound(std::string_view path, float volume) {
  Clip* clip = Find(path);
  if (!clip) return false;
  // Channel -1 takes a free one, and 0 extra loops plays the clip once.
  const int channel = mix->PlayChannel(-1, clip->chunk, 0);
  if (channel < 0 || channel >= kChannels) return false;  // every channel is busy
  channelClip[channel] = path;
  channelVolume[channel] = volume;
  channelLoops[channel] = false;
  ApplyChannelVolume(channel);
  return true;
}

// Meant to be called repeatedly for the same path: a running loop gets the new volume and pitch,
// and another one is started just when none is running. A volume of zero or less ends the loop and
// returns false.
bool SdlAudio::LoopSound(std::string_view path, float volume, float pitch) {
  for (int channel = 0; channel < kChannels; ++channel) {
    // The records of a channel outlast its sound, so the mixer is asked whether it still plays.
    if (!channelLoops[channel] || channelClip[channel] != path || !mix->Playing(channel)) continue;
    if (volume <= 0.0f) {
      mix->HaltChannel(channel);
      return false;
    }
    channelVolume[channel] = volume;
    ApplyChannelVolume(channel);
    resamplers[channel].speed.store(pitch, std::memory_order_relaxed);
    return true;
  }
  if (volume <= 0.0f) return false;
  Clip* clip = Find(path);
  if (!clip) return false;
  const int channel = mix->PlayChannel(-1, clip->chunk, -1);
  if (channel < 0 || channel >= kChannels) return false;
  channelClip[channel] = path;
  channelVolume[channel] = volume;
  channelLoops[channel] = true;
  ApplyChannelVolume(channel);
  // The length is in bytes: 176400 bytes are 22050 stereo float frames, one second at the clips'
  // rate.
  const int frameCount = static_cast<int>(clip->chunk->alen / (sizeof(float) * kOutputChannels));
  if (floatMix && frameCount > 1) {
    Resampler& resampler = resamplers[channel];
    // Points into the chunk without owning it; chunks are freed in the destructor, after the
    // channels are halted.
    resampler.frames = reinterpret_cast<const float*>(clip->chunk->abuf);
    resampler.frameCount = frameCount;
    resampler.position = 0.0;
    resampler.speed.store(pitch, std::memory_order_relaxed);
    // The mixer drops a channel's effects when the channel stops.
    mix->RegisterEffect(channel, &SdlAudio::Resample, nullptr, &resampler);
  }
  return true;
}

void SdlAudio::StopSound(std::string_view path) {
  for (int channel = 0; channel < kChannels; ++channel)
    if (channelClip[channel] == path && mix->Playing(channel)) mix->HaltChannel(channel);
}

// The mixer counts a paused channel as playing, so paused sounds are included.
int SdlAudio::PlayingCount(std::string_view path) const {
  int count = 0;
  for (int channel = 0; channel < kChannels; ++channel)
    count += channelClip[channel] == path && mix->Playing(channel);
  return count;
}

void SdlAudio::ApplyMusicVolume() {
  const int music = Index(AudioCategory::Music);
  mix->VolumeMusic(MixerVolume(musicVolume * volumes[music] * kMixLevel[music]));
}

bool SdlAudio::PlayMusic(std::string_view path, float volume, bool loop) {
  // Looked up before the current track is halted: an unknown path leaves the old music playing. A
  // track must also decode as a chunk here to be found.
  Clip* clip = Find(path);
  if (!clip) return false;
  mix->HaltMusic();
  if (music) mix->FreeMusic(music);
  SDL_RWops* source = Sdl().RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
  // Either way the pointer to the freed track is overwritten, so it cannot be freed twice.
  music = source ? mix->LoadMUS_RW(source, 1) : nullptr;
  if (!music) {
    Log::Warning("Audio: music \"", path, "\" cannot be played (", Sdl().GetError(), ")");
    return false;
  }
  musicVolume = volume;
  ApplyMusicVolume();
  // For music 1 means one play, unlike PlayChannel, where 0 does.
  return mix->PlayMusic(music, loop ? -1 : 1) == 0;
}

// The halted track stays loaded until the next PlayMusic or the destructor frees it.
void SdlAudio::StopMusic() { mix->HaltMusic(); }

void SdlAudio::Pause(AudioCategory category) {
  if (category == AudioCategory::Music)
    mix->PauseMusic();
  else
    mix->Pause(-1);
}

void SdlAudio::Resume(AudioCategory category) {
  if (category == AudioCategory::Music)
    mix->ResumeMusic();
  else
    mix->Resume(-1);
}

void SdlAudio::Stop(AudioCategory category) {
  if (category == AudioCategory::Music)
    mix->HaltMusic();
  else
    mix->HaltChannel(-1);
}

void SdlAudio::SetVolume(AudioCategory category, float volume) {
  volumes[Index(category)] = std::clamp(volume, 0.0f, 1.0f);
  if (category == AudioCategory::Music) {
    ApplyMusicVolume();
    return;
  }
  // Each channel keeps its own volume in channelVolume, so running sounds change in proportion.
  for (int channel = 0; channel < kChannels; ++channel) ApplyChannelVolume(channel);
}

float SdlAudio::Volume(AudioCategory category) const { return volumes[Index(category)]; }

void SdlAudio::Update(float) {}

}  // namespace orvik
