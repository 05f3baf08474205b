/*
 * Checks the effects a car's PropControl starts and the hits it takes: how long each state lasts,
 * which states end or block one another, what protects from a hit, and when a held prop is used.
 * The tests work on a parked scene in which Props(0) is the player and Props(1) an opponent, start
 * a state or a hit directly, and step the race on. Time counts only while the race runs. Results
 * are read from three places: the control's own flags, the CarMove it acts on and the counters in
 * the race data, which follow the player only.
 */
#include "props/effects/PropControl.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "props/effects/PropTestScene.h"
#include "race/car/CarMove.h"

namespace {

using Scene = proptest::Scene;
using orvik::Node;

class PropControlTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.StartParked(); }
  PropControl& Player() { return scene.Props(0); }
  PropControl& Opponent() { return scene.Props(1); }
  Scene scene;
};

// Every timed state lasts its time of running race time: a pause in the middle freezes it.
struct TimedCase {
  const char* name;
  // Starts the state on a car for the given number of seconds.
  std::function<void(PropControl&, float)> start;
  std::function<bool(const PropControl&)> running;
  // What the state keeps after its time: the robot form ends with its attack.
  float tail = 0.0f;
};

TEST_F(PropControlTest, EveryTimedStateLastsItsRaceTimeAndStandsStillWhileThePauseLasts) {
  const TimedCase cases[] = {
      {"speed-up", [](PropControl& p, float t) { p.StartSpeedUp(t); }, [](const PropControl& p) { return p.isSpeedUp; }},
      {"extra speed", [](PropControl& p, float t) { p.StartSpeedAdd(t); }, [](const PropControl& p) { return p.isSpeedAdd; }},
      {"shield", [](PropControl& p, float t) { p.StartShield(t); }, [](const PropControl& p) { return p.isShield; }},
      {"magnet", [](PropControl& p, float t) { p.StartMagnet(t); }, [](const PropControl& p) { return p.isMagnet; }},
      {"mushroom", [](PropControl& p, float t) { p.StartMushroom(t); }, [](const PropControl& p) { return p.isMushroom; }},
      {"fire balls", [](PropControl& p, float t) { p.StartFireBall(t); }, [](const PropControl& p) { return p.isFireBall; }},
      {"robot form", [](PropControl& p, float t) { p.StartShapeShift(t); }, [](const PropControl& p) { return p.isShapeShift; }, 1.8f},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own scene, because the states can end or block one another.
    Scene fresh;
    fresh.StartParked();
    PropControl& props = fresh.Props(0);
    c.start(props, 1.0f);
    EXPECT_TRUE(c.running(props));
    fresh.Seconds(0.5f);
    fresh.data->SetIsPause(true);
    fresh.Seconds(5.0f);
    EXPECT_TRUE(c.running(props)) << "the pause froze the countdown";
    fresh.data->SetIsPause(false);
    // A step is 0.02 s, so 24 steps bring the running time to 0.5 + 0.48 = 0.98 s, just short of
    // the 1 s asked for. The 5 s of pause must not count.
    fresh.Step(24);
    EXPECT_TRUE(c.running(props));
    fresh.Seconds(c.tail);
    EXPECT_TRUE(c.running(props));
    // Two more steps reach 1.02 s, or 2.82 s for the robot form with its tail of 1.8 s, so an end
    // that comes a few steps early or late is caught.
    fresh.Step(2);
    EXPECT_FALSE(c.running(props));
  }
}

TEST_F(PropControlTest, AZeroDurationEndsTheStateAtOnce) {
  Player().StartShield(0.0f);
  // No step has run: the state must be over when the start call returns.
  EXPECT_FALSE(Player().isShield);
  Player().StartSpeedUp(0.0f);
  EXPECT_FALSE(Player().isSpeedUp);
}

