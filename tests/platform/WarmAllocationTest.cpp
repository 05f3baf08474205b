/*
 * Measures that spawning, finding, restarting routines, playing tweens and logging allocate
 * nothing once warm. The tests on the WarmWorld fixture share one pattern: run the work once or
 * reserve room for it, then run it again inside AllocationsOf and expect a count of zero. Time
 * moves only when a test calls Frame, so each test plays enough frames for its waits and flights
 * to end where it checks their outcome. Checks of results stay outside the counted work.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/Log.h"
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
  // The count is a difference of two readings of one program-wide counter, so anything else that
  // allocates between them is charged to the work as well.
  const std::uint64_t before = AllocationCount();
  work();
  return AllocationCount() - before;
}

// A component with the kinds of timer the race restarts on every hit: a name past the short
// string's room, and a frame holding a few locals.
struct Timers : Component {
  // Counts the waits that ran to their end; a routine replaced by a restart before then adds
  // nothing.
  int ended = 0;
  Routine IEStopAfterAWhileLongName(float seconds) {
    const glm::vec3 keep(seconds);
    co_await WaitForFixedSeconds{seconds};
    if (keep.x > 0.0f) ++ended;
  }
  // The argument is evaluated before the call, so the new routine already exists when
  // RestartRoutine begins to deal with the old one.
  void Restart(float seconds) { RestartRoutine(*this, "IEStopAfterAWhileLongName", IEStopAfterAWhileLongName(seconds)); }
};

struct WarmWorld : ::testing::Test {
  World world;
  // Members are built in the order they are declared, so world must stay above this reference,
  // which is taken from it.
  Pool& pool = world.GetPools().Get("ItemPool");
  void SetUp() override {
    world.RegisterScene("GameScene", [](World&) {});
    world.LoadSceneNow("GameScene");
    // The name has 29 characters, so a std::string copy of it needs the heap and would show up in
    // the count.
    pool.RegisterTemplate("MissileBehaviourWithALongName", [](World& w) -> Node& {
      Node& node = w.CreateNode("MissileBehaviourWithALongName");
      node.AddComponent<Timers>();
      return node;
    });
  }
  // One frame of the game: the fixed step, then routines, then tweens, and last the nodes
  // destroyed along the way. The counted work includes all four.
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
              // Each node goes back before the next is asked for, so the single instance from the
              // first round is enough for all ten.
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
  // The result leaves the lambda through found, so that the checks on it run after the counting
  // has ended.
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
  // The second restart comes while the first wait is still pending, so the warm-up also covers
  // replacing a running routine, as the counted hits do.
  timers.Restart(0.1f);
  Frame();
  EXPECT_EQ(AllocationsOf([&] {
              for (int hit = 0; hit < 10; ++hit) timers.Restart(0.1f);
              for (int step = 0; step < 10; ++step) Frame();
            }),
            0u);
  // Every restart cuts off the wait before it, so of the ten hits only the last one's routine gets
  // to its end.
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
  // A flight lasts 0.06 + 0.04 = 0.1 s and ten frames tick 0.2 s, so all flights are over when
  // this returns.
  const auto flyAll = [&](int count) {
    for (int i = 0; i < count; ++i) fly();
    for (int frame = 0; frame < 10; ++frame) Frame();
  };
  flyAll(3);
  // Each flight counts twice, once in the appended callback and once on completion: 3 flights give
  // 6, and the second round brings it to 12.
  EXPECT_EQ(landed, 6);
  EXPECT_EQ(AllocationsOf([&] { flyAll(3); }), 0u);
  EXPECT_EQ(landed, 12);
  EXPECT_EQ(coin.localPosition, glm::vec3(186.0f, 213.0f, 0.0f));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(WarmWorld, TakingAndReturningReservedNodesAllocatesNothing) {
  Node& track = world.CreateNode("Track");
  // Nothing is spawned before the count here, so all the lists that grow need their room first:
  // the children of the track, the pool and the test's own vector.
  track.ReserveChildren(8);
  pool.Reserve("MissileBehaviourWithALongName", 8);
  std::vector<Node*> taken;
  taken.reserve(8);
  EXPECT_EQ(AllocationsOf([&] {
              for (int i = 0; i < 8; ++i) taken.push_back(pool.Spawn("MissileBehaviourWithALongName", &track));
              for (Node* node : taken) pool.Despawn(*node);
            }),
            0u)
      << "the first time as many are out as were reserved";
  EXPECT_EQ(pool.InstanceCount("MissileBehaviourWithALongName"), 8);
}

namespace {
// The local is named again after the wait, so it spans the suspension like the locals of a real
// timer.
Routine WaitALittle(float seconds) {
  const glm::vec3 keep(seconds);
  co_await WaitForFixedSeconds{seconds};
  (void)keep;
}
}  // namespace

TEST_F(WarmWorld, RoutinesReservedForAKindStartThatManyAtOnceWithoutAllocating) {
  RoutineNeeds needs;
  // The routine passed here is a sample that shows the kind; 12 is how many of that kind will run
  // at once.
  needs.Add(WaitALittle(0.0f), 12);
  world.GetRoutines().Reserve(needs);
  Node& owner = world.CreateNode("Car");
  EXPECT_EQ(AllocationsOf([&] {
              for (int i = 0; i < 12; ++i) world.GetRoutines().Start(owner.Handle(), "IEWaitALittleLongerName", WaitALittle(0.1f));
            }),
            0u);
  // All twelve share an owner and a name and still run side by side: Start adds a routine and does
  // not replace one of the same name.
  EXPECT_EQ(world.GetRoutines().Count(), 12u);
}

TEST_F(WarmWorld, CoinFlightsReservedPlayThatManyAtOnceWithoutAllocating) {
  TweenNeeds needs;
  // Room for six flights: 6 sequences, 6 x 2 = 12 vector moves and 6 callbacks. The 3 items are
  // the steps of one flight, two moves and a callback.
  needs.sequences = 6;
  needs.vectors = 12;
  needs.callbacks = 6;
  needs.sequenceItems = 3;
  Tweens& tweens = world.GetTweens();
  tweens.Reserve(needs);
  std::vector<Node*> coins;
  for (int i = 0; i < 6; ++i) coins.push_back(&world.CreateNode("DropCoinItem"));
  int landed = 0;
  EXPECT_EQ(AllocationsOf([&] {
              for (Node* coin : coins)
                tweens.NewSequence()
                    .Append(tweens.LocalMove(coin->Handle(), glm::vec3(40.0f, 40.0f, 0.0f), 0.06f))
                    .Append(tweens.LocalMove(coin->Handle(), glm::vec3(186.0f, 213.0f, 0.0f), 0.04f))
                    .AppendCallback([&landed] { ++landed; })
                    .SetTarget(coin->Handle())
                    .SetId("CoinFlightWithALongId");
              for (int frame = 0; frame < 10; ++frame) Frame();
            }),
            0u)
      << "six flights at once, never as many before";
  EXPECT_EQ(landed, 6);
}

TEST_F(WarmWorld, ANumberTweenHandsItsValueOnWithoutAWrapper) {
  Tweens& tweens = world.GetTweens();
  float field = 0.0f;
  Node& camera = world.CreateNode("MainCamera");
  const auto follow = [&](float to) {
    // The old tween goes first, so that no two tweens write field at once. On the first call there
    // is none to end.
    tweens.Kill("CameraFollowSpeed");
    tweens.Value(camera.Handle(), field, to, 0.2f, [&field](float value) { field = value; }).SetId("CameraFollowSpeed");
  };
  follow(10.0f);
  // Twenty frames tick 0.4 s against a tween of 0.2 s. The exact comparison below holds only if
  // the last step hands over the end value itself.
  for (int frame = 0; frame < 20; ++frame) Frame();
  EXPECT_EQ(field, 10.0f);
  EXPECT_EQ(AllocationsOf([&] {
              follow(20.0f);
              for (int frame = 0; frame < 20; ++frame) Frame();
            }),
            0u)
      << "a float callback stored as the float callback it is, an id past the short-text room";
  EXPECT_EQ(field, 20.0f);
}

TEST(WarmLog, ALogLineOfALengthWrittenBeforeAllocatesNothing) {
  // The sink is shared by the whole program, so the one in place before is kept and put back at
  // the end.
  const Log::Sink previous = Log::SetSink([](LogLevel, std::string_view) {});
  const std::string skill = "Prop_SpeedUp";
  Log::Info("Analytics event: ", skill, " 选择模式 Level 选择关卡 ", 2);
  EXPECT_EQ(AllocationsOf([&] {
              // The levels 0 to 9 have one digit like the 2 of the first line, so no line is
              // longer than the one already written.
              for (int level = 0; level < 10; ++level) Log::Info("Analytics event: ", skill, " 选择模式 Level 选择关卡 ", level);
            }),
            0u);
  Log::SetSink(previous);
}
