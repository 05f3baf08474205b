#pragma once
#include <map>
#include <string>
#include <string_view>

#include "platform/Singleton.h"
#include "shared/SoundName.h"
#include "ui/sound/SoundClips.h"

// The one way the game makes a sound. It turns sound names into clips, obeys the player's
// sound and music switches and volumes, lets at most MaxSoundNum copies of a clip play at
// once, and turns quick runs of coin and prop pick-ups into rising sequences of clips.
//
// It keeps its own clock, advanced by Update once a frame with the real time that passed;
// two pick-ups in the same fixed step between the same two Updates are "the same frame".
class AudioManger : public orvik::SingletonBase<AudioManger> {
 public:
  using SoundName = ::SoundName;
  using MusicName = ::MusicName;

  AudioManger();

  // Once a frame: advances the clock and lets the sound card forget finished clips.
  void Update(float realSeconds);

  void PlaySound(SoundName name);
  // A sound by its name's text, as tables give it; a text that names no sound logs a line
  // and plays nothing.
  void PlaySoundByName(std::string_view name);
  // A clip directly, by its identifier. The delay is accepted and has no effect.
  void PlaySound(std::string_view audioId, float volume, float delay = 0.0f);

  // Keeps the sound looping at `volume` (times the sound volume) and `pitch` (1 as recorded),
  // or stops it at volume 0. Asked for every frame, a loop obeys the sound switch as it
  // stands: switched off, the loop stops.
  void LoopSound(SoundName name, float volume, float pitch);

  void StopSound(SoundName name);
  void StopSound(std::string_view audioId);
  void StopSoundByName(std::string_view name);

  void PlayMusic(MusicName name);
  void PlayMusic(std::string_view audioId);
  void StopMusic();
  void PauseMusic();
  void UnPauseMusic();

  void PauseSound();
  void UnPauseSound();
  void StopAll();
  void PauseAll();
  void UnPauseAll();

  // The category volumes; setting one also stores it in the profile.
  float MusicVolume() const;
  void MusicVolume(float volume);
  float SoundVolume() const;
  void SoundVolume(float volume);

  int GetPlayingAudioNumber(std::string_view audioId) const;

  // Reads every clip now, so that none is read from disk in the middle of a race.
  void LoadClips();

  int coinSoundNum = 0;
  double currentTime = 0.0;
  int powerSoundNum = 0;
  double currentPowerTime = 0.0;
  float repeatSoundTimeGap = 0.5f;
  int coinSoundQuantity = SoundClips::kCoinSoundQuantity;
  int powerSoundQuantity = SoundClips::kPowerSoundQuantity;
  int MaxSoundNum = 3;

 private:
  // The frame and fixed step a sound was asked for in.
  struct Moment {
    long long frame = 0;
    long long step = 0;
    bool operator==(const Moment&) const = default;
  };
  static Moment CurrentMoment();
  // One step of a pick-up sequence: `prefix` + the index, climbing while below `limit`.
  void PlaySequence(std::string_view prefix, int& index, double& since, Moment& at, int limit);
  // "Fly" and the like: the female or male line for the selected character.
  void PlayVoiceLine(std::string_view line);

  double clock = 0.0;
  Moment coinMoment;
  // Loops are asked for every frame: their paths are made once.
  std::map<SoundName, std::string> loopPaths;
  Moment powerMoment;
  // The path of the clip being played or stopped, and the name of a numbered or voiced clip,
  // written again each time into room made for the longest: sounds are asked for from the
  // fixed step, which allocates nothing.
  std::string clipPath;
  std::string clipId;
};