TEST_F(PropControlTest, ASecondSpeedUpRefreshesTheTimeButNeitherStrikesNorCountsAgain) {
  CarMove& player = scene.PlayerCar();
  // Both the base and the present top speed are set, since the boost is worked out from the base:
  // 2.5 * 30 = 75.
  player.origMaxSpeed = player.maxSpeed = 30.0f;
  Player().StartSpeedUp(3.0f);
  EXPECT_FLOAT_EQ(player.speed, 75.0f) << "the car jumps to 2.5 times its base top speed";
  EXPECT_TRUE(scene.Car(1).isLighting) << "the other cars are struck";
  EXPECT_EQ(scene.data->speeedUpCount(), 1);
  scene.Seconds(2.0f);
  // The mark of the first strike is wiped by hand, so that a second strike would show.
  scene.Car(1).isLighting = false;
  Player().StartSpeedUp(3.0f);
  // One second was left of the first boost. The new time replaces it, giving 3 s and not 4, so the
  // boost still runs after 2.9 s and is over after 3.1 s.
  EXPECT_FLOAT_EQ(Player().speedUpTime, 3.0f);
  EXPECT_FALSE(scene.Car(1).isLighting);
  EXPECT_EQ(scene.data->speeedUpCount(), 1);
  scene.Seconds(2.9f);
  EXPECT_TRUE(Player().isSpeedUp);
  scene.Seconds(0.2f);
  EXPECT_FALSE(Player().isSpeedUp);
  EXPECT_FLOAT_EQ(player.maxSpeed, 30.0f);
}

TEST_F(PropControlTest, ExtraSpeedGivesWayToASpeedUpAndHasNoEffectDuringOne) {
  CarMove& player = scene.PlayerCar();
  player.origMaxSpeed = player.maxSpeed = 30.0f;
  Player().StartSpeedAdd(2.0f);
  // Extra speed is worth 1.5 times the base: 1.5 * 30 = 45.
  EXPECT_FLOAT_EQ(player.maxSpeed, 45.0f);
  Player().StartSpeedUp(1.0f);
  EXPECT_FALSE(Player().isSpeedAdd) << "the speed-up ends the extra speed";
  EXPECT_FLOAT_EQ(player.maxSpeed, 75.0f);
  Player().StartSpeedAdd(2.0f);
  EXPECT_FALSE(Player().isSpeedAdd) << "and blocks it while it runs";
  scene.Seconds(1.1f);
  EXPECT_FALSE(Player().isSpeedAdd);
  // The top speed returns to the base and not to 45: the extra speed cut off by the boost does not
  // resume.
  EXPECT_FLOAT_EQ(player.maxSpeed, 30.0f);
  // The first extra speed and the speed-up count; the blocked start does not.
  EXPECT_EQ(scene.data->speeedUpCount(), 2);
}

// One hit, each way it can meet the car.
enum class Guard { None, Shield, Invincible, SpeedUp, Robot };

struct HitCase {
  const char* name;
  // A pointer to the hit method, so that one loop can run each hit against each guard. The method
  // returns whether the hit landed.
  bool (PropControl::*hit)();
  // What the car shows when the hit lands.
  std::function<bool(const CarMove&)> landed;
  // True for the light hits, which land on an invincible car and also leave no invincibility
  // behind them.
  bool throughInvincibility;
};

