/*
 * Checks the sound manager against a headless audio device that records its requests, so results
 * can be compared exactly. The fixture renews the profile and manager singletons and installs its
 * own device for each test. Calls pass through the manager to that device, and the tests read back
 * clips, copy counts, pause flags and volumes. They move time on by passing seconds to Update,
 * which decides when a pick-up run restarts and when effects end.
 */
#include "ui/sound/AudioManger.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "platform/headless/HeadlessAudio.h"

namespace {

using orvik::AudioCategory;
using orvik::HeadlessAudio;

std::string Clip(std::string_view id) { return SoundClips::PathOf(id); }

// The singletons outlive a test, so they are reset before and after it; otherwise switches,
// volumes or a pick-up count would leak into the next one.
class AudioMangerTest : public orvik::test::DataFixture {
 protected:
  AudioMangerTest() {
    PlayerData::ResetInstance();
    AudioManger::ResetInstance();
    orvik::Audio::Set(&device);
  }
  ~AudioMangerTest() override {
    // The device is a member and is destroyed after this body, so the global pointer to it has to
    // be cleared here.
    orvik::Audio::Set(nullptr);
    AudioManger::ResetInstance();
    PlayerData::ResetInstance();
  }

  // The clip ids of the effects played so far.
  std::vector<std::string> Played() const {
    std::vector<std::string> ids;
    // Sound/Get0.wav has 14 characters; cutting 6 in front and 4 behind leaves the 4 of Get0.
    for (const std::string& path : device.PlayedSounds())
      ids.push_back(path.substr(6, path.size() - 10));  // "Sound/" … ".wav"
    return ids;
  }

  HeadlessAudio device;
};

TEST_F(AudioMangerTest, CoinPickUpsClimbToFourteenAndAGapStartsAgain) {
  AudioManger& audio = AudioManger::Instance();
  audio.Update(0.1f);
  std::vector<std::string> expected;
  for (int i = 0; i < 16; ++i) {
    audio.PlaySound(SoundName::Get);
    audio.Update(0.1f);
    // Sixteen coins 0.1 s apart give Get0 to Get14, then Get14 again: the number holds at the top
    // and does not wrap.
    expected.push_back("Get" + std::to_string(std::min(i, 14)));
  }
  // With the 0.1 s from the loop this makes 0.6 s since the last coin, enough to send the run back
  // to Get0.
  audio.Update(0.5f);
  audio.PlaySound(SoundName::Get);
  audio.Update(0.1f);
  audio.PlaySound(SoundName::Get);
  expected.insert(expected.end(), {"Get0", "Get1"});
  EXPECT_EQ(Played(), expected);
}

TEST_F(AudioMangerTest, PropPickUpsStopAtFiveAndTwoInOneFramePlayOnce) {
  AudioManger& audio = AudioManger::Instance();
  audio.Update(0.1f);
  for (int i = 0; i < 8; ++i) {
    audio.PlaySound(SoundName::GetPower);
    audio.Update(0.2f);
  }
  EXPECT_EQ(Played(), (std::vector<std::string>{"GetPower0", "GetPower1", "GetPower2",
                                                "GetPower3", "GetPower4", "GetPower5",
                                                "GetPower5", "GetPower5"}));
  device.ClearRequests();
  audio.Update(1.0f);
  audio.PlaySound(SoundName::Get);
  audio.Update(0.1f);
  audio.PlaySound(SoundName::Get);
  // No Update lies between this call and the one before, so it is dropped and does not advance the
  // number.
  audio.PlaySound(SoundName::Get);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Get0", "Get1"}));
}

TEST_F(AudioMangerTest, TwoCoinsInTwoFixedStepsOfOneFrameBothSound) {
  orvik::World world;
  orvik::World::SetCurrent(&world);
  AudioManger& audio = AudioManger::Instance();
  audio.Update(0.1f);
  audio.PlaySound(SoundName::Get);
  audio.Update(0.1f);
  audio.PlaySound(SoundName::Get);
  // A new fixed step lets a coin sound again without an Update, but the repeat within that step is
  // still dropped: four calls, three clips.
  ++world.time.fixedStepCount;
  audio.PlaySound(SoundName::Get);
  audio.PlaySound(SoundName::Get);
  EXPECT_EQ(Played(), (std::vector<std::string>{"Get0", "Get1", "Get2"}));
  // The world is a local, so the current pointer must be cleared before it goes out of scope.
  orvik::World::SetCurrent(nullptr);
}

TEST_F(AudioMangerTest, AtMostThreeCopiesOfAClipExceptTheCoinAndTheWheel) {
  AudioManger& audio = AudioManger::Instance();
  for (int i = 0; i < 4; ++i) {
    audio.PlaySound(SoundName::Explosion);
    // Playing by clip id skips the numbering and the once-per-frame rule of SoundName::Get, so
    // four calls in one frame give four copies.
    audio.PlaySound("Get", 1.0f);
    audio.PlaySound("Get7", 1.0f);
    audio.PlaySound("GetCoin", 1.0f);
    audio.PlaySound("Turnplate", 1.0f);
  }
  EXPECT_EQ(audio.GetPlayingAudioNumber("Explosion"), 3);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Get"), 4);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Get7"), 4) << "the numbered coin clips are the coin's";
  EXPECT_EQ(audio.GetPlayingAudioNumber("GetCoin"), 3) << "another clip that merely starts alike is not";
  EXPECT_EQ(audio.GetPlayingAudioNumber("Turnplate"), 4);
  // Once the copies have ended there is room again.
  audio.Update(5.0f);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Explosion"), 0);
  audio.PlaySound(SoundName::Explosion);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Explosion"), 1);
}

