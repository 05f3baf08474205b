#pragma once
#include <functional>
#include <vector>

#include "platform/Backend.h"
#include "platform/World.h"

namespace orvik {

// Where a subsystem hooks into the frame.
enum class LoopPhase {
  Input,           // before the fixed steps: read the devices
  AfterFixedStep,  // after each fixed step's components: trigger contacts
  Render,          // after routines and tweens: build and submit the frame
  FrameEnd,        // after the frame was shown: save what changed
};

// One frame: input, as many fixed steps of 0.02 s as the accumulated scaled time allows (each:
// World::RunFixedStep, then the AfterFixedStep hooks), frame updates, routines, tweens, render. What
// is left over of the accumulated time becomes Time::fixedStepFraction, which drawing blends by. A frame's time is clamped so that a stall does not
// turn into a burst of catch-up steps. The loop never stops for a pause: pausing is a flag the
// game's components read.
class GameLoop {
 public:
  GameLoop(World& world, Backend& backend);

  // Runs one frame. False once the backend or Quit() asked to stop.
  bool Frame();
  // Runs frames until quit, or `frames` frames when it is positive. Returns the frames run.
  long long Run(long long frames = 0);
  void Quit() { quitRequested = true; }
  bool QuitRequested() const { return quitRequested; }

  void AddHook(LoopPhase phase, std::function<void()> hook);

  // How many fixed steps a frame of `seconds` real time runs, given what is left over from
  // earlier frames. Exposed so the stepping rule can be checked on its own.
  int StepsFor(float seconds);
  double Leftover() const { return accumulator; }

 private:
  void RunHooks(LoopPhase phase);

  World& world;
  Backend& backend;
  double accumulator = 0.0;
  bool quitRequested = false;
  std::vector<std::function<void()>> hooks[4];
};

}  // namespace orvik
