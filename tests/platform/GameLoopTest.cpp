/*
 * Checks how the loop turns frame times into fixed steps and in which order a frame runs its
 * phases. Frame time gathers in an accumulator, whole steps of 0.02 s are taken from it, and the
 * rest waits for the next frame. The headless backend supplies a set frame time, so step counts
 * can be stated exactly.
 */
#include <gtest/gtest.h>

#include "platform/GameLoop.h"
#include "platform/headless/HeadlessBackend.h"

using namespace orvik;

namespace {
struct StepCounter : Component {
  int steps = 0, frames = 0;
  void FixedUpdate() override { ++steps; }
  void Update() override { ++frames; }
};
}  // namespace

TEST(GameLoop, FixedStepsPerFrameFollowTheAccumulatedTime) {
  struct Case {
    float frameSeconds;
    std::vector<int> expectedSteps;
  };
  const Case cases[] = {
      {0.02f, {1, 1, 1}},
      {0.05f, {2, 3, 2, 3}},           // 0.01 left over after each odd frame
      {1.0f / 60.0f, {0, 1, 1, 1, 1, 1, 0}},  // 50 steps a second from 60 frames
      {0.01f, {0, 1, 0, 1}},
      {1.0f, {12, 13}},               // clamped to 0.25 s: no catch-up avalanche
      {-1.0f, {0}},
  };
  for (const Case& test : cases) {
    // A new world and loop for each case, so no left-over time carries from one case into the
    // next.
    World world;
    HeadlessBackend backend;
    GameLoop loop(world, backend);
    std::vector<int> steps;
    // StepsFor keeps the remainder between calls. With 0.05 s the first call takes two steps and
    // leaves 0.01, so the second has 0.06 and takes three.
    for (std::size_t i = 0; i < test.expectedSteps.size(); ++i) steps.push_back(loop.StepsFor(test.frameSeconds));
    EXPECT_EQ(steps, test.expectedSteps) << "frame of " << test.frameSeconds << " s";
  }
}

TEST(GameLoop, TimeScaleStopsFixedStepsButNotFrames) {
  World world;
  HeadlessBackend backend;
  backend.SetFrameSeconds(0.02f);
  GameLoop loop(world, backend);
  auto& counter = world.CreateNode("Counter").AddComponent<StepCounter>();
  loop.Run(10);
  EXPECT_EQ(counter.steps, 10);
  world.time.timeScale = 0.0f;
  loop.Run(10);
  EXPECT_EQ(counter.steps, 10);
  EXPECT_EQ(counter.frames, 20);
  // Twenty frames of 0.02 s make 0.4 unscaled, while scaled time stopped after the first ten at
  // 0.2.
  EXPECT_NEAR(world.time.unscaledTime, 0.4, 1e-6);
  EXPECT_NEAR(world.time.time, 0.2, 1e-6);
}

TEST(GameLoop, ALoadingSceneHoldsTheStepsAndTheyCountFromItsEnd) {
  World world;
  HeadlessBackend backend;
  backend.SetFrameSeconds(1.0f / 144.0f);
  GameLoop loop(world, backend);
  auto& counter = world.CreateNode("Counter").AddComponent<StepCounter>();
  world.time.fixedStepsHeld = true;
  loop.Run(100);
  EXPECT_EQ(counter.steps, 0);
  EXPECT_EQ(counter.frames, 100) << "frames go on: loading takes frames";
  world.time.fixedStepsHeld = false;
  // 72 frames at 144 a second are 0.5 s, or 25 steps. The 100 held frames lasted about 0.69 s and
  // would have added some 34 more.
  loop.Run(72);
  EXPECT_EQ(counter.steps, 25) << "half a second of steps, none owed from the held frames";
}

TEST(GameLoop, SixtyHeadlessFramesMakeOneSecondOfFiftySteps) {
  World world;
  HeadlessBackend backend;
  GameLoop loop(world, backend);
  auto& counter = world.CreateNode("Counter").AddComponent<StepCounter>();
  // Ten seconds of frames: a remainder lost now and then would show up as fewer than 500 steps.
  loop.Run(600);
  EXPECT_EQ(counter.steps, 500);
  EXPECT_EQ(world.time.frameCount, 600);
}

TEST(GameLoop, HooksRunInFramePhaseOrder) {
  World world;
  HeadlessBackend backend;
  backend.SetFrameSeconds(0.04f);
  GameLoop loop(world, backend);
  std::string order;
  // Hooks are added out of order on purpose, so the result can only come from their phases. A
  // frame of 0.04 s holds two steps, hence the double S.
  loop.AddHook(LoopPhase::FrameEnd, [&] { order += "E"; });
  loop.AddHook(LoopPhase::Render, [&] { order += "R"; });
  loop.AddHook(LoopPhase::AfterFixedStep, [&] { order += "S"; });
  loop.AddHook(LoopPhase::Input, [&] { order += "I"; });
  loop.Frame();
  EXPECT_EQ(order, "ISSRE");
  loop.Quit();
  EXPECT_FALSE(loop.Frame());
}