TEST_F(AudioMangerTest, SwitchesOffMeanNoNewSoundsAndNoStopping) {
  AudioManger& audio = AudioManger::Instance();
  audio.PlaySound(SoundName::Drifting);
  PlayerData::Instance().SetSoundState(false);
  // With sound off even a stop request is ignored, so the copy started earlier still counts.
  audio.StopSound(SoundName::Drifting);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Drifting"), 1);
  audio.PlaySound(SoundName::ButtonClick);
  EXPECT_EQ(audio.GetPlayingAudioNumber("ButtonClick"), 0);
  PlayerData::Instance().SetSoundState(true);
  audio.StopSound(SoundName::Drifting);
  EXPECT_EQ(audio.GetPlayingAudioNumber("Drifting"), 0);

  PlayerData::Instance().SetMusicState(false);
  audio.PlayMusic(MusicName::UIBackground);
  EXPECT_EQ(device.Music(), "");
  PlayerData::Instance().SetMusicState(true);
  audio.PlayMusic(MusicName::GameBackground);
  EXPECT_EQ(device.Music(), Clip("GameBackground"));
  EXPECT_EQ(device.Requests().back().what, "PlayMusicLoop");
}

TEST_F(AudioMangerTest, VoiceLinesFollowTheSelectedCharacter) {
  AudioManger& audio = AudioManger::Instance();
  // Ids are type x 100 + level: 503 is type 5 with the Female clip, 203 is type 2 with the Male
  // one. The selection is looked up at each call, so changing it needs no new manager.
  PlayerData::Instance().SetSelectedModel(503);
  audio.PlaySound(SoundName::Fly);
  PlayerData::Instance().SetSelectedModel(203);
  audio.PlaySound(SoundName::Fly);
  audio.PlaySound(SoundName::SecondJump);
  audio.PlaySoundByName("Exert");
  EXPECT_EQ(Played(), (std::vector<std::string>{"FlyFemale", "FlyMale", "SecondJumpMale",
                                                "ExertMale"}));
}

TEST_F(AudioMangerTest, UnknownNamesLogAndPlayNothing) {
  orvik::test::LogCapture log;
  AudioManger& audio = AudioManger::Instance();
  audio.PlaySoundByName("Trumpet");
  EXPECT_TRUE(log.Contains("Trumpet"));
  EXPECT_TRUE(device.PlayedSounds().empty());
  audio.PlaySound("NoSuchClip", 1.0f);
  EXPECT_TRUE(log.Contains("NoSuchClip"));
  EXPECT_EQ(audio.GetPlayingAudioNumber("NoSuchClip"), 0);
}

TEST_F(AudioMangerTest, PauseResumeAndStopActOnTheirCategory) {
  AudioManger& audio = AudioManger::Instance();
  audio.PlayMusic(MusicName::UIBackground);
  audio.PlaySound(SoundName::Engine_Middle);
  audio.PauseMusic();
  EXPECT_TRUE(device.IsPaused(AudioCategory::Music));
  EXPECT_FALSE(device.IsPaused(AudioCategory::Sound));
  audio.PauseAll();
  EXPECT_TRUE(device.IsPaused(AudioCategory::Sound));
  // Paused effects do not run out.
  audio.Update(5.0f);
  // The same 5 s ended the Explosion copies in the copy limit test, so a count of 1 shows that
  // pausing holds the effect's remaining time.
  EXPECT_EQ(audio.GetPlayingAudioNumber("Engine_Middle"), 1);
  audio.UnPauseSound();
  EXPECT_FALSE(device.IsPaused(AudioCategory::Sound));
  EXPECT_TRUE(device.IsPaused(AudioCategory::Music));
  audio.UnPauseAll();
  EXPECT_FALSE(device.IsPaused(AudioCategory::Music));
  audio.StopAll();
  EXPECT_EQ(device.Music(), "");
  EXPECT_EQ(audio.GetPlayingAudioNumber("Engine_Middle"), 0);
}

TEST_F(AudioMangerTest, VolumesComeFromAndGoToTheProfile) {
  // Set before Instance creates the manager, so the first checks show that it takes up the stored
  // volumes.
  PlayerData::Instance().SetSoundVolume(0.25f);
  PlayerData::Instance().SetMusicVolume(0.5f);
  AudioManger& audio = AudioManger::Instance();
  EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.25f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.5f);
  audio.SoundVolume(0.75f);
  audio.MusicVolume(0.0f);
  EXPECT_FLOAT_EQ(device.Volume(AudioCategory::Sound), 0.75f);
  EXPECT_FLOAT_EQ(PlayerData::Instance().GetSoundVolume(), 0.75f);
  EXPECT_FLOAT_EQ(PlayerData::Instance().GetMusicVolume(), 0.0f);
}

TEST_F(AudioMangerTest, EverySoundAndMusicNameHasAClip) {
  // The id is printed because the loop runs on after a failure and may report several clips.
  for (const std::string& id : SoundClips::EffectIds()) EXPECT_TRUE(device.Load(Clip(id))) << id;
  for (const std::string& id : SoundClips::MusicIds()) EXPECT_TRUE(device.Load(Clip(id))) << id;
}

}  // namespace
