#pragma once
#include <cmath>

namespace orvik {

// The clock the game reads. Scaled time stops when timeScale is 0; real time never does.
// Rules read fixedDeltaTime inside fixed steps and never the wall clock.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;
  // A frame longer than this is cut short, so one slow frame cannot trigger an avalanche of
  // catch-up steps.
  static constexpr float kMaximumDeltaTime = 0.25f;

  float fixedDeltaTime = kFixedDeltaTime;
  float timeScale = 1.0f;

  float deltaTime = 0.0f;          // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;  // real seconds of this frame (after the clamp)
  // A frame's scaled seconds averaged over recent frames, for visual smoothing that should
  // not jitter with one slow frame. Never read by rules.
  float smoothDeltaTime = 0.0f;
  double time = 0.0;               // scaled seconds since start
  double unscaledTime = 0.0;       // real seconds since start
  double fixedTime = 0.0;          // scaled seconds of completed fixed steps
  long long frameCount = 0;
  long long fixedStepCount = 0;
  bool inFixedStep = false;
  // While a scene is still loading it holds the fixed steps: loading lasts a number of frames,
  // which is a different number of steps at every frame rate, so anything counting steps from
  // the scene's start would begin the race at a different count. Set by the scene that loads,
  // cleared when its loading completes (and whenever a scene is built).
  bool fixedStepsHeld = false;
  // How far this frame stands between the last fixed step and the next, 0 … 1: drawing blends
  // the last two steps' placements by it, so motion is smooth at any refresh rate.
  float fixedStepFraction = 0.0f;

  // Whole fixed steps in a span of race time, so that rules compare step counts rather than
  // sums of float deltas that drift (28 s is exactly 1400 steps, not 1400 or 1401).
  long long StepsIn(double seconds) const {
    return static_cast<long long>(std::llround(seconds / static_cast<double>(fixedDeltaTime)));
  }
  // The race time of a number of fixed steps.
  float SecondsOf(long long steps) const {
    return static_cast<float>(static_cast<double>(steps) * static_cast<double>(fixedDeltaTime));
  }
};

}  // namespace orvik
