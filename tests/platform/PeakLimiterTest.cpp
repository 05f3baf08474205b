#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kRate = 22050;

// Stereo frames of a 220 Hz sine whose amplitude is `loud` for the first half second and
// `quiet` after it.
std::vector<float> LoudThenQuiet(float loud, float quiet) {
  std::vector<float> samples;
  for (int frame = 0; frame < kRate; ++frame) {
    const float amplitude = frame < kRate / 2 ? loud : quiet;
    const float value = amplitude * std::sin(6.2831853f * 220.0f * static_cast<float>(frame) / kRate);
    samples.insert(samples.end(), {value, -value});
  }
  return samples;
}

float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0.0f;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

TEST(PeakLimiter, APileUpIsHeldUnderTheCeilingAndQuietSoundPassesUntouched) {
  orvik::PeakLimiter limiter(0.89f, 0.1f, kRate);
  std::vector<float> samples = LoudThenQuiet(3.0f, 0.4f);
  const std::vector<float> original = samples;
  // In buffers of the size the mixer hands over.
  for (std::size_t at = 0; at < samples.size(); at += 2048)
    limiter.Process(samples.data() + at, static_cast<int>(std::min<std::size_t>(1024, (samples.size() - at) / 2)), 2);
  const std::size_t half = samples.size() / 2;
  EXPECT_LE(Peak(samples, 0, half), 0.89f + 1e-6f) << "three times full scale comes out below the ceiling";
  EXPECT_GT(Peak(samples, 0, half), 0.85f) << "and no quieter than it needs to be";
  // Half a second after the pile-up the gain has long recovered.
  const std::size_t settled = half + kRate / 2;
  for (std::size_t i = settled; i < samples.size(); ++i) ASSERT_FLOAT_EQ(samples[i], original[i]) << i;
  EXPECT_FLOAT_EQ(samples[half + 1], -samples[half]) << "both channels share one gain";
}

}  // namespace
