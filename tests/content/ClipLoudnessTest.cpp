// Every shipped clip is as loud as the synthesiser's target and keeps its peaks below the
// ceiling, so no sound shouts over the others or over the music. A clip edited or regenerated
// without levelling fails here.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Loudness.h"
#include "support/TestSupport.h"
#include "ui/sound/SoundClips.h"

namespace {

TEST(ClipLoudness, EveryClipIsAtTheTargetAndBelowTheCeiling) {
  std::vector<std::string> ids = SoundClips::EffectIds();
  for (const std::string& music : SoundClips::MusicIds()) ids.push_back(music);
  for (const std::string& id : ids) {
    int rate = 0;
    const auto samples =
        Loudness::ReadWav(orvik::test::SourceDir() / "resources" / SoundClips::PathOf(id), rate);
    ASSERT_TRUE(samples) << id << " is no 16-bit mono WAV file";
    const float loudness = Loudness::Of(*samples, rate);
    if (id == "Null") {
      EXPECT_EQ(loudness, Loudness::kSilence) << "the silent clip makes no sound";
      continue;
    }
    EXPECT_NEAR(loudness, Loudness::kTarget, Loudness::kTolerance) << id << " (LUFS)";
    EXPECT_LT(Loudness::Peak(*samples), Loudness::kPeakCeiling) << id;
  }
}

// The meter itself: a steady 1 kHz sine at full scale reads about -3 LUFS (the weighting
// leaves 1 kHz almost untouched), halving it takes 6 dB off, and a clip shorter than the
// window counts its missing time as silence.
TEST(ClipLoudness, TheMeterReadsKnownSignals) {
  constexpr int kRate = 22050;
  auto sine = [](float amplitude, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = amplitude * std::sin(6.28318530718f * 1000.0f * static_cast<float>(i) / kRate);
    return samples;
  };
  EXPECT_NEAR(Loudness::Of(sine(1.0f, 1.0f), kRate), -3.0f, 0.3f);
  EXPECT_NEAR(Loudness::Of(sine(0.5f, 1.0f), kRate) - Loudness::Of(sine(1.0f, 1.0f), kRate), -6.02f, 0.05f);
  EXPECT_NEAR(Loudness::Of(sine(1.0f, 0.1f), kRate) - Loudness::Of(sine(1.0f, 1.0f), kRate), -6.02f, 0.2f);
  EXPECT_EQ(Loudness::Of(std::vector<float>(kRate, 0.0f), kRate), Loudness::kSilence);
}

}  // namespace
