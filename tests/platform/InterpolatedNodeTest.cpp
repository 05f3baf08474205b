#include <gtest/gtest.h>

#include <vector>

#include "platform/GameLoop.h"
#include "platform/InterpolatedNode.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "platform/headless/HeadlessBackend.h"

using namespace orvik;

namespace {
// Moves its node one unit along x in every fixed step, as a car's rules move it.
struct OneUnitAStep : Component {
  void FixedUpdate() override { GetNode().localPosition.x += 1.0f; }
};

struct DrawnRun {
  std::vector<float> drawn;  // x as the frame was drawn
  std::vector<float> ruled;  // x as the rules left it, seen while not drawing
  bool restored = true;
};

DrawnRun Race(float frameRate, int frames) {
  World world;
  HeadlessBackend backend;
  backend.SetFrameSeconds(1.0f / frameRate);
  GameLoop loop(world, backend);
  Node& car = world.CreateNode("Car");
  car.AddComponent<OneUnitAStep>();
  car.AddComponent<InterpolatedNode>();
  DrawnRun run;
  loop.AddHook(LoopPhase::Render, [&] {
    run.ruled.push_back(car.localPosition.x);
    {
      const InterpolatedDrawing drawing(world);
      run.drawn.push_back(car.localPosition.x);
    }
    run.restored = run.restored && car.localPosition.x == run.ruled.back();
  });
  loop.Run(frames);
  return run;
}
}  // namespace

TEST(InterpolatedNode, ANodeTheStepMovesIsDrawnMovingInEveryFrame) {
  for (float frameRate : {60.0f, 144.0f, 30.0f}) {
    const DrawnRun run = Race(frameRate, static_cast<int>(frameRate));
    ASSERT_TRUE(run.restored) << "the rules never see the blend";
    for (std::size_t frame = 1; frame < run.drawn.size(); ++frame) {
      if (run.ruled[frame - 1] < 1.0f) continue;  // before the first step there is no motion
      EXPECT_GT(run.drawn[frame], run.drawn[frame - 1]) << "frame " << frame << " at " << frameRate << " Hz";
      // Drawn one step behind the rules at most, never ahead of them.
      EXPECT_LE(run.drawn[frame], run.ruled[frame]);
      EXPECT_GE(run.drawn[frame], run.ruled[frame] - 1.0f);
    }
    // 50 steps a second: the drawn speed is the rules' speed, whatever the refresh rate.
    const float perFrame = (run.drawn.back() - run.drawn[run.drawn.size() / 2]) /
                           static_cast<float>(run.drawn.size() - 1 - run.drawn.size() / 2);
    EXPECT_NEAR(perFrame * frameRate, 50.0f, 0.5f) << frameRate << " Hz";
  }
}

TEST(InterpolatedNode, ANodePlacedOutsideTheStepIsDrawnWhereItWasPut) {
  World world;
  Node& node = world.CreateNode("Camera");
  InterpolatedNode& drawn = node.AddComponent<InterpolatedNode>();
  world.RunFixedStep();
  node.localPosition = {0.0f, 0.0f, 10.0f};
  world.RunFixedStep();
  EXPECT_EQ(drawn.DrawnPlacement(0.5f).position, glm::vec3(0.0f, 0.0f, 10.0f))
      << "a jump between steps is no slide: both ends of the last step stood there";
  node.localPosition = {3.0f, 0.0f, 0.0f};
  EXPECT_EQ(drawn.DrawnPlacement(0.5f).position, glm::vec3(3.0f, 0.0f, 0.0f))
      << "placed by a frame update after the step: drawn where it stands";
}

namespace {
// Inside the step, as a prop launches a shell: takes a pooled node out and puts it on the
// road, then drives it one unit a step; `relaunch` sends it back and out again elsewhere.
struct Launcher : Component {
  Pool* pool = nullptr;
  Node* shell = nullptr;
  bool relaunch = false;
  void FixedUpdate() override {
    if (shell && relaunch) {
      pool->Despawn(*shell);
      shell = nullptr;
      relaunch = false;
      Launch({200.0f, 0.0f, 0.0f});
      return;
    }
    if (!shell) Launch({100.0f, 0.0f, 0.0f});
    else shell->localPosition.x += 1.0f;
  }
  void Launch(const glm::vec3& at) {
    shell = pool->Spawn("Shell");
    shell->localPosition = at;
  }
};
}  // namespace

TEST(InterpolatedNode, APooledNodeTakenOutInsideAStepIsFirstDrawnWhereTheStepPutIt) {
  World world;
  Pool& pool = world.GetPools().Get("ItemPool");
  pool.RegisterTemplate("Shell", [](World& w) -> Node& {
    Node& node = w.CreateNode("Shell");
    node.AddComponent<InterpolatedNode>();
    return node;
  });
  // Built once and returned: it waits in the pool at the place its template gave it.
  pool.Despawn(*pool.Spawn("Shell"));
  Launcher& launcher = world.CreateNode("Launcher").AddComponent<Launcher>();
  launcher.pool = &pool;

  world.RunFixedStep();
  const InterpolatedNode& drawn = *launcher.shell->GetComponent<InterpolatedNode>();
  for (float fraction : {0.0f, 0.5f, 1.0f})
    EXPECT_EQ(drawn.DrawnPlacement(fraction).position, glm::vec3(100.0f, 0.0f, 0.0f))
        << "the first frame shows the launch place, not a slide from the pool at " << fraction;
  world.RunFixedStep();
  EXPECT_EQ(drawn.DrawnPlacement(0.5f).position, glm::vec3(100.5f, 0.0f, 0.0f)) << "then it moves between steps";

  launcher.relaunch = true;
  world.RunFixedStep();
  EXPECT_EQ(launcher.shell->GetComponent<InterpolatedNode>()->DrawnPlacement(0.5f).position,
            glm::vec3(200.0f, 0.0f, 0.0f))
      << "sent back and out again in one step: no slide from where it was before";
}
