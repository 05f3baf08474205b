/*
 * Turns requests for sounds into calls on the audio device. A SoundName is sent either to a
 * pick-up sequence, to a voice line or straight to its clip, and all three end in the clip
 * overload of PlaySound, which checks the sound switch, writes the path and limits the copies.
 * Update must keep running, since the sequences measure the gaps between pick-ups on the clock it
 * advances. The play and stop methods share the buffers clipPath and clipId, so what one call
 * writes there lasts only until the next.
 */
#include "ui/sound/AudioManger.h"

#include <algorithm>
#include <cstdio>

#include "data/IDTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace orvik;

namespace {
// Character type whose voice lines are the female ones.
constexpr int kFemaleVoiceType = 5;
// Room for the longest clip name or path ("Sound/" + name + ".wav").
constexpr std::size_t kClipNameRoom = 64;

// The coin pick-up clips: "Get" and its numbered steps "Get0" … "Get14".
bool IsCoinClip(std::string_view id) {
  // Plain "Get" passes because all_of is true for an empty rest; "GetPower0" fails at its "P" and
  // so stays under the limit.
  if (!id.starts_with("Get")) return false;
  id.remove_prefix(3);
  return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Two pick-ups are "at once" only in the same fixed step of the same frame, so two coins taken
// in two steps of one drawn frame both sound.
AudioManger::Moment AudioManger::CurrentMoment() {
  const World* world = World::Current();
  // With no world, every moment is the same zero pair, so only the clock can tell two pick-ups
  // apart.
  return world ? Moment{world->time.frameCount, world->time.fixedStepCount} : Moment{};
}

AudioManger::AudioManger() {
  clipPath.reserve(kClipNameRoom);
  clipId.reserve(kClipNameRoom);
  PlayerData& profile = PlayerData::Instance();
  // The device starts from the volumes stored in the profile; the volume setters below keep the
  // two in step.
  Audio::Get().SetVolume(AudioCategory::Sound, profile.GetSoundVolume());
  Audio::Get().SetVolume(AudioCategory::Music, profile.GetMusicVolume());
}

void AudioManger::Update(float realSeconds) {
  clock += realSeconds;
  Audio::Get().Update(realSeconds);
}

void AudioManger::PlaySound(std::string_view audioId, float volume, float) {
  if (!PlayerData::Instance().GetSoundState()) return;
  AudioDevice& device = Audio::Get();
  // The path is used both for counting and for playing. The identifier must not be a view into
  // clipPath, which is overwritten here.
  SoundClips::WritePathOf(audioId, clipPath);
  // The wheel's ticks and the coin clips may pile up; everything else stops at MaxSoundNum.
  if (device.PlayingCount(clipPath) >= MaxSoundNum && audioId != "Turnplate" && !IsCoinClip(audioId))
    return;
  device.PlaySound(clipPath, volume);
}

// Quick pick-ups climb: the first plays clip 0, another within repeatSoundTimeGap plays clip 1,
// and so on up to the limit, which then repeats. The caller owns the index, time and moment, so
// coins and power pick-ups climb separately.
void AudioManger::PlaySequence(std::string_view prefix, int& index, double& since, Moment& at, int limit) {
  // The clip's name is written into the kept buffer; PlaySound writes its path into another.
  const auto play = [&](int number) {
    // Twelve characters hold the longest int, "-2147483648", with its terminator, and formatting
    // here avoids making a string.
    char digits[12];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    clipId.assign(prefix).append(digits, static_cast<std::size_t>(std::max(length, 0)));
    PlaySound(clipId, 1.0f);
  };
  const Moment now = CurrentMoment();
  // Zero means that no time is stored, so there is no gap to measure and the clip at the index
  // plays.
  if (since == 0.0) {
    play(index);
    since = clock;
    at = now;
    ++index;
    return;
  }
  const double gap = clock - since;
  if (gap < repeatSoundTimeGap) {
    // The clock stands still between two Updates, so a gap of zero alone does not prove the same
    // step; the moment has to match too. A pick-up dropped here leaves the index where it was.
    if (gap == 0.0 && now == at) return;  // a second pick-up in the same step
    play(index);
    if (index < limit) ++index;
    since = clock;
    at = now;
    return;
  }
  // The pause reached repeatSoundTimeGap, so the run starts over from clip 0.
  index = 0;
  since = 0.0;
  play(0);
  index = 1;
}

void AudioManger::PlayVoiceLine(std::string_view line) {
  // Looked up on each call, so a change of character takes effect with the next line: "Fly"
  // becomes "FlyFemale" or "FlyMale".
  const bool female = IDTool::GetModelType(PlayerData::Instance().GetSelectedModel()) ==
                      kFemaleVoiceType;
  clipId.assign(line).append(female ? "Female" : "Male");
  PlaySound(clipId, 1.0f);
}

void AudioManger::PlaySound(SoundName name) {
  switch (name) {
    case SoundName::Get:
      PlaySequence("Get", coinSoundNum, currentTime, coinMoment, coinSoundQuantity);
      return;
    case SoundName::GetPower:
      // The limit is the last index allowed. Power clips run from 0 to the quantity less one,
      // while coin clips include the quantity itself, as in SoundClips::EffectIds.
      PlaySequence("GetPower", powerSoundNum, currentPowerTime, powerMoment, powerSoundQuantity - 1);
      return;
    case SoundName::Fly:
    case SoundName::SecondJump:
    case SoundName::Exert:
      PlayVoiceLine(EnumName(name));
      return;
    default:
      PlaySound(EnumName(name), 1.0f);
  }
}

void AudioManger::PlaySoundByName(std::string_view name) {
  if (std::optional<SoundName> sound = ParseEnum<SoundName>(name)) {
    // Uses the SoundName overload, so "Get" from a table climbs the coin sequence like any other
    // pick-up.
    PlaySound(*sound);
    return;
  }
  Log::Warning("AudioManger: no sound is named \"", name, "\"; nothing plays");
}

void AudioManger::StopSound(std::string_view audioId) {
  if (!PlayerData::Instance().GetSoundState()) return;
  SoundClips::WritePathOf(audioId, clipPath);
  Audio::Get().StopSound(clipPath);
}

void AudioManger::LoopSound(SoundName name, float volume, float pitch) {
  auto path = loopPaths.find(name);
  if (path == loopPaths.end()) path = loopPaths.emplace(name, SoundClips::PathOf(EnumName(name))).first;
  // With the switch off the device is still called, with volume 0, because returning early would
  // leave a running loop playing.
  const bool on = volume > 0.0f && PlayerData::Instance().GetSoundState();
  Audio::Get().LoopSound(path->second, on ? volume : 0.0f, pitch);
}

void AudioManger::StopSound(SoundName name) { StopSound(EnumName(name)); }

void AudioManger::StopSoundByName(std::string_view name) { StopSound(name); }

void AudioManger::PlayMusic(std::string_view audioId) {
  // The switch is read only when music is started; turning it off later does not stop a track by
  // itself.
  if (!PlayerData::Instance().GetMusicState()) return;
  Audio::Get().PlayMusic(SoundClips::PathOf(audioId), 1.0f, true);
}

void AudioManger::PlayMusic(MusicName name) { PlayMusic(EnumName(name)); }

void AudioManger::StopMusic() { Audio::Get().StopMusic(); }
void AudioManger::PauseMusic() { Audio::Get().Pause(AudioCategory::Music); }
void AudioManger::UnPauseMusic() { Audio::Get().Resume(AudioCategory::Music); }
void AudioManger::PauseSound() { Audio::Get().Pause(AudioCategory::Sound); }
void AudioManger::UnPauseSound() { Audio::Get().Resume(AudioCategory::Sound); }

void AudioManger::StopAll() {
  Audio::Get().Stop(AudioCategory::Sound);
  Audio::Get().Stop(AudioCategory::Music);
}

void AudioManger::PauseAll() {
  PauseSound();
  PauseMusic();
}

void AudioManger::UnPauseAll() {
  UnPauseSound();
  UnPauseMusic();
}

float AudioManger::MusicVolume() const { return Audio::Get().Volume(AudioCategory::Music); }

void AudioManger::MusicVolume(float volume) {
  // The device gets the new volume at once, and the profile keeps it for the constructor to apply
  // on a later start.
  Audio::Get().SetVolume(AudioCategory::Music, volume);
  PlayerData::Instance().SetMusicVolume(volume);
}

float AudioManger::SoundVolume() const { return Audio::Get().Volume(AudioCategory::Sound); }

void AudioManger::SoundVolume(float volume) {
  Audio::Get().SetVolume(AudioCategory::Sound, volume);
  PlayerData::Instance().SetSoundVolume(volume);
}

int AudioManger::GetPlayingAudioNumber(std::string_view audioId) const {
  return Audio::Get().PlayingCount(SoundClips::PathOf(audioId));
}

void AudioManger::LoadClips() {
  AudioDevice& device = Audio::Get();
  // Paths are built the same way as for playing, so the clips loaded here are the ones PlaySound
  // asks for.
  for (const std::string& id : SoundClips::EffectIds()) device.Load(SoundClips::PathOf(id));
  for (const std::string& id : SoundClips::MusicIds()) device.Load(SoundClips::PathOf(id));
}
