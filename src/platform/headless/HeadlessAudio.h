#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace orvik {

// A silent sound card for tests and bots. It reads each clip's length from its WAV header,
// keeps the copies that are playing until their time is up, and records what it was asked
// to do so that a test can check the game's requests; the loops that play and their volumes
// can be read back at any moment. Once a clip is loaded, a request for it allocates nothing:
// sounds are played from the fixed step.
class HeadlessAudio final : public AudioDevice {
 public:
  struct Request {
    std::string_view what;  // "PlaySound", "StopSound", "PlayMusic", "StopMusic", "Pause", …
    std::string_view path;  // the clip, or the category's name
    float volume = 0.0f;
  };
  // The newest requests are kept, between half this many and this many: a long headless run
  // does not grow without bound.
  static constexpr std::size_t kRequestsKept = 4096;
  // Copies that can play at once, loops included, as on the window's sound card (SdlAudio's
  // mixing channels): one more is refused, as there.
  static constexpr std::size_t kChannels = 32;

  HeadlessAudio();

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

  const std::vector<Request>& Requests() const { return requests; }
  // The clips of the PlaySound requests, oldest first.
  std::vector<std::string> PlayedSounds() const;
  void ClearRequests() { requests.clear(); }
  const std::string& Music() const { return music; }
  // The volume and pitch the clip loops at; volume 0 when it does not loop.
  struct Loop {
    float volume = 0.0f;
    float pitch = 1.0f;
  };
  Loop Looping(std::string_view path) const;
  // How many clip files were read so far.
  int ClipsRead() const { return clipsRead; }
  bool IsPaused(AudioCategory category) const { return paused[Index(category)]; }

 private:
  struct Copy {
    std::string_view path;
    float secondsLeft;
  };
  static int Index(AudioCategory category) { return category == AudioCategory::Music; }
  void Record(std::string_view what, std::string_view path, float volume);
  // The text kept for good, so that requests and copies can name it without owning it.
  std::string_view Keep(std::string_view text);

  std::map<std::string, float, std::less<>> clipSeconds;  // loaded clips and their length
  std::map<std::string, bool, std::less<>> unreadable;
  std::vector<Copy> playing;
  std::map<std::string, Loop, std::less<>> loops;
  int clipsRead = 0;
  std::string music;
  bool paused[2] = {false, false};
  float volumes[2] = {1.0f, 1.0f};
  std::vector<Request> requests;
  std::set<std::string, std::less<>> kept;
};

}  // namespace orvik
