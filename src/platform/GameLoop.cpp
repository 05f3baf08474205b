/*
 * Drives frames: input hooks, then as many fixed steps as the elapsed time has filled, then
 * update, routines, tweens and drawing. StepsFor keeps the unspent time in accumulator, and Frame
 * publishes it as fixedStepFraction. While steps run, deltaTime holds the step length and is put
 * back afterwards.
 */
#include "platform/GameLoop.h"

#include <algorithm>

#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/Web.h"

namespace orvik {
namespace {
// A frame of 1/60 s holds 0.8333 steps; rounding in the accumulator must not lose a step
// that the exact arithmetic would run.
constexpr double kStepSlack = 1e-9;
}

GameLoop::GameLoop(World& w, Backend& b) : world(w), backend(b) {}

void GameLoop::AddHook(LoopPhase phase, std::function<void()> hook) {
  hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void GameLoop::RunHooks(LoopPhase phase) {
  for (auto& hook : hooks[static_cast<int>(phase)]) hook();
}

int GameLoop::StepsFor(float seconds) {
  Time& time = world.time;
  const float real = std::clamp(seconds, 0.0f, Time::kMaximumDeltaTime);
  accumulator += static_cast<double>(real) * time.timeScale;
  // With a step of 0.02 s, 0.05 s in the accumulator give two steps and leave 0.01 s for the next
  // frame.
  const int steps = static_cast<int>((accumulator + kStepSlack) / time.fixedDeltaTime);
  // A step granted by the slack can leave slightly less than zero, which must not stay as debt.
  accumulator = std::max(0.0, accumulator - steps * static_cast<double>(time.fixedDeltaTime));
  return steps;
}

bool GameLoop::Frame() {
  if (quitRequested || !backend.BeginFrame()) return false;
  world.AdvanceSceneLoad();

  Time& time = world.time;
  const float real = std::clamp(backend.FrameSeconds(), 0.0f, Time::kMaximumDeltaTime);
  const float scaled = real * time.timeScale;
  time.unscaledDeltaTime = real;
  time.deltaTime = scaled;
  time.smoothDeltaTime = time.frameCount == 0 ? scaled : time.smoothDeltaTime + (scaled - time.smoothDeltaTime) * 0.2f;

  RunHooks(LoopPhase::Input);
  // Before the routines run, so one that waits on a download sees it end this frame.
  Web::Current().Poll();

  // While steps are held the accumulator takes in nothing, so the held time is not caught up
  // later.
  const int steps = time.fixedStepsHeld ? 0 : StepsFor(real);
  time.inFixedStep = true;
  const float frameDelta = time.deltaTime;
  time.deltaTime = time.fixedDeltaTime;
  for (int i = 0; i < steps; ++i) {
    world.RunFixedStep();
    RunHooks(LoopPhase::AfterFixedStep);
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
  }
  time.deltaTime = frameDelta;
  time.inFixedStep = false;
  time.fixedStepFraction =
      static_cast<float>(std::clamp(accumulator / static_cast<double>(time.fixedDeltaTime), 0.0, 1.0));

  time.time += scaled;
  time.unscaledTime += real;
  world.RunUpdate();
  world.RunLateUpdate();
  world.GetRoutines().Tick(scaled, real);
  world.GetTweens().Tick(scaled, real);
  RunHooks(LoopPhase::Render);
  backend.EndFrame();
  world.FlushDestroyed();
  RunHooks(LoopPhase::FrameEnd);
  ++time.frameCount;
  return !quitRequested;
}

// Zero or less means no limit. A frame during which quitting is requested still runs to its end,
// but Frame returns false and it is not counted.
long long GameLoop::Run(long long frames) {
  long long ran = 0;
  while ((frames <= 0 || ran < frames) && Frame()) ++ran;
  return ran;
}

}  // namespace orvik