TEST_F(PropControlTest, EveryHitLandsUnlessTheCarIsProtectedAndFollowsWithInvincibilityByTheTable) {
  auto exploded = [](const CarMove& car) { return car.isCarExplode; };
  auto stunned = [](const CarMove& car) { return car.isLighting && car.vertigoTime > 0.0f; };
  // An exact comparison will do: the car is set to 20 just before the hit, and a slowing hit
  // leaves it at 10.
  auto slowed = [](const CarMove& car) { return car.speed == 10.0f; };
  const HitCase cases[] = {
      {"missile", &PropControl::MissileHit, exploded, false},
      {"fly bomb", &PropControl::FlyBombHit, exploded, false},
      {"mine", &PropControl::MineHit, exploded, false},
      {"shell", &PropControl::TurtleShellHit, exploded, false},
      {"gloves", &PropControl::GlovesHit, stunned, false},
      {"mushroom", &PropControl::MushroomHit, stunned, false},
      {"lightning", &PropControl::LightingHit, stunned, false},
      {"banana", &PropControl::SlipHit, [](const CarMove& car) { return car.isSliping; }, false},
      {"fire ball", &PropControl::FireBallHit, slowed, true},
      {"ink on an opponent", &PropControl::CuttleFishHit, slowed, true},
  };
  for (const HitCase& c : cases)
    for (Guard guard : {Guard::None, Guard::Shield, Guard::Invincible, Guard::SpeedUp, Guard::Robot}) {
      SCOPED_TRACE(std::string(c.name) + " guard " + std::to_string(static_cast<int>(guard)));
      Scene fresh;
      fresh.StartParked();
      PropControl& victim = fresh.Props(1);
      CarMove& car = fresh.Car(1);
      switch (guard) {
        case Guard::None: break;
        case Guard::Shield: victim.StartShield(5.0f); break;
        case Guard::Invincible: victim.StartInvincible(); break;
        // The speed-up and robot flags are set directly, which gives the protection without the
        // other effects of a real start, such as the boost in speed.
        case Guard::SpeedUp: victim.isSpeedUp = true; break;
        case Guard::Robot: victim.isShapeShift = true; break;
      }
      // Set after the guard has started, so that the speed before the hit is the same in every
      // case.
      car.speed = 20.0f;
      // A fire ball lands on an invincible car but not on a shielded one; a missile lands only on
      // a car with no guard.
      const bool expectLanded =
          guard == Guard::None || (guard == Guard::Invincible && c.throughInvincibility);
      EXPECT_EQ((victim.*c.hit)(), expectLanded);
      EXPECT_EQ(c.landed(car), expectLanded);
      // A blocked hit costs the shield and nothing else: the speed stays at 20 and no
      // invincibility follows that would protect the car a second time.
      if (guard == Guard::Shield) {
        EXPECT_FALSE(victim.isShield) << "the shield is used up";
        EXPECT_FALSE(victim.isInvincible);
        EXPECT_FLOAT_EQ(car.speed, 20.0f);
      }
      if (guard == Guard::None) {
        // A missile leaves the car invincible for a while, a fire ball does not.
        EXPECT_EQ(victim.isInvincible, !c.throughInvincibility);
      }
    }
}

TEST_F(PropControlTest, AHitOnThePlayerCountsSoundsAndTipsEvenWhenItIsAShellsHit) {
  std::vector<PropType> tips;
  // The listener collects the tips in order, so the list also shows which hit raised none.
  Player().ShowBeHitEvent.Add([&](const PropType& type) { tips.push_back(type); });
  EXPECT_TRUE(Player().TurtleShellHit());
  EXPECT_EQ(scene.data->beHitCount(), 1);
  EXPECT_TRUE(tips.empty()) << "the shell shows its own tip";
  // Long enough for the invincibility that follows the shell to run out, which takes less than 3.5
  // s.
  scene.Seconds(4.0f);
  EXPECT_TRUE(Player().CuttleFishHit());
  EXPECT_TRUE(Player().IsInked()) << "ink covers the player's screen instead of slowing the car";
  EXPECT_EQ(scene.data->beHitCount(), 2);
  EXPECT_EQ(tips, std::vector<PropType>{PropType::CuttleFish});
  scene.Seconds(3.1f);
  EXPECT_FALSE(Player().IsInked());
}

TEST_F(PropControlTest, InvincibilityProtectsForTheLeadAndThenItsTimeOfRunningRace) {
  Opponent().StartInvincible();
  // A lead of 0.8 s comes before the 2.5 s of protection, 3.3 s together. The car must still be
  // protected at that point and no longer be so 0.12 s of running race later, with the 3 s pause
  // in between not counted.
  scene.Seconds(0.8f + 2.5f);
  EXPECT_TRUE(Opponent().isInvincible);
  scene.data->SetIsPause(true);
  scene.Seconds(3.0f);
  scene.data->SetIsPause(false);
  EXPECT_TRUE(Opponent().isInvincible);
  scene.Seconds(0.12f);
  EXPECT_FALSE(Opponent().isInvincible);
  // The first slot holds the opponent under test; switching it off is how a car is eliminated
  // here.
  scene.slots[0]->SetActive(false);
  Opponent().StartInvincible();
  EXPECT_FALSE(Opponent().isInvincible) << "an eliminated car starts none";
}

