#pragma once
#include <string_view>

namespace orvik {

// Effects and music play in separate categories, each with its own volume and pause.
enum class AudioCategory { Sound, Music };

// What the game needs from a sound card. Clips are named by their resource path
// ("Sound/Get3.wav") and read by Load, or on first use for a clip nobody loaded; a clip that
// cannot be read logs one line and never plays. There is one music track at a time: a new one
// replaces the old one. Each category mixes at a fixed level of its own below the player's
// volume, so that the sum of everything playing has room.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Reads the clip now; false when it cannot be read or decoded.
  virtual bool Load(std::string_view path) = 0;

  // Starts one more copy of an effect at `volume` (0-1, times the category's volume). False
  // when nothing started.
  virtual bool PlaySound(std::string_view path, float volume) = 0;
  // Keeps one copy of the effect playing over and over at `volume` and `pitch` (the speed it
  // plays at: 1 as recorded, 1.5 half as fast again and a fifth higher): starts it when it does
  // not loop yet, otherwise only changes both; volume 0 stops it. False when nothing plays.
  virtual bool LoopSound(std::string_view path, float volume, float pitch) = 0;
  // Stops every copy of the effect, a looping one too.
  virtual void StopSound(std::string_view path) = 0;
  // Copies of the effect that are playing (paused ones included).
  virtual int PlayingCount(std::string_view path) const = 0;

  virtual bool PlayMusic(std::string_view path, float volume, bool loop) = 0;
  virtual void StopMusic() = 0;

  virtual void Pause(AudioCategory category) = 0;
  virtual void Resume(AudioCategory category) = 0;
  virtual void Stop(AudioCategory category) = 0;
  virtual void SetVolume(AudioCategory category, float volume) = 0;
  virtual float Volume(AudioCategory category) const = 0;

  // Once a frame, with the real seconds that passed.
  virtual void Update(float realSeconds) = 0;
};

// The device the game plays through. Until the app installs a sound card the game plays into
// a silent device of this layer's own, so code that makes sounds runs anywhere.
namespace Audio {
AudioDevice& Get();
// nullptr goes back to the silent device. The caller keeps ownership.
void Set(AudioDevice* device);
}  // namespace Audio

}  // namespace orvik
