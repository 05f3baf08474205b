#include "platform/sdl/SdlAudio.h"

#include <cstdlib>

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

TEST_F(SdlAudioTest, AMissingClipLogsOnceAndStaysSilent) {
  orvik::test::LogCapture log;
  EXPECT_FALSE(audio->PlaySound("Sound/NoSuchClip.wav", 1.0f));
  EXPECT_FALSE(audio->Load("Sound/NoSuchClip.wav"));
  EXPECT_EQ(log.Count(orvik::LogLevel::Warning), 2);  // the resource line and ours, once
  EXPECT_FALSE(audio->PlayMusic("Sound/NoSuchClip.wav", 1.0f, true));
}

}  // namespace
