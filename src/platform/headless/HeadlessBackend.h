#pragma once
#include "platform/Backend.h"
#include "platform/Device.h"
#include "platform/StopSignals.h"

namespace orvik {

// No window: every frame lasts exactly 1/60 s, so a run is the same on any machine.
class HeadlessBackend final : public Backend {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // A stop signal ends the run like a player's quit (see StopSignals).
  bool BeginFrame() override { return !quitRequested && StopSignals::Received() == 0; }
  float FrameSeconds() override { return frameSeconds; }
  // A pinned clock (tests, --clock) keeps pace with the frames.
  void EndFrame() override { Device::AdvanceClock(frameSeconds); }
  bool HasWindow() const override { return false; }
  std::string Name() const override { return "headless"; }
  // Tests and bots push scripted input here; the input layer drains it like a window's.
  InputEventQueue* Events() override { return &events; }

  void RequestQuit() { quitRequested = true; }
  void SetFrameSeconds(float seconds) { frameSeconds = seconds; }

 private:
  float frameSeconds = kFrameSeconds;
  bool quitRequested = false;
  InputEventQueue events;
};

}  // namespace orvik
