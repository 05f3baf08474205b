/*
 * Checks coroutines run by a world: when they start, when each kind of wait ends, and what ends
 * them early. Start runs a routine to its first wait, and later calls to Tick, or fixed steps for
 * the fixed-step waits, carry it on. Most tests record progress in a trace or a counter, and a
 * guard object inside the coroutine frame reports when that frame is destroyed. Owners matter
 * throughout: a routine may belong to the world, written as an empty owner, to a node or to a
 * component, and ends with it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameLoop.h"
#include "platform/Routine.h"
#include "platform/World.h"
#include "platform/headless/HeadlessBackend.h"
#include "support/TestSupport.h"

using namespace orvik;
using orvik::test::LogCapture;

namespace {
using Trace = std::vector<std::string>;

// Records when the frame holding it is destroyed, so a test sees a routine's end.
struct FrameGuard {
  // Points outside the frame, so the flag must outlive the routine.
  bool* destroyed;
  ~FrameGuard() { *destroyed = true; }
};

// The name is taken by value so that the coroutine frame holds its own copy. A reference could
// dangle once the call that created the routine has returned. The trace is a bare pointer and must
// outlive the routine.
Routine WaitThenMark(Trace* trace, std::string name, float seconds) {
  trace->push_back(name + " begins");
  co_await WaitForSeconds{seconds};
  trace->push_back(name + " ends");
}

// Loops without end, so its frame goes away only when something stops it, and the guard then sets
// the flag. The counter rises once per resume.
Routine Guarded(bool* destroyed, int* resumes) {
  FrameGuard guard{destroyed};
  for (;;) {
    co_await NextFrame{};
    ++*resumes;
  }
}

// Returns the number of the tick, counted from 1, after which the last trace entry ends in "ends",
// or -1 if the limit is reached first.
int TicksUntilDone(World& world, float delta, int limit, const Trace& trace) {
  for (int tick = 1; tick <= limit; ++tick) {
    world.GetRoutines().Tick(delta, delta);
    if (!trace.empty() && trace.back().ends_with("ends")) return tick;
  }
  return -1;
}
}  // namespace

TEST(Routine, RunsAtOnceToItsFirstWaitAndResumesWhenTheWaitIsOver) {
  struct Case {
    float seconds;
    float delta;
    int ticks;  // the tick of the frame that started it counts nothing
  };
  // The expected tick is the number of frames needed to cover the wait, plus one for the starting
  // frame. 0.7 / 0.02 is 35, so 36. Two frames of 0.3 cover 0.5, so 3. A zero wait takes one
  // frame, so 2.
  const Case cases[] = {
      {0.7f, 0.02f, 36},  // 35 frames of float 0.02 fall a hair short of 0.7: must not slip
      {0.5f, 0.25f, 3},
      {0.5f, 0.3f, 3},
      {0.0f, 0.02f, 2},  // a zero wait still waits for the next frame
  };
  for (const Case& test : cases) {
    // Declared before the world and so destroyed after it, which keeps the pointer inside any
    // routine still alive valid.
    Trace trace;
    World world;
    world.GetRoutines().Start({}, "IEWait", WaitThenMark(&trace, "wait", test.seconds));
    ASSERT_EQ(trace, Trace{"wait begins"}) << "code before the first wait runs inside Start";
    EXPECT_EQ(TicksUntilDone(world, test.delta, 100, trace), test.ticks)
        << test.seconds << " s in frames of " << test.delta << " s";
    EXPECT_EQ(world.GetRoutines().Count(), 0u);
  }
}

TEST(Routine, ScaledWaitsStandStillAtTimeScaleZeroButRealTimeWaitsDoNot) {
  Trace trace;
  World world;
  // The lambda takes the trace as a parameter instead of capturing it: parameters are kept in the
  // coroutine frame, captures stay behind in the lambda object.
  auto both = [](Trace* out) -> Routine {
    co_await WaitForSecondsRealtime{0.1f};
    out->push_back("real");
    co_await WaitForSeconds{0.1f};
    out->push_back("scaled");
  };
  Routines& routines = world.GetRoutines();
  routines.Start({}, "IEBoth", both(&trace));
  routines.Tick(0.0f, 0.05f);  // the starting frame
  // Tick takes the scaled time first and the real time second. The real wait of 0.1 ends after two
  // of these ticks, and the scaled wait begun then gets nothing from the rest.
  for (int i = 0; i < 10; ++i) routines.Tick(0.0f, 0.05f);
  EXPECT_EQ(trace, Trace{"real"});
  // Two ticks of 0.05 scaled seconds make up the 0.1 that is still owed in full.
  routines.Tick(0.05f, 0.05f);
  routines.Tick(0.05f, 0.05f);
  EXPECT_EQ(trace, (Trace{"real", "scaled"}));
}

TEST(Routine, NextFrameResumesOnceInEachLaterFrame) {
  // The guard writes this flag when the world is destroyed at the end of the test, so it must be
  // declared before the world.
  bool destroyed = false;
  int resumes = 0;
  World world;
  world.GetRoutines().Start({}, "IELoop", Guarded(&destroyed, &resumes));
  world.GetRoutines().Tick(0.02f, 0.02f);
  EXPECT_EQ(resumes, 0) << "the frame that started it is not its next frame";
  for (int i = 0; i < 5; ++i) world.GetRoutines().Tick(0.02f, 0.02f);
  EXPECT_EQ(resumes, 5);
}

TEST(Routine, AwaitingARoutineRunsItToItsEndFirst) {
  Trace trace;
  World world;
  // Awaits two routines in turn, the second with a zero wait, to show where control passes back
  // and forth.
  auto outer = [](Trace* out) -> Routine {
    out->push_back("outer begins");
    co_await WaitThenMark(out, "inner", 0.1f);
    out->push_back("outer goes on");
    co_await WaitThenMark(out, "second", 0.0f);
    out->push_back("outer ends");
  };
  Routines& routines = world.GetRoutines();
  routines.Start({}, "IEOuter", outer(&trace));
  EXPECT_EQ(trace, (Trace{"outer begins", "inner begins"}));
  EXPECT_TRUE(routines.IsRunning({}, "IEOuter"));
  // This tick is the starting frame and adds nothing. The next brings the inner wait to 0.05 and
  // the third to 0.1. In that third tick the inner routine ends, the outer goes on and the second
  // one begins. Its zero wait then ends one tick later.
  routines.Tick(0.05f, 0.05f);
  routines.Tick(0.05f, 0.05f);
  EXPECT_EQ(trace.size(), 2u);
  routines.Tick(0.05f, 0.05f);
  EXPECT_EQ(trace, (Trace{"outer begins", "inner begins", "inner ends", "outer goes on", "second begins"}));
  routines.Tick(0.05f, 0.05f);
  EXPECT_EQ(trace.back(), "outer ends");
  EXPECT_FALSE(routines.IsRunning({}, "IEOuter"));
}

TEST(Routine, StopEndsEveryRoutineOfThatOwnerAndNameOnly) {
  Trace trace;
  World world;
  Node& car = world.CreateNode("Car");
  Node& other = world.CreateNode("Other");
  Routines& routines = world.GetRoutines();
  // Two routines share owner and name, one differs in name and one in owner. Stopping the shared
  // pair must take a and b and leave c and d.
  routines.Start(car.Handle(), "IEStartSpeedUp", WaitThenMark(&trace, "a", 1.0f));
  routines.Start(car.Handle(), "IEStartSpeedUp", WaitThenMark(&trace, "b", 1.0f));
  routines.Start(car.Handle(), "IEShield", WaitThenMark(&trace, "c", 1.0f));
  routines.Start(other.Handle(), "IEStartSpeedUp", WaitThenMark(&trace, "d", 1.0f));
  EXPECT_EQ(routines.Count(), 4u);

  routines.Stop(car.Handle(), "IEStartSpeedUp");
  EXPECT_FALSE(routines.IsRunning(car.Handle(), "IEStartSpeedUp"));
  EXPECT_TRUE(routines.IsRunning(car.Handle(), "IEShield"));
  EXPECT_TRUE(routines.IsRunning(other.Handle(), "IEStartSpeedUp"));
  EXPECT_EQ(routines.Count(), 2u);

  // Restarting by name is stop, then start: the new one waits its full time.
  routines.Stop(car.Handle(), "IEShield");
  routines.Start(car.Handle(), "IEShield", WaitThenMark(&trace, "e", 1.0f));
  routines.StopAll(other.Handle());
  // Uses up the starting frame of e, so that the five ticks of 0.2 count in full towards its 1.0
  // second.
  routines.Tick(0.0f, 0.0f);
  for (int i = 0; i < 5; ++i) routines.Tick(0.2f, 0.2f);
  EXPECT_EQ(trace.back(), "e ends");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "a ends") + std::count(trace.begin(), trace.end(), "d ends"), 0);
}

TEST(Routine, EndsWithoutResumingWhenItsOwnerIsDestroyed) {
  bool destroyed = false;
  int resumes = 0;
  World world;
  // Only the handle is kept, since it can still be used to ask about the node after the node
  // itself is gone.
  const NodeHandle effect = world.CreateNode("Effect").Handle();
  Routines& routines = world.GetRoutines();
  routines.Start(effect, "IELoop", Guarded(&destroyed, &resumes));
  routines.Tick(0.02f, 0.02f);
  routines.Tick(0.02f, 0.02f);
  // The first tick was the starting frame, so two ticks make one resume.
  ASSERT_EQ(resumes, 1);
  world.Destroy(effect);
  // Completes the destruction within the test, so the following tick meets an owner that no longer
  // exists.
  world.FlushDestroyed();
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(resumes, 1);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(routines.Count(), 0u);

  LogCapture log;
  routines.Start(effect, "IELate", Guarded(&destroyed, &resumes));
  EXPECT_EQ(routines.Count(), 0u) << "a routine of a node that is gone does not start";
  EXPECT_TRUE(log.Contains("IELate"));
}

TEST(Routine, WorldRoutinesOutliveSceneUnloadsAndEndWithTheWorld) {
  // Declared outside the inner block because the world's destructor, at the end of that block,
  // still sets a flag through its pointer.
  bool sceneFrameDestroyed = false, worldFrameDestroyed = false;
  int sceneResumes = 0, worldResumes = 0;
  {
    World world;
    world.RegisterScene("GameScene", [](World& w) { w.CreateNode("GameController"); });
    world.RegisterScene("UIScene", [](World&) {});
    world.LoadSceneNow("GameScene");
    Routines& routines = world.GetRoutines();
    routines.Start(world.Find("GameController")->Handle(), "IELoop", Guarded(&sceneFrameDestroyed, &sceneResumes));
    routines.Start({}, "IELoop", Guarded(&worldFrameDestroyed, &worldResumes));
    // The scene goes before the first tick, so its routine must end with no resume at all. The
    // world's own routine passes its starting frame and then resumes once.
    world.LoadSceneNow("UIScene");
    routines.Tick(0.02f, 0.02f);
    routines.Tick(0.02f, 0.02f);
    EXPECT_TRUE(sceneFrameDestroyed);
    EXPECT_EQ(sceneResumes, 0);
    EXPECT_EQ(worldResumes, 1);
    EXPECT_FALSE(worldFrameDestroyed);
  }
  EXPECT_TRUE(worldFrameDestroyed);
}

TEST(Routine, StoppingFromInsideARoutineDuringTickIsSafe) {
  bool destroyed = false;
  int resumes = 0;
  Trace trace;
  World world;
  Routines& routines = world.GetRoutines();
  routines.Start({}, "IEVictim", Guarded(&destroyed, &resumes));
  // Stops another routine and then itself while it is running. A coroutine frame may be destroyed
  // only while suspended, so ending itself has to wait until the next co_await.
  auto killer = [](Routines* all, Trace* out) -> Routine {
    co_await NextFrame{};
    all->Stop({}, "IEVictim");
    // Stopping itself: it runs on to its next wait and ends there.
    all->Stop({}, "IEKiller");
    out->push_back("after stop");
    co_await NextFrame{};
    out->push_back("never");
  };
  routines.Start({}, "IEKiller", killer(&routines, &trace));
  // This tick is the starting frame for both. In the next one the victim, started first, resumes
  // once before the killer stops it.
  routines.Tick(0.02f, 0.02f);
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(resumes, 1) << "the victim ran earlier in the same tick";
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(trace, Trace{"after stop"});
  EXPECT_EQ(routines.Count(), 0u);
  routines.Tick(0.02f, 0.02f);
  EXPECT_EQ(trace, Trace{"after stop"});
}

TEST(Routine, AnExceptionIsLoggedWithTheRoutinesNameAndEndsIt) {
  Trace trace;
  World world;
  LogCapture log;
  auto failing = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken table");
  };
  // The captured failing lives in the lambda object, not in the coroutine frame, so parent must
  // stay in scope for as long as its routine runs.
  auto parent = [failing](Trace* out) -> Routine {
    co_await failing();
    out->push_back("parent went on");
  };
  Routines& routines = world.GetRoutines();
  routines.Start({}, "IELoadTables", parent(&trace));
  routines.Tick(0.02f, 0.02f);
  routines.Tick(0.02f, 0.02f);
  EXPECT_TRUE(trace.empty()) << "a failed nested routine ends the routine awaiting it";
  EXPECT_EQ(routines.Count(), 0u);
  // The failure passes through two nested routines but is reported once, under the name given to
  // Start and with the text of the exception.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("IELoadTables"));
  EXPECT_TRUE(log.Contains("broken table"));
}

namespace {
// The flags are members, so a frame destroyed after its component would write into freed memory.
// Its routine has to end first.
struct Blinker : Component {
  bool destroyed = false;
  int resumes = 0;
  void Begin() { StartRoutine("IEBlink", Guarded(&destroyed, &resumes)); }
};
}  // namespace

TEST(Routine, ComponentRoutinesBelongToTheirComponent) {
  bool destroyed = false;
  int resumes = 0;
  World world;
  Node& node = world.CreateNode("Car");
  Blinker& first = node.AddComponent<Blinker>();
  Blinker& second = node.AddComponent<Blinker>();
  first.Begin();
  second.Begin();
  EXPECT_TRUE(first.IsRoutineRunning("IEBlink"));
  first.StopRoutine("IEBlink");
  EXPECT_FALSE(first.IsRoutineRunning("IEBlink"));
  EXPECT_TRUE(second.IsRoutineRunning("IEBlink")) << "a namesake on another component is left alone";
  // Asked by node handle, the lookup also covers routines started by the node's components, so the
  // second one's blink is still found.
  EXPECT_TRUE(world.GetRoutines().IsRunning(node.Handle(), "IEBlink"));

  // Removing the component must end its routine before the component's memory goes.
  world.GetRoutines().StartFor(second, "IEOther", Guarded(&destroyed, &resumes));
  // Ends both routines of this component, its own blink and the one started for it from outside.
  // That leaves none, since the first component's was stopped above.
  node.RemoveComponent(second);
  world.GetRoutines().Tick(0.02f, 0.02f);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(world.GetRoutines().Count(), 0u);
}

TEST(Routine, ComponentRoutinesEndWhenTheirNodeIsDeactivated) {
  bool destroyed = false;
  int resumes = 0;
  World world;
  Node& parent = world.CreateNode("Module");
  Node& child = world.CreateNode("Button", &parent);
  Blinker& blinker = child.AddComponent<Blinker>();
  blinker.Begin();
  world.GetRoutines().Start(child.Handle(), "IENodeOwned", Guarded(&destroyed, &resumes));
  // It is the parent that is switched off, so the child's component must react to being inactive
  // in the hierarchy and not just to its own flag.
  parent.SetActive(false);
  world.GetRoutines().Tick(0.02f, 0.02f);
  EXPECT_FALSE(blinker.IsRoutineRunning("IEBlink"));
  EXPECT_TRUE(world.GetRoutines().IsRunning(child.Handle(), "IENodeOwned"))
      << "routines owned by the node itself end only with it";

  LogCapture log;
  // Starting on an inactive node is refused and logged instead of being held back until the node
  // is active again.
  blinker.Begin();
  EXPECT_FALSE(blinker.IsRoutineRunning("IEBlink"));
  EXPECT_TRUE(log.Contains("inactive"));
}

namespace {
// Notes the fixed step in which each of its fixed-step waits ended.
Routine FixedWaits(World* world, std::vector<long long>* resumedAt) {
  co_await WaitForFixedSeconds{0.7f};
  resumedAt->push_back(world->time.fixedStepCount);
  co_await NextFixedStep{};
  resumedAt->push_back(world->time.fixedStepCount);
  co_await WaitForFixedSeconds{Time::kFixedDeltaTime * 0.5f};  // never shorter than one step
  resumedAt->push_back(world->time.fixedStepCount);
  // 6 seconds are 300 steps of 0.02, so from step 36 it ends in step 336. A wait this long would
  // show up any drift from adding small floats.
  co_await WaitForFixedSeconds{6.0f};
  resumedAt->push_back(world->time.fixedStepCount);
}

// Starts a fixed-step wait from inside a fixed step, as a rule does.
struct StartsInAStep : Component {
  // Set by the test after the component is added and before the loop runs, since the first step
  // already hands it to the routine.
  std::vector<long long>* resumedAt = nullptr;
  bool started = false;
  void FixedUpdate() override {
    // FixedUpdate runs in each step, and without this check every step would add another routine
    // writing to the same list.
    if (started) return;
    started = true;
    GetWorld().GetRoutines().Start({}, "IEFixed", FixedWaits(&GetWorld(), resumedAt));
  }
};
}  // namespace

TEST(Routine, FixedStepWaitsEndInTheSameStepAtAnyFrameRate) {
  // fixedStepCount is the index of the step running: a wait of 0.7 s begun before step 0
  // ends in step 34, its 35th.
  const std::vector<long long> fromAFrame{34, 35, 36, 336};
  // Frames longer than a step, a little shorter and much shorter: the step numbers must not depend
  // on how many steps fall into a frame.
  for (float frameRate : {30.0f, 60.0f, 144.0f}) {
    World world;
    HeadlessBackend backend;
    backend.SetFrameSeconds(1.0f / frameRate);
    GameLoop loop(world, backend);
    std::vector<long long> resumedAt;
    world.GetRoutines().Start({}, "IEFixed", FixedWaits(&world, &resumedAt));
    // 8 seconds of frames, 240 at 30 a second, cover about 400 steps and so reach past the last
    // expected step, 337.
    loop.Run(static_cast<long long>(frameRate * 8.0f));
    EXPECT_EQ(resumedAt, fromAFrame) << frameRate << " frames a second";

    // A second world starts its step count from zero again. Its routine begins inside step 0,
    // which does not count, so each expected number is one higher than before.
    World stepWorld;
    GameLoop stepLoop(stepWorld, backend);
    std::vector<long long> fromAStep;
    stepWorld.CreateNode("Rule").AddComponent<StartsInAStep>().resumedAt = &fromAStep;
    stepLoop.Run(static_cast<long long>(frameRate * 8.0f));
    EXPECT_EQ(fromAStep, (std::vector<long long>{35, 36, 37, 337}))
        << "a wait begun in step 0 counts from step 1; " << frameRate << " frames a second";
  }
}

TEST(Routine, FrameTicksLeaveFixedStepWaitsAlone) {
  World world;
  std::vector<long long> resumedAt;
  world.GetRoutines().Start({}, "IEFixed", FixedWaits(&world, &resumedAt));
  // 1000 ticks of 0.02 make 20 seconds, far beyond the first wait of 0.7, yet the routine must
  // still be at that wait.
  for (int i = 0; i < 1000; ++i) world.GetRoutines().Tick(0.02f, 0.02f);
  EXPECT_TRUE(resumedAt.empty()) << "only fixed steps end a fixed-step wait";
  EXPECT_EQ(world.GetRoutines().Count(), 1u);
}
