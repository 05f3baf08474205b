#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Resources.h"
#include "support/TestSupport.h"

namespace {

using orvik::AudioCategory;

// SDL's dummy driver mixes in real time into nowhere, so the test runs on any machine.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    orvik::Resources::SetRoot(orvik::test::SourceDir() / "resources");
    std::string error;
    audio = orvik::SdlAudio::Create(error);
    if (!audio) GTEST_SKIP() << "no audio device: " << error;
  }
  std::unique_ptr<orvik::SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysCountsAndStopsClipsByPath) {
  const char* clip = "Sound/Engine_Middle.wav";
  ASSERT_TRUE(audio->PlaySound(clip, 0.5f));
  ASSERT_TRUE(audio->PlaySound(clip, 0.5f));
  EXPECT_EQ(audio->PlayingCount(clip), 2);
  EXPECT_EQ(audio->PlayingCount("Sound/ButtonClick.wav"), 0);
  audio->StopSound(clip);
  EXPECT_EQ(audio->PlayingCount(clip), 0);

  audio->SetVolume(AudioCategory::Sound, 0.4f);
  EXPECT_FLOAT_EQ(audio->Volume(AudioCategory::Sound), 0.4f);
  EXPECT_TRUE(audio->PlayMusic("Sound/UIBackground.wav", 1.0f, true));
  audio->Pause(AudioCategory::Music);
  audio->Resume(AudioCategory::Music);
  audio->Stop(AudioCategory::Music);
}

// The volume the mixer gives the one channel that plays; -1 when none or several play.
int PlayingChannelVolume() {
  int volume = -1;
  for (int channel = 0; channel < orvik::SdlAudio::kChannels; ++channel) {
    if (!Mix_Playing(channel)) continue;
    if (volume >= 0) return -1;
    volume = Mix_Volume(channel, -1);
  }
  return volume;
}

TEST_F(SdlAudioTest, ALoopPlaysOnceFollowsItsVolumeAndTheSoundVolumeAndStopsAtZero) {
  const char* engine = "Sound/Engine_High.wav";
  ASSERT_TRUE(audio->LoopSound(engine, 0.5f, 1.0f));
  ASSERT_TRUE(audio->LoopSound(engine, 1.0f, 1.0f));
  EXPECT_EQ(audio->PlayingCount(engine), 1) << "asking again changes the loop, it adds none";
  const int full = PlayingChannelVolume();
  EXPECT_GT(full, 0);
  audio->SetVolume(AudioCategory::Sound, 0.5f);
  EXPECT_NEAR(PlayingChannelVolume(), full / 2, 1) << "the loop is an effect: the sound volume scales it";
  audio->SetVolume(AudioCategory::Music, 0.0f);
  EXPECT_NEAR(PlayingChannelVolume(), full / 2, 1) << "the music volume does not";
  audio->LoopSound(engine, 0.5f, 1.0f);
  EXPECT_NEAR(PlayingChannelVolume(), full / 4, 1);
  EXPECT_FALSE(audio->LoopSound(engine, 0.0f, 1.0f));
  EXPECT_EQ(audio->PlayingCount(engine), 0);
}

