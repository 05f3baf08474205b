#pragma once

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
};

}  // namespace orvik