TEST_F(PropControlTest, AnOpponentUsesItsPropAShortRandomTimeLaterButNotWhileItIsARobot) {
  Opponent().StartShapeShift(2.0f);
  Opponent().GetProp(static_cast<int>(PropType::Shield));
  // The form's 2 s are over but its closing attack is not, so the prop must still be held.
  scene.Seconds(2.0f);
  EXPECT_EQ(Opponent().curHavePropId, static_cast<int>(PropType::Shield)) << "kept through the form";
  int steps = 0;
  // The cap of 400 steps is 8 s, well past the latest moment allowed below, so a prop that is
  // never used fails the checks instead of looping for ever.
  while (!Opponent().isShield && steps < 400) {
    scene.Step();
    ++steps;
  }
  EXPECT_EQ(Opponent().curHavePropId, 0);
  // The opponent is character type 2: its form ends 1.0 s after its time, then 0.5 to 2.5 s
  // of delay.
  EXPECT_GE(steps, 50 + 25);
  EXPECT_LE(steps, 50 + 125 + 1);
  EXPECT_EQ(scene.data->itemUseCount(), 0) << "only the player's uses are counted";
}

TEST_F(PropControlTest, ThePlayersHeldPropWaitsForTheButtonAndIsUsedOnce) {
  Player().GetProp(static_cast<int>(PropType::Shield));
  // Longer than the 2.5 s an opponent waits at most, so a player's prop used by itself would show.
  scene.Seconds(3.0f);
  EXPECT_FALSE(Player().isShield);
  Player().UseCurProp();
  EXPECT_TRUE(Player().isShield);
  EXPECT_EQ(Player().curHavePropId, 0);
  // The hand is empty after the first use, and a press with nothing held is not counted.
  Player().UseCurProp();
  EXPECT_EQ(scene.data->itemUseCount(), 1);
}

TEST_F(PropControlTest, RobotFormDuringAGrowthShrinksTheCarAtOnceAndKeepsTheFramingToTheEnd) {
  Player().StartMushroom(4.0f);
  scene.Seconds(0.5f);
  EXPECT_FLOAT_EQ(scene.player->localScale.x, PropControl::kMushroomScale);
  Player().StartShapeShift(1.0f);
  // The robot form ends the growth and resets the scale in the same call, before any step runs.
  EXPECT_FALSE(Player().isMushroom);
  EXPECT_FLOAT_EQ(scene.player->localScale.x, 1.0f);
  // The wide framing begun by the growth stays on although the car is small again; the end of the
  // robot form is what clears it.
  EXPECT_TRUE(Player().cameraCue.changeBig);
  Player().StartMushroom(4.0f);
  EXPECT_FALSE(Player().isMushroom) << "no growth in robot form";
  // Covers the 1 s form and the player's closing 1.8 s, 2.8 s together.
  scene.Seconds(3.0f);
  EXPECT_FALSE(Player().isShapeShift);
  EXPECT_FALSE(Player().cameraCue.changeBig);
}

TEST_F(PropControlTest, InkWithNoOtherCarOnTheRoadDoesNothing) {
  // The slots hold the opponents, so the player is left alone on the road and its ink has no
  // target.
  for (Node* slot : scene.slots) slot->SetActive(false);
  Player().StartCuttleFish();
  EXPECT_EQ(scene.data->beHitCount(), 0);
  Opponent().StartCuttleFish();
  EXPECT_TRUE(Player().IsInked()) << "with the player near, the opponent inks it";
}

TEST(PropControlRedShells, ThreeShellsSixApartStayOnTheRoad) {
  // Each pair is the car's place across the road and the offset of the lowest of three shells, 6
  // and 12 above which lie the others. A car at 0 gets -6, 0 and 6, centred on itself, and 12
  // still gives 6, 12 and 18. Beyond 12 the row shifts inwards to end at the car: 12.5 gives 0.5,
  // 6.5 and 12.5, and -13 gives -13, -7 and -1.
  const float cases[][2] = {{12.0f, 6.0f}, {12.5f, 0.5f}, {-13.0f, -13.0f}, {0.0f, -6.0f}, {-12.0f, -18.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(PropControl::RedShellBaseOffset(c[0]), c[1]) << c[0];
}

}  // namespace
