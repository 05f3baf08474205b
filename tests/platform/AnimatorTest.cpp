/*
 * Checks the state machine that plays a driver's animations, and AnimatorManager, which picks the
 * triggers for it. A trigger stays set until a transition from the current state takes it, and
 * Advance is what takes transitions and ends clips. So a test sets a trigger, advances a little,
 * and reads the state afterwards.
 */
#include "platform/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/World.h"
#include "race/car/AnimatorManager.h"

using namespace orvik;

namespace {

// Keeps the names of the states entered, in order, so that a state passed through between two
// checks is seen too.
struct StateTrace : AnimatorStateListener {
  std::vector<std::string> entered;
  void OnStateEnter(Animator&, const std::string& state) override { entered.push_back(state); }
};

TEST(Animator, TriggersWaitForAStateThatCanTakeThemAndClipsMoveOnWhenPlayed) {
  World world;
  Node& node = world.CreateNode("Driver");
  Animator& animator = node.AddComponent<Animator>();
  animator.SetController(AnimatorManager::DriverController());
  StateTrace trace;
  animator.AddListener(&trace);
  EXPECT_EQ(animator.CurrentState(), "Idle");

  animator.SetTrigger("LeftMoveTrigger");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "idle has no lean";
  EXPECT_TRUE(animator.IsTriggerSet("LeftMoveTrigger")) << "the trigger waits";
  animator.SetTrigger("SittingTrigger");
  // The first Advance goes to Sitting and the second takes the lean trigger that has waited since
  // Idle. The trace was added after the controller, so the entry into Idle is not in it.
  animator.Advance(0.1f);
  animator.Advance(0.1f);
  EXPECT_EQ(trace.entered, (std::vector<std::string>{"Sitting", "LeftMove"}));
  animator.ResetTrigger("LeftMoveBackTrigger");
  animator.SetTrigger("LeftMoveBackTrigger");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Sitting");

  animator.SetTrigger("CrashTrigger");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Crash");
  animator.Advance(0.7f);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "a played clip goes on to its next state";
}

// Jump lasts 0.5 s, does not loop and names a next state that is missing. A transition with an
// empty source applies from any state. The first two transitions each name one missing state, so
// Go finds nothing to take it and stays set.
TEST(Animator, TransitionsNamingNoStateAreNeverTaken) {
  World world;
  Animator& animator = world.CreateNode("Driver").AddComponent<Animator>();
  AnimatorController controller;
  controller.states = {{"Idle", 1.0f, true, ""}, {"Jump", 0.5f, false, "Nowhere"}};
  controller.transitions = {{"Flying", "Jump", "Go"}, {"Idle", "Nowhere", "Go"}, {"", "Jump", "Up"}};
  controller.triggers = {"Go", "Up"};
  controller.entry = "Idle";
  animator.SetController(controller);
  animator.SetTrigger("Go");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Idle") << "from a state that does not exist, to one that does not";
  EXPECT_TRUE(animator.IsTriggerSet("Go"));
  animator.SetTrigger("Up");
  animator.Advance(0.1f);
  EXPECT_EQ(animator.CurrentState(), "Jump") << "from any state";
  animator.Advance(1.0f);
  EXPECT_EQ(animator.CurrentState(), "Jump") << "a played clip whose next state does not exist holds";
}

TEST(Animator, TheDriverAnimationCyclesItsShowsAndAttacks) {
  World world;
  Node& node = world.CreateNode("Driver");
  Animator& animator = node.AddComponent<Animator>();
  animator.SetController(AnimatorManager::DriverController());
  AnimatorManager& driver = node.AddComponent<AnimatorManager>();
  driver.Init();
  std::vector<std::string> states;
  // The short step lets the trigger take effect so that animState can be read; the full second
  // lets the clip end before the next attack. The fourth attack starts the cycle of three again.
  for (int i = 0; i < 4; ++i) {
    driver.Attack();
    animator.Advance(0.01f);
    states.push_back(driver.animState);
    animator.Advance(1.0f);
  }
  EXPECT_EQ(states, (std::vector<std::string>{"Attack1", "Attack2", "Attack3", "Attack1"}));
  driver.Show();
  animator.Advance(0.01f);
  EXPECT_EQ(driver.animState, "Show1");
  animator.Advance(2.0f);
  driver.Show();
  animator.Advance(0.01f);
  EXPECT_EQ(driver.animState, "Show2");
}

}  // namespace
