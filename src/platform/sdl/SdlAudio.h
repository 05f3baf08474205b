#pragma once
#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/PeakLimiter.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace orvik {

// The sound card through SDL_mixer: effects on a pool of mixing channels, one music track.
// Clips are read through Resources, so a phone build plays them from its packaged assets.
// The mix runs in floating point, where a sum past full scale is not yet clipped, and a peak
// limiter brings it back below full scale on its way to the device.
class SdlAudio final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // nullptr when the machine has no usable audio device; `error` says why.
  static std::unique_ptr<SdlAudio> Create(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool Load(std::string_view path) override;
  bool PlaySound(std::string_view path, float volume) override;
  bool LoopSound(std::string_view path, float volume, float pitch) override;
  void StopSound(std::string_view path) override;
  int PlayingCount(std::string_view path) const override;
  bool PlayMusic(std::string_view path, float volume, bool loop) override;
  void StopMusic() override;
  void Pause(AudioCategory category) override;
  void Resume(AudioCategory category) override;
  void Stop(AudioCategory category) override;
  void SetVolume(AudioCategory category, float volume) override;
  float Volume(AudioCategory category) const override;
  void Update(float realSeconds) override;

 private:
  struct Clip {
    std::string bytes;  // music streams from these, so they live as long as the clip
    Mix_Chunk* chunk = nullptr;
  };
  explicit SdlAudio(int rate);
  Clip* Find(std::string_view path);
  void ApplyChannelVolume(int channel);
  void ApplyMusicVolume();
  // SDL_mixer's last word on each mixed buffer, on the audio thread.
  static void LimitMix(void* audio, unsigned char* stream, int bytes);
  // A looping channel plays its clip at its own speed: the mixer's effect hook on that
  // channel replaces each buffer with the clip read at that speed, on the audio thread.
  struct Resampler {
    const float* frames = nullptr;  // the clip in the mixer's format, channels interleaved
    int frameCount = 0;
    double position = 0.0;          // only the audio thread moves it
    std::atomic<float> speed{1.0f};
  };
  static void Resample(int channel, void* stream, int bytes, void* resampler);

  std::map<std::string, Clip, std::less<>> clips;
  std::map<std::string, bool, std::less<>> unreadable;
  // Which clip each channel last played, at what volume of its own and whether it loops.
  std::vector<std::string> channelClip = std::vector<std::string>(kChannels);
  std::vector<float> channelVolume = std::vector<float>(kChannels, 1.0f);
  std::vector<bool> channelLoops = std::vector<bool>(kChannels, false);
  // Touched only on the audio thread, inside LimitMix.
  PeakLimiter limiter;
  std::array<Resampler, kChannels> resamplers;
  // The mix is in floating point: the limiter and the resamplers can read it.
  bool floatMix = false;
  Mix_Music* music = nullptr;
  float musicVolume = 1.0f;
  float volumes[2] = {1.0f, 1.0f};
  bool opened = false;
};

}  // namespace orvik
