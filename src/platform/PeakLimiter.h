#pragma once

namespace orvik {

// The last stage of the mix: it keeps the sum of everything that plays below a ceiling, so a
// pile-up of sounds gets quieter for a moment instead of clipping. A peak above the ceiling
// turns the gain down at once; the gain recovers over the release time. Sound that stays
// below the ceiling passes untouched.
class PeakLimiter {
 public:
  PeakLimiter(float ceiling, float releaseSeconds, int rate);

  // Frames of `channels` interleaved float samples, in place; the channels share one gain,
  // so the stereo image does not wander.
  void Process(float* samples, int frames, int channels);

 private:
  float ceiling;
  float releasePerFrame;
  float envelope = 0.0f;
};

}  // namespace orvik
