#include <gtest/gtest.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/RestartRoutine.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/World.h"

using namespace orvik;

namespace {

// The allocations `work` makes: this test program counts every allocation, so that the tests
// can tell what the operations of the fixed step still allocate once their pools have grown.
template <typename Work>
std::uint64_t AllocationsOf(Work work) {
  const std::uint64_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

// A component with the kinds of timer the race restarts on every hit: a name past the short
// string's room, and a frame holding a few locals.
struct Timers : Component {
  int ended = 0;
  Routine IEStopAfterAWhileLongName(float seconds) {
    const glm::vec3 keep(seconds);
    co_await WaitForFixedSeconds{seconds};
    if (keep.x > 0.0f) ++ended;
  }
  void Restart(float seconds) { RestartRoutine(*this, "IEStopAfterAWhileLongName", IEStopAfterAWhileLongName(seconds)); }
};

struct WarmWorld : ::testing::Test {
  World world;
  Pool& pool = world.GetPools().Get("ItemPool");
  void SetUp() override {
    world.RegisterScene("GameScene", [](World&) {});
    world.LoadSceneNow("GameScene");
    pool.RegisterTemplate("MissileBehaviourWithALongName", [](World& w) -> Node& {
      Node& node = w.CreateNode("MissileBehaviourWithALongName");
      node.AddComponent<Timers>();
      return node;
    });
  }
  void Frame() {
    world.RunFixedStep();
    world.GetRoutines().Tick(0.02f, 0.02f);
    world.GetTweens().Tick(0.02f, 0.02f);
    world.FlushDestroyed();
  }
};

}  // namespace

TEST_F(WarmWorld, ASpawnAndDespawnOfAReturnedNodeAllocateNothing) {
  Node& track = world.CreateNode("Track");
  // The first round builds the node, the holder and the lists.
  pool.Despawn(*pool.Spawn("MissileBehaviourWithALongName", &track));
  EXPECT_EQ(AllocationsOf([&] {
              for (int round = 0; round < 10; ++round)
                pool.Despawn(*pool.Spawn("MissileBehaviourWithALongName", &track));
            }),
            0u);
}

TEST_F(WarmWorld, FindingANodeByNameOrPathAllocatesNothing) {
  Node& scene = world.CreateNode("UIScene");
  world.CreateNode("PlatformSetting", &scene);
  for (int i = 0; i < 20; ++i) world.CreateNode("Other");
  Node* found = nullptr;
  EXPECT_EQ(AllocationsOf([&] { found = world.Find("UIScene/PlatformSetting"); }), 0u);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Name(), "PlatformSetting");
  EXPECT_EQ(AllocationsOf([&] { found = world.Find("ItemPool"); }), 0u);
}

TEST_F(WarmWorld, RestartingARoutineOnceItsKindHasRunAllocatesNothing) {
  Node* node = pool.Spawn("MissileBehaviourWithALongName");
  ASSERT_NE(node, nullptr);
  Timers& timers = *node->GetComponent<Timers>();
  timers.Restart(0.1f);
  timers.Restart(0.1f);
  Frame();
  EXPECT_EQ(AllocationsOf([&] {
              for (int hit = 0; hit < 10; ++hit) timers.Restart(0.1f);
              for (int step = 0; step < 10; ++step) Frame();
            }),
            0u);
  EXPECT_EQ(timers.ended, 1);
  EXPECT_FALSE(timers.IsRoutineRunning("IEStopAfterAWhileLongName"));
}

TEST_F(WarmWorld, ACoinFlightStartedOnceBeforeAllocatesNothing) {
  Node& coin = world.CreateNode("DropCoinItem");
  int landed = 0;
  Tweens& tweens = world.GetTweens();
  const auto fly = [&] {
    tweens.NewSequence()
        .Append(tweens.LocalMove(coin.Handle(), glm::vec3(40.0f, 40.0f, 0.0f), 0.06f).SetEase(Ease::OutExpo))
        .Append(tweens.LocalMove(coin.Handle(), glm::vec3(186.0f, 213.0f, 0.0f), 0.04f))
        .AppendCallback([&landed] { ++landed; })
        .SetTarget(coin.Handle())
        .SetId("CoinFlightWithALongId")
        .OnComplete([&landed] { ++landed; });
  };
  const auto flyAll = [&](int count) {
    for (int i = 0; i < count; ++i) fly();
    for (int frame = 0; frame < 10; ++frame) Frame();
  };
  flyAll(3);
  EXPECT_EQ(landed, 6);
  EXPECT_EQ(AllocationsOf([&] { flyAll(3); }), 0u);
  EXPECT_EQ(landed, 12);
  EXPECT_EQ(coin.localPosition, glm::vec3(186.0f, 213.0f, 0.0f));
  EXPECT_EQ(tweens.Count(), 0u);
}
