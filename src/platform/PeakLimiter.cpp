/*
 * Holds interleaved audio under a ceiling by tracking its peak level and scaling all channels of a
 * frame alike, which preserves their balance.
 */
#include "platform/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace orvik {

PeakLimiter::PeakLimiter(float ceiling, float releaseSeconds, int rate)
    : ceiling(ceiling), releasePerFrame(std::exp(-1.0f / (releaseSeconds * static_cast<float>(rate)))) {}

void PeakLimiter::Process(float* samples, int frames, int channels) {
  for (int frame = 0; frame < frames; ++frame) {
    float* at = samples + frame * channels;
    float peak = 0.0f;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(at[c]));
    // Jumps up at once and decays slowly, never below the current peak. With ceiling 1, a peak of
    // 2 gives gain 0.5.
    envelope = peak > envelope ? peak : peak + releasePerFrame * (envelope - peak);
    if (envelope <= ceiling) continue;
    const float gain = ceiling / envelope;
    for (int c = 0; c < channels; ++c) at[c] *= gain;
  }
}

}  // namespace orvik
