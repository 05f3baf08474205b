/*
 * Checks the easing curves by value and the tween engine by its visible effects. The engine tests
 * share a fixture whose world owns the tweens: a test starts tweens on a node handle, moves time
 * forward by hand with Tick, then reads the node's transform, the floats written by setter lambdas
 * and the recorded callback names. Expected numbers therefore follow from tick length times tick
 * count. Many lambdas hold references to a test's locals, so such a tween must not be ticked once
 * those locals are out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/Tween.h"
#include "platform/World.h"
#include "support/TestSupport.h"

using namespace orvik;
using orvik::test::LogCapture;

namespace {
// This list is kept by hand: a curve missing here is not covered by the endpoint and continuity
// sweep.
const Ease kAllEases[] = {
    Ease::Linear,     Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,   Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint, Ease::InSine,     Ease::OutSine,    Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,    Ease::InOutCirc,   Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,  Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic,
};

// A world with one node and a record of callbacks, for most tween tests.
struct TweenFixture : ::testing::Test {
  World world;
  // Each of these members is initialised from one above it, so the order of declaration matters:
  // world first, then node, then handle.
  Tweens& tweens = world.GetTweens();
  Node& node = world.CreateNode("Panel");
  NodeHandle handle = node.Handle();
  std::vector<std::string> calls;
  // Advances game time and real time by the same amount; Tick takes game time first and real time
  // second. With the default step, ten ticks make up a tween of one second.
  void Ticks(int count, float delta = 0.1f) {
    for (int i = 0; i < count; ++i) tweens.Tick(delta, delta);
  }
  // The text is captured by value so that it outlives the argument, but the fixture is captured by
  // pointer and must still exist when the callback runs.
  std::function<void()> Record(std::string text) {
    return [this, text] { calls.push_back(text); };
  }
};
}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (Ease ease : kAllEases) {
    // Equality is exact because a finished tween has to land on its target with no rounding left
    // over. Times outside 0 to 1 are clamped, even for curves that overshoot in between.
    EXPECT_EQ(EaseAt(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseAt(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseAt(ease, -0.5f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EaseAt(ease, 1.5f), 1.0f) << static_cast<int>(ease);
    // Each curve is continuous: a jump between neighbouring samples means a wrong branch.
    for (int i = 1; i <= 1000; ++i) {
      // Samples lie 0.001 apart, so the limit of 0.05 allows a slope of 50. The circular curves
      // come closest: sqrt(1 - (t - 1)^2) rises by about 0.0447 in its first step.
      const float step = std::abs(EaseAt(ease, i / 1000.0f) - EaseAt(ease, (i - 1) / 1000.0f));
      ASSERT_LT(step, 0.05f) << static_cast<int>(ease) << " at " << i / 1000.0f;
    }
  }
}

TEST(Easing, CurvesFollowTheStandardFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The points are chosen so that the results can be worked out by hand. InOutCubic at 0.75 is 1 -
  // 0.5^3 / 2 = 0.9375, OutExpo at 0.1 is 1 - 2^-1 = 0.5, and InOutBounce at 0.75 is half of 1
  // plus OutBounce at 0.5, (1 + 0.765625) / 2 = 0.8828125.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::OutSine, 1.0f / 3.0f, 0.5f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutExpo, 0.1f, 0.5f},
      {Ease::InExpo, 0.9f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},    // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},    // overshoots the end
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
      {Ease::OutElastic, 0.075f, 1.0f},     // crosses the end on its first swing
      {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& test : cases)
    EXPECT_NEAR(EaseAt(test.ease, test.t), test.expected, 1e-4f) << static_cast<int>(test.ease) << " at " << test.t;
}

TEST_F(TweenFixture, MovesFromWhereTheNodeIsWhenItsDelayEnds) {
  node.localPosition = {0, 0, 0};
  // The start position is read when the delay runs out, not when the tween is made, and the delay
  // comes on top of the duration: 0.5 s of waiting, then 1 s of movement.
  tweens.LocalMove(handle, {10, 0, 0}, 1.0f).SetDelay(0.5f).OnComplete(Record("done"));
  EXPECT_TRUE(tweens.IsTweening(handle));
  Ticks(2);
  node.localPosition = {2, 0, 0};  // moved by the game during the delay
  // Five ticks have now used up the delay, and the node still stands where the game put it.
  Ticks(3);
  EXPECT_NEAR(node.localPosition.x, 2.0f, 1e-4f);
  Ticks(5);
  // Halfway from 2 to 10 is 6. A start taken when the tween was made would give 5 here.
  EXPECT_NEAR(node.localPosition.x, 6.0f, 1e-4f);
  EXPECT_TRUE(calls.empty());
  Ticks(5);
  EXPECT_EQ(node.localPosition, glm::vec3(10, 0, 0)) << "ends exactly on the target";
  EXPECT_EQ(calls, std::vector<std::string>{"done"});
  EXPECT_FALSE(tweens.IsTweening(handle));
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, NodeTweensMoveScaleAndTurnTheirNode) {
  Node& parent = world.CreateNode("Canvas");
  parent.localPosition = {100, 0, 0};
  node.SetParent(&parent);
  node.localPosition = {0, 0, 0};
  // Move aims at a world position while LocalMove works in the parent's space. With the parent at
  // 100, a world target of 110 means a local end of 10, so halfway reads 105 in the world and 5
  // locally.
  tweens.Move(handle, {110, 0, 0}, 1.0f);
  tweens.Scale(handle, {2, 2, 2}, 1.0f);
  tweens.Rotate(handle, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)), 1.0f);
  Node& wheel = world.CreateNode("Wheel");
  // Euler angles are interpolated as numbers. Blending two quaternions would not move the wheel at
  // all, because 720 degrees and 0 are the same orientation.
  tweens.RotateEuler(wheel.Handle(), {0, 0, 720}, 1.0f);
  Ticks(5);
  EXPECT_NEAR(node.WorldPosition().x, 105.0f, 1e-3f);
  EXPECT_NEAR(node.localPosition.x, 5.0f, 1e-3f);
  EXPECT_NEAR(node.localScale.y, 1.5f, 1e-4f);
  EXPECT_NEAR(glm::degrees(glm::angle(node.localRotation)), 45.0f, 1e-2f);
  // Two whole turns are a path of 720 degrees, not a rotation back to where it was.
  const auto spoke = [&] { return wheel.localRotation * glm::vec3(1, 0, 0); };
  EXPECT_NEAR(spoke().x, 1.0f, 1e-4f) << "halfway is one full turn";
  Ticks(1);
  // Six ticks give 0.6 * 720 = 432 degrees, which is one turn and 72 degrees more. Checking x and
  // y together also fixes the direction of the turn.
  EXPECT_NEAR(spoke().x, std::cos(glm::radians(432.0f)), 1e-4f);
  EXPECT_NEAR(spoke().y, std::sin(glm::radians(432.0f)), 1e-4f);
}

TEST_F(TweenFixture, LoopsRestartYoyoOrGoOn) {
  struct Case {
    LoopType type;
    int loops;
    std::vector<float> expected;  // value after each tick of 0.25 s, rounds of 0.5 s
  };
  // When a round ends with more to come, Restart already shows the start of the next one, so 0.5 s
  // reads 0 and not 1; the end value appears after the last round. A Yoyo of two rounds finishes
  // back at 0, and Incremental adds a full 1 per round. The repeated last value shows that a
  // finished tween stays put.
  const Case cases[] = {
      {LoopType::Restart, 3, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}},
      {LoopType::Yoyo, 2, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
      {LoopType::Incremental, 2, {0.5f, 1.0f, 1.5f, 2.0f, 2.0f}},
      {LoopType::Yoyo, -1, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}},
  };
  for (const Case& test : cases) {
    // The value starts outside the tested range, so a setter that is not called cannot pass by
    // accident.
    float value = -1.0f;
    calls.clear();
    // An empty handle means the tween has no target and runs freely, unlike a tween whose target
    // has been destroyed.
    tweens.Value(NodeHandle{}, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; })
        .SetLoops(test.loops, test.type)
        .OnComplete(Record("done"));
    std::vector<float> seen;
    for (std::size_t i = 0; i < test.expected.size(); ++i) {
      Ticks(1, 0.25f);
      seen.push_back(value);
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
      EXPECT_NEAR(seen[i], test.expected[i], 1e-5f) << "loop type " << static_cast<int>(test.type) << " tick " << i;
    // A loop count of -1 runs without end and so does not complete. The others complete once,
    // however many rounds they had.
    EXPECT_EQ(calls.size(), test.loops < 0 ? 0u : 1u);
    // The endless tween still writes to this pass's local value, so it has to go before that
    // variable does.
    tweens.KillAll();
  }
}

TEST_F(TweenFixture, RealtimeTweensKeepMovingWhileTheGameIsStopped) {
  float menu = 0.0f, race = 0.0f;
  tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { menu = v; }).SetRealtime();
  tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { race = v; });
  // No game time passes but real time does, as when the game's time scale is zero.
  for (int i = 0; i < 5; ++i) tweens.Tick(0.0f, 0.1f);
  EXPECT_NEAR(menu, 0.5f, 1e-5f);
  EXPECT_EQ(race, 0.0f);
}

TEST_F(TweenFixture, KillByIdOrTargetWithOrWithoutCompleting) {
  Node& other = world.CreateNode("Other");
  tweens.LocalMove(handle, {10, 0, 0}, 1.0f).SetId("ShowPanel").OnComplete(Record("show done"));
  tweens.Scale(handle, {3, 3, 3}, 1.0f).SetId("ShowPanel").OnComplete(Record("scale done"));
  tweens.LocalMove(other.Handle(), {5, 0, 0}, 1.0f).SetId("Other").OnComplete(Record("other done"));
  Ticks(2);
  EXPECT_TRUE(tweens.IsTweening("ShowPanel"));

  // Both tweens carry the id, so the count is 2. Completing jumps each to its end value and runs
  // its callback, in the order the tweens were made.
  EXPECT_EQ(tweens.Kill("ShowPanel", true), 2);
  EXPECT_EQ(node.localPosition, glm::vec3(10, 0, 0));
  EXPECT_EQ(node.localScale, glm::vec3(3, 3, 3));
  EXPECT_EQ(calls, (std::vector<std::string>{"show done", "scale done"}));
  EXPECT_FALSE(tweens.IsTweening("ShowPanel"));

  EXPECT_EQ(tweens.KillTarget(other.Handle()), 1);
  EXPECT_EQ(calls.size(), 2u) << "a kill without completing calls nothing";
  // Two ticks of 0.1 s on the way to 5 give 5 * 0.2 = 1.
  EXPECT_NEAR(other.localPosition.x, 1.0f, 1e-4f) << "and leaves the node where it was";
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, PauseAndPlayByIdOrAll) {
  float a = 0.0f, b = 0.0f;
  tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { a = v; }).SetId("A");
  tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { b = v; }).SetId("B");
  Ticks(1);
  tweens.Pause("A");
  Ticks(1);
  EXPECT_NEAR(a, 0.1f, 1e-5f);
  EXPECT_NEAR(b, 0.2f, 1e-5f);
  // PauseAll stops the tweens that exist at this moment. It is not a global switch, so the tween
  // made afterwards runs.
  tweens.PauseAll();
  Ticks(3);
  // A menu opened during the race pause animates while the race's tweens stand.
  float menu = 0.0f;
  tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { menu = v; });
  Ticks(1);
  EXPECT_NEAR(b, 0.2f, 1e-5f);
  EXPECT_NEAR(menu, 0.1f, 1e-5f);
  // PlayAll also resumes A, which had been paused by its own id before; one tick takes it from 0.1
  // to 0.2.
  tweens.PlayAll();
  Ticks(1);
  EXPECT_NEAR(a, 0.2f, 1e-5f);
  EXPECT_NEAR(b, 0.3f, 1e-5f);
  EXPECT_TRUE(tweens.IsTweening("A"));
}

TEST_F(TweenFixture, ATweenWhoseTargetIsGoneEndsWithoutCompleting) {
  // Just the handle is kept, since a reference to the node would dangle after it is destroyed
  // below.
  const NodeHandle sprite = world.CreateNode("Sprite").Handle();
  glm::vec4 colour{1.0f};
  tweens.Color(sprite, {1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f, [&](const glm::vec4& c) { colour = c; })
      .OnComplete(Record("faded"));
  tweens.LocalMove(sprite, {1, 0, 0}, 1.0f).OnComplete(Record("moved"));
  Ticks(5);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
  world.Destroy(sprite);
  // The node must be gone before the next tick, so that both tweens meet a handle that no longer
  // resolves. They are then dropped with no last setter call and no completion.
  world.FlushDestroyed();
  Ticks(10);
  EXPECT_NEAR(colour.a, 0.5f, 1e-5f);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(tweens.Count(), 0u);
  EXPECT_EQ(tweens.KillTarget(sprite, true), 0) << "completing a gone node's tween is not possible";
}

TEST_F(TweenFixture, CallbacksMayMakeAndKillTweens) {
  float chained = 0.0f;
  auto victim = tweens.Value(handle, 0.0f, 1.0f, 5.0f, [](float) {}).SetId("Victim").OnComplete(Record("victim"));
  // This one finishes on the second tick, so its callback kills one tween and adds another while
  // Tick is still working through them.
  tweens.Value(handle, 0.0f, 1.0f, 0.2f, [](float) {}).OnComplete([&] {
    calls.push_back("first");
    tweens.Kill("Victim");
    tweens.Value(handle, 0.0f, 1.0f, 1.0f, [&](float v) { chained = v; });
  });
  // A tween that kills itself from its own update stops at once.
  int updates = 0;
  // The handle is declared before the assignment because the callback captures it by reference.
  // The callback first runs in a later Tick, when the handle has been filled in.
  Tween self;
  self = tweens.Value(handle, 0.0f, 1.0f, 1.0f, [](float) {}).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  Ticks(2);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(chained, 0.0f) << "a tween made during Tick starts with the next one";
  Ticks(1);
  EXPECT_NEAR(chained, 0.1f, 1e-5f);
  // Three ticks have passed, yet the update ran once.
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenFixture, HandlesStaySafeAfterTheTweenEnded) {
  Tween tween = tweens.LocalMove(handle, {1, 0, 0}, 0.1f);
  Ticks(1);
  EXPECT_FALSE(tween.IsActive());
  // Calls on a finished tween's handle do nothing but still chain. Even Kill(true) completes
  // nothing here, so "late" is not recorded.
  tween.SetEase(Ease::OutBack).SetDelay(1.0f).OnComplete(Record("late")).Kill(true);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // A handle made on its own was not issued by the engine, and it accepts the same calls.
  Tween empty;
  empty.SetId("nothing").Kill();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweenFixture, SequencesPlayTheirTweensOnOneTimeline) {
  // The drop label: in, wait, out, then back to its pool.
  node.localPosition = {-600, 0, 0};
  float fade = 0.0f;
  // Append places a tween at the end of the timeline, Join beside the last appended one, and
  // Insert at a given time. The first move takes 0 to 0.4 s, the wait lasts to 1.2 and the second
  // move to 1.6. The insert at 0.1 s does not shift that end, so "recycle" fires at 1.6 s, just
  // before the sequence's own completion.
  Sequence label = tweens.NewSequence()
                       .Append(tweens.LocalMove(handle, {0, 0, 0}, 0.4f))
                       .Join(tweens.Value(handle, 0.0f, 1.0f, 0.2f, [&](float v) { fade = v; }))
                       .AppendInterval(0.8f)
                       .Append(tweens.LocalMove(handle, {600, 0, 0}, 0.4f))
                       .Insert(0.1f, tweens.Value(handle, 0.0f, 1.0f, 0.1f, [](float) {}).OnComplete(Record("inserted")))
                       .AppendCallback(Record("recycle"))
                       .OnComplete(Record("sequence done"));
  EXPECT_EQ(tweens.Count(), 1u) << "the sequence took its tweens";
  Ticks(1);
  EXPECT_NEAR(node.localPosition.x, -450.0f, 1e-3f);
  EXPECT_NEAR(fade, 0.5f, 1e-5f);
  Ticks(3);
  EXPECT_NEAR(node.localPosition.x, 0.0f, 1e-3f);
  EXPECT_EQ(fade, 1.0f);
  EXPECT_EQ(calls, std::vector<std::string>{"inserted"});
  Ticks(8);
  EXPECT_NEAR(node.localPosition.x, 0.0f, 1e-3f) << "the interval holds the label still";
  Ticks(2);
  // This is 1.4 s, halfway from 0 to 600. Had the second move kept the position at its creation,
  // -600, it would read 0.
  EXPECT_NEAR(node.localPosition.x, 300.0f, 1e-3f) << "the second move starts where the first ended";
  Ticks(2);
  EXPECT_EQ(node.localPosition, glm::vec3(600, 0, 0));
  EXPECT_EQ(calls, (std::vector<std::string>{"inserted", "recycle", "sequence done"}));
  EXPECT_FALSE(label.IsActive());
}

TEST_F(TweenFixture, LoopingSequencesReplayTheirCallsAndYoyoBack) {
  node.localPosition = {0, 0, 0};
  tweens.NewSequence()
      .AppendCallback(Record("start"))
      .Append(tweens.LocalMove(handle, {1, 0, 0}, 0.5f))
      .AppendCallback(Record("end"))
      .SetLoops(2, LoopType::Restart);
  // Two rounds of 0.5 s end on the fourth tick; the fifth shows that nothing is replayed after the
  // end.
  Ticks(5, 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start", "end"}));
  EXPECT_EQ(node.localPosition.x, 1.0f);

  // The guide's hand: forever forward and back again.
  node.localPosition = {0, 0, 0};
  tweens.NewSequence().Append(tweens.LocalMove(handle, {0, 4, 0}, 0.5f)).SetLoops(-1, LoopType::Yoyo).SetId("HandQuence");
  std::vector<float> heights;
  for (int i = 0; i < 6; ++i) {
    Ticks(1, 0.25f);
    heights.push_back(node.localPosition.y);
  }
  // Exact comparison works because 0.25, 0.5 and these heights are exact binary fractions, so no
  // rounding builds up.
  EXPECT_EQ(heights, (std::vector<float>{2, 4, 2, 0, 2, 4}));
  EXPECT_TRUE(tweens.IsTweening(handle)) << "a sequence tweens the targets of its tweens";
  // The sequence counts as one, and its inner tween is not counted separately.
  EXPECT_EQ(tweens.KillTarget(handle), 1);
}

TEST_F(TweenFixture, ASequenceCannotTakeAStartedOrForeignTween) {
  LogCapture log;
  Tween started = tweens.LocalMove(handle, {1, 0, 0}, 1.0f);
  Ticks(1);
  tweens.NewSequence().Append(started);
  EXPECT_TRUE(started.IsPlaying()) << "a tween that already runs stays on its own";
  Sequence fresh = tweens.NewSequence();
  // A sequence inside itself would never end, and an empty handle has nothing to play. Each is
  // refused with a warning, and the chain carries on.
  fresh.Append(fresh).Append(Tween{});
  Tween inner = tweens.LocalMove(handle, {2, 0, 0}, 1.0f);
  fresh.Append(inner);
  tweens.NewSequence().Append(inner);  // already taken
  // One warning each for the started tween, the sequence itself, the empty handle and the tween
  // already taken.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_TRUE(inner.IsActive());
  EXPECT_FALSE(inner.IsPlaying()) << "it plays as part of its sequence";
}