// What would go to the speakers while `play` has the sound card for a moment: the disk driver
// writes it into a file, as fast as it is mixed. Stereo float frames; empty when the machine
// has no disk driver.
std::vector<float> Recorded(const std::function<void(orvik::SdlAudio&)>& play) {
  // Tests run side by side in their own processes: each records into a file of its own.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("orvik-sdl-audio-mix-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  orvik::Resources::SetRoot(orvik::test::SourceDir() / "resources");
  {
    std::string error;
    std::unique_ptr<orvik::SdlAudio> audio = orvik::SdlAudio::Create(error);
    if (audio) {
      play(*audio);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  for (float value; in.read(reinterpret_cast<char*>(&value), sizeof value);) samples.push_back(value);
  std::filesystem::remove(file);
  return samples;
}

// The cycle of the left channel from frame `from` on, in frames: the shortest lag at which it
// resembles itself nearly as well as at its best (whole multiples of the cycle match as well).
// The first frame the mix is heard: the device may write silence before the test's sound
// starts, more of it when the machine is busy.
int Onset(const std::vector<float>& stereo) {
  for (std::size_t frame = 0; 2 * frame < stereo.size(); ++frame)
    if (std::fabs(stereo[2 * frame]) > 1e-4f) return static_cast<int>(frame);
  return static_cast<int>(stereo.size() / 2);
}

int Period(const std::vector<float>& stereo, int from) {
  std::vector<double> matches(600, 0.0);
  for (int lag = 40; lag < 600; ++lag)
    for (int frame = from; frame < from + 4000; ++frame) matches[lag] += stereo[2 * frame] * stereo[2 * (frame + lag)];
  const double best = *std::max_element(matches.begin(), matches.end());
  for (int lag = 40; lag < 600; ++lag)
    if (matches[lag] >= 0.9 * best && matches[lag] >= matches[lag - 1] && matches[lag] >= matches[lag + 1]) return lag;
  return 0;
}

TEST(SdlAudioMix, APileUpOfLoudClipsOverTheMusicReachesTheDeviceUnclipped) {
  const std::vector<float> samples = Recorded([](orvik::SdlAudio& audio) {
    ASSERT_TRUE(audio.PlayMusic("Sound/GameBackground.wav", 1.0f, true));
    for (const char* clip : {"Sound/StartGo.wav", "Sound/Explosion.wav", "Sound/Bomb.wav",
                             "Sound/Lighting.wav", "Sound/CarCrash.wav", "Sound/Get14.wav"})
      for (int copy = 0; copy < 3; ++copy) ASSERT_TRUE(audio.PlaySound(clip, 1.0f));
    audio.LoopSound("Sound/Engine_Limiter.wav", 1.0f, 1.0f);
  });
  if (samples.empty()) GTEST_SKIP() << "no disk audio driver";
  ASSERT_GT(samples.size(), 22050u) << "the device opens in floating point and mixes a while";
  float peak = 0.0f;
  for (float value : samples) peak = std::max(peak, std::fabs(value));
  EXPECT_LE(peak, 0.89f + 1e-6f) << "the limiter holds the pile-up under full scale";
  EXPECT_GT(peak, 0.5f) << "and it is loud";
}

TEST(SdlAudioMix, ALoopAtAHigherPitchRepeatsItsCycleSooner) {
  std::vector<int> periods;
  for (float pitch : {1.0f, 1.5f}) {
    const std::vector<float> samples =
        Recorded([pitch](orvik::SdlAudio& audio) { audio.LoopSound("Sound/Engine_High.wav", 1.0f, pitch); });
    if (samples.empty()) GTEST_SKIP() << "no disk audio driver";
    const int from = Onset(samples) + 2000;  // past the loop's first cycles
    ASSERT_GT(samples.size(), 2u * static_cast<std::size_t>(from + 4000 + 600)) << "the loop plays long enough to measure";
    periods.push_back(Period(samples, from));
  }
  // The high engine's cycle is 1/75 s: 294 frames at 22,050 Hz.
  EXPECT_NEAR(periods[0], 294, 3);
  EXPECT_NEAR(periods[1], 196, 3) << "half as fast again: two thirds of the cycle";
}

TEST_F(SdlAudioTest, AMissingClipLogsOnceAndStaysSilent) {
  orvik::test::LogCapture log;
  EXPECT_FALSE(audio->PlaySound("Sound/NoSuchClip.wav", 1.0f));
  EXPECT_FALSE(audio->Load("Sound/NoSuchClip.wav"));
  EXPECT_EQ(log.Count(orvik::LogLevel::Warning), 2);  // the resource line and ours, once
  EXPECT_FALSE(audio->PlayMusic("Sound/NoSuchClip.wav", 1.0f, true));
}

}  // namespace
