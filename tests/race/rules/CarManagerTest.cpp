/*
 * Drives CarManager through whole races in a small test scene and checks the field it builds, its
 * verdicts in each mode, its pacing of opponents and its distance queries. A test first changes
 * the manager, track or level row, because Start reads them to build the cars, and then calls
 * Start with a mode. Most tests next pin the cars at chosen path lengths with Hold, move single
 * cars by writing moveLen, and call Step so that the manager judges the new positions. Car 0 is
 * the player throughout, and the opponents follow from index 1.
 */
#include "race/rules/CarManager.h"

#include <gtest/gtest.h>

#include "props/effects/PropControl.h"
#include "race/RaceTestScene.h"
#include "race/car/CarMove.h"
#include "race/drivers/PlayerCarControl.h"
#include "support/TestSupport.h"

using namespace orvik;
using orvik::test::LogCapture;
using Verdict = CarManager::Verdict;

namespace {

// Turns seconds into fixed steps for the tests that wait out a clock: 30 seconds are 30 * 50 =
// 1500 steps.
constexpr int kStepsPerSecond = 50;

// Keeps the list's order, so a comparison with the result checks who stands in which place as well
// as who is there.
std::vector<int> CarIds(const CarManager& manager) {
  std::vector<int> ids;
  for (const CarMove* car : manager.carMoveList) ids.push_back(car->carId);
  return ids;
}

// Puts the cars (player first) at these lengths and keeps them there.
void Hold(racetest::Scene& scene, const std::vector<float>& lengths) {
  // Index i of lengths is car i, so the list may not be longer than the field: a duel takes two
  // values, a full race five. Later writes to moveLen also stay put, since the cars no longer
  // drive by themselves.
  scene.Freeze();
  for (std::size_t i = 0; i < lengths.size(); ++i) scene.Car(static_cast<int>(i)).moveLen = lengths[i];
}

// Player 305 is character 3 at level 5, so the opponents are the other characters at that level:
// 105, 205, 405 and 505. The opponent list is derived from playerCarID, which is why the id is set
// first and the list is made before Start.
TEST(CarManagerField, TheEndlessFieldIsEveryOtherCharacterAtThePlayersLevelInSlotOrder) {
  racetest::Scene scene;
  scene.manager->playerCarID = 305;
  scene.manager->SetWujinOpponentIDList();
  ASSERT_TRUE(scene.Start(GameLevelModel::WuJing));
  EXPECT_EQ(CarIds(*scene.manager), (std::vector<int>{305, 105, 205, 405, 505}));
  // Slots hold opponents only, so slot 0 belongs to car 1 and the index is shifted by one.
  for (int slot = 0; slot < CarManager::kSlotCount; ++slot)
    EXPECT_FLOAT_EQ(scene.Car(slot + 1).xOffset, CarManager::kSlotOffsets[slot]);
  EXPECT_TRUE(scene.Car(0).isPlayer);
  EXPECT_TRUE(scene.Car(0).animManager) << "the driver's animation is found under the model";
  EXPECT_FLOAT_EQ(scene.manager->totalUseTime, 60.0f);
}

// The player drives 101, so 102 is the same character and is passed over. 301 is the first
// different one, and 401 is not built because a duel has a single opponent.
TEST(CarManagerField, ADuelBuildsOnlyTheFirstOtherCharacterInTheThirdSlot) {
  racetest::Scene scene;
  scene.manager->opponnetCarIDList = {102, 301, 401};
  ASSERT_TRUE(scene.Start(GameLevelModel::DualMeet));
  EXPECT_EQ(CarIds(*scene.manager), (std::vector<int>{101, 301}));
  EXPECT_FLOAT_EQ(scene.Car(1).xOffset, 9.0f);
  // The opponent's node is the slot node itself, and index 2 is the third slot, whose offset is 9.
  // The unused slots have to be switched off, or empty places would stay visible on the road.
  EXPECT_EQ(&scene.Car(1).GetNode(), scene.slots[2]);
  for (int slot : {0, 1, 3}) EXPECT_FALSE(scene.slots[slot]->ActiveSelf());
}

// Six ids compete for four slots. The first four are built, giving five cars with the player, and
// the log must name exactly the two that were cut off.
TEST(CarManagerField, MoreOpponentsThanSlotsBuildsFourAndNamesTheRest) {
  racetest::Scene scene;
  scene.manager->opponnetCarIDList = {201, 301, 401, 501, 202, 302};
  LogCapture log;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  EXPECT_EQ(scene.manager->carMoveList.size(), 5u);
  EXPECT_TRUE(log.Contains("left out: 202, 302"));
}

// Each case breaks one input and leaves the rest valid, so the logged message can be tied to that
// one cause.
TEST(CarManagerField, ARaceTheTablesCannotGiveDoesNotStartAndNeverRuns) {
  struct Case {
    const char* why;
    GameLevelModel mode;
    // The fourth column is the race time and the fifth the lap count: a good row has 30 and 2. The
    // first case instead gives the row another id, so level 1 is not found.
    std::string levelRow;
    std::vector<int> opponents;
    const char* message;
  };
  const Case cases[] = {
      {"no level row", GameLevelModel::Rank, "2,Other,,30,2,,Rank,,,900", {}, "no lap count"},
      {"no time", GameLevelModel::Weedout, "1,Test,,0,2,,Weedout,,,900", {}, "time above 0"},
      {"no laps", GameLevelModel::Rank, "1,Test,,30,0,,Rank,,,900", {}, "at least one lap"},
      {"unknown car", GameLevelModel::Rank, "1,Test,,30,2,,Rank,,,900", {201, 999}, "character 999"},
  };
  for (const Case& test : cases) {
    racetest::Scene scene(test.levelRow);
    scene.manager->opponnetCarIDList = test.opponents;
    LogCapture log;
    EXPECT_FALSE(scene.Start(test.mode)) << test.why;
    EXPECT_FALSE(scene.manager->CanRaceStart());
    EXPECT_TRUE(log.Contains(test.message)) << test.why << ": " << scene.manager->StartFailure();
    // In the unknown car case 201 could be built but 999 cannot. The list must still be empty, so
    // one bad id discards the whole field.
    EXPECT_TRUE(scene.manager->carMoveList.empty()) << "nothing is half built";
    // Stepping a manager that failed to start must do nothing, neither judge a race nor trip over
    // the empty car list.
    scene.Step(10);
    EXPECT_EQ(scene.manager->verdict, Verdict::None);
  }
}

// The track asks for endless path 4, which the scene's tables do not hold, and the log has to name
// that id.
TEST(CarManagerField, AnEndlessRaceWithoutItsPathRowDoesNotStart) {
  racetest::Scene scene;
  scene.track->wujinPathId = 4;
  LogCapture log;
  EXPECT_FALSE(scene.Start(GameLevelModel::WuJing));
  EXPECT_TRUE(log.Contains("endless path 4"));
}

// The player's place is the number of earlier arrivals plus one, and it wins while it does not
// exceed minRank. With minRank 3, two cars ahead make place 3 and a win, three make place 4 and a
// loss.
TEST(CarManagerRank, ThePlaceIsTheOrderOfArrivalAndWinsUpToTheMissionRank) {
  struct Case {
    int minRank;
    int ahead;  // opponents that arrive before the player
    Verdict verdict;
  };
  const Case cases[] = {{5, 4, Verdict::Win}, {3, 2, Verdict::Win}, {3, 3, Verdict::Lose}};
  for (const Case& test : cases) {
    racetest::Scene scene;
    scene.manager->minRank = test.minRank;
    ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
    const float goal = scene.manager->totalPathLen;
    Hold(scene, {0, 0, 0, 0, 0});
    for (int i = 1; i <= test.ahead; ++i) {
      // One opponent arrives per step, so the order of arrival is fixed before the player moves.
      scene.Car(i).moveLen = goal + static_cast<float>(i);
      scene.Step();
    }
    // Arriving opponents alone decide nothing: the verdict waits for the player.
    EXPECT_EQ(scene.manager->verdict, Verdict::None);
    scene.Car(0).moveLen = goal;
    scene.Step();
    EXPECT_EQ(scene.manager->verdict, test.verdict) << "place " << test.ahead + 1;
    // Verdict and finish are separate. With four cars ahead the player is the last to arrive and
    // the race ends at once; with two ahead, two cars are still driving and isFinish stays false.
    EXPECT_EQ(scene.manager->isFinish, test.ahead == 4) << "the race goes on while cars race";
    // Cars that had already arrived are set to the goal again as well. The final list still has
    // five entries, so an arrival is recorded once per car.
    for (int i = 1; i <= 4; ++i) scene.Car(i).moveLen = goal;
    scene.Step();
    EXPECT_TRUE(scene.manager->isFinish);
    EXPECT_EQ(scene.manager->rankFinalList.size(), 5u);
  }
}

// Both cars cross the goal in the same step, with the opponent 5 further along. The final list
// follows the car list and puts the player first, while GetPlayerRank sees one longer length and
// answers 2.
TEST(CarManagerRank, CarsArrivingInOneStepArePlacedInListOrderThePlayerFirst) {
  racetest::Scene scene;
  scene.manager->opponnetCarIDList = {201};
  ASSERT_TRUE(scene.Start(GameLevelModel::DualMeet));
  const float goal = scene.manager->totalPathLen;
  Hold(scene, {goal, goal + 5.0f});
  scene.Step();
  EXPECT_EQ(scene.manager->verdict, Verdict::Win);
  EXPECT_EQ(scene.manager->rankFinalList.front(), &scene.Car(0));
  EXPECT_EQ(scene.manager->GetPlayerRank(), 2) << "the displayed rank counts lengths";
}

TEST(CarManagerRank, ADuelIsLostByArrivingSecond) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::DualMeet));
  const float goal = scene.manager->totalPathLen;
  // Only the opponent is at the goal in this step, so it takes first place before the player
  // arrives in the next.
  Hold(scene, {0, goal});
  scene.Step();
  scene.Car(0).moveLen = goal;
  scene.Step();
  EXPECT_EQ(scene.manager->verdict, Verdict::Lose);
  EXPECT_TRUE(scene.manager->isFinish);
}

// Every 30 seconds the car with the shortest length goes out. At 250 the player outlasts the cars
// at 100 and 200, then is last of three and wins in third place. The car that ends the race by
// being the player stays in weedoutCarList, so three are left there, not two.
TEST(CarManagerWeedout, TheLastCarDropsOutAtEveryIntervalAndThePlayerWinsInTheTopThree) {
  struct Case {
    std::vector<float> lengths;
    int intervals;  // until the verdict
    Verdict verdict;
    std::size_t left;
  };
  const Case cases[] = {
      {{500, 100, 200, 300, 400}, 4, Verdict::Win, 1},   // outlasts everyone
      {{50, 100, 200, 300, 400}, 1, Verdict::Lose, 5},   // last of five
      {{150, 100, 200, 300, 400}, 2, Verdict::Lose, 4},  // last of four
      {{250, 100, 200, 300, 400}, 3, Verdict::Win, 3},   // out in third place
      {{100, 100, 200, 300, 400}, 1, Verdict::Lose, 5},  // a tie goes against the player
  };
  for (const Case& test : cases) {
    racetest::Scene scene;
    ASSERT_TRUE(scene.Start(GameLevelModel::Weedout));
    Hold(scene, test.lengths);
    // The clock counts steps: every interval ends in exactly its step.
    const int interval = 30 * kStepsPerSecond;
    // Stops one step before the deciding interval ends. By then intervals - 1 cars have dropped
    // out of five, which is the 6 - intervals checked below: 3 cars when the third interval is
    // about to end.
    scene.Step(test.intervals * interval - 1);
    ASSERT_EQ(scene.manager->verdict, Verdict::None);
    EXPECT_EQ(scene.manager->weedoutCarList.size(), 6u - test.intervals);
    scene.Step();
    EXPECT_EQ(scene.manager->verdict, test.verdict) << "player at " << test.lengths[0];
    EXPECT_TRUE(scene.manager->isFinish);
    EXPECT_EQ(scene.manager->weedoutCarList.size(), test.left);
  }
}

// Car 1 at 100 is last after the first interval and its node is switched off. The player at 150
// still has three cars ahead, so the rank is 4. Cars 1 and 2 are both 50 away, so only skipping
// the inactive one makes car 2 the clear answer.
TEST(CarManagerWeedout, AnEliminatedCarLeavesTheRoadButKeepsItsRank) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Weedout));
  Hold(scene, {150, 100, 200, 300, 400});
  scene.Step(30 * kStepsPerSecond);
  EXPECT_FALSE(scene.Car(1).GetNode().ActiveSelf());
  EXPECT_EQ(scene.manager->GetPlayerRank(), 4);
  EXPECT_EQ(scene.manager->GetNearestCar(&scene.Car(0)), &scene.Car(2))
      << "the eliminated car 50 behind is no target; the one 50 ahead is";
}

TEST(CarManagerLimitTime, ReachingTheDistanceAsTimeRunsOutWins) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::LimitTime));
  Hold(scene, {0, 0, 0, 0, 0});
  // The loop below stops when one more step would push playerUseTime past the limit. The next step
  // therefore both runs out of time and reaches the distance, which is the tie this test needs.
  const float dt = scene.world.time.fixedDeltaTime;
  while (scene.manager->playerUseTime + dt <= scene.manager->totalUseTime) scene.Step();
  EXPECT_EQ(scene.manager->verdict, Verdict::None);
  scene.Car(0).moveLen = scene.manager->totalPathLen;
  scene.Step();
  EXPECT_EQ(scene.manager->verdict, Verdict::Win) << "the distance is checked first";
}

TEST(CarManagerLimitTime, ATimeOutCanBeRevivedWithMoreTimeAndAFreeSpeedUp) {
  racetest::Scene scene;
  scene.data->SpeedUpTime = 3.0f;
  ASSERT_TRUE(scene.Start(GameLevelModel::LimitTime));
  Hold(scene, {0, 0, 0, 0, 0});
  // Two steps more than the 30 seconds put the clock clearly past the limit, however the float sum
  // of the steps rounds.
  scene.Step(30 * kStepsPerSecond + 2);
  EXPECT_EQ(scene.manager->verdict, Verdict::TimeOut);
  EXPECT_TRUE(scene.manager->isFinish);
  scene.manager->Reborn();
  EXPECT_FALSE(scene.manager->isFinish);
  // The revive adds 20 seconds to the original 30 and does not restart the clock.
  EXPECT_FLOAT_EQ(scene.manager->totalUseTime, 50.0f);
  EXPECT_TRUE(scene.manager->propConList[0]->isSpeedUp);
  // The earlier TimeOut must not stick: once revived, the race is judged again and can still be
  // won.
  scene.Car(0).moveLen = scene.manager->totalPathLen;
  scene.Step();
  EXPECT_EQ(scene.manager->verdict, Verdict::Win);
}

// The first lap has 60 seconds and each finished lap takes 5 off the next budget until it rests at
// 30. Unused time is not carried over: after 10 of the first 60 seconds the player has 55 left,
// not 50 + 55.
TEST(CarManagerWuJing, EachLapBudgetShrinksToItsFloorAndCountsFromTheLapsEnd) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::WuJing));
  const float lap = scene.track->Path().pathLen;
  Hold(scene, {0, 0, 0, 0, 0});
  const float expected[] = {55, 50, 45, 40, 35, 30, 30};
  for (float budget : expected) {
    // Ten seconds stay well below even the smallest budget, so no lap of the loop can time out.
    scene.Step(10 * kStepsPerSecond);
    // In this mode totalPathLen is the end of the current lap and moves on by one lap when it is
    // reached. Seven laps are finished here, so it ends at eight lap lengths.
    scene.Car(0).moveLen = scene.manager->totalPathLen;
    scene.Step();
    EXPECT_NEAR(scene.manager->totalUseTime - scene.manager->playerUseTime, budget, 1e-3f);
  }
  EXPECT_NEAR(scene.manager->totalPathLen, 8.0f * lap, 1e-2f);
  // One second more than the last budget of 30 has to end the race.
  scene.Step(31 * kStepsPerSecond);
  EXPECT_EQ(scene.manager->verdict, Verdict::TimeOut);
}

// At player speed 40, an opponent 200 ahead gets 40 - 20 = 20, one 200 behind gets 40 + 70 = 110,
// and one in between gets 40 - 10 = 30. A gap of exactly 150 either way still counts as in
// between. An opponent with a running speed-up keeps its own 75, and 10 - 20 is cut to 0.
TEST(CarManagerPacing, OpponentsFarAheadOrBehindGetThePlayersSpeedPlusOrMinusAValue) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  struct Case {
    float playerSpeed;
    float gap;  // opponent's length minus the player's
    bool speedProp;
    float maxSpeed;
  };
  const Case cases[] = {
      {40, 200, false, 20},  {40, -200, false, 110}, {40, 100, false, 30},
      {40, 150, false, 30},  {40, -150, false, 30},  {40, 0, true, 75},
      {10, 200, false, 0},  // never a negative top speed
  };
  for (const Case& test : cases) {
    Hold(scene, {1000, 1000 + test.gap, 0, 0, 0});
    CarMove& opponent = scene.Car(1);
    scene.Car(0).speed = test.playerSpeed;
    // The cases share one scene, so top speed, speed-up and step counter are all set again, or one
    // case would leak into the next.
    opponent.maxSpeed = 75.0f;
    scene.manager->propConList[1]->isSpeedUp = test.speedProp;
    // The speed-up lasts through the case.
    scene.manager->propConList[1]->speedUpTime = 100.0f;
    // Pacing acts when this counter reaches its interval, so starting from 0 makes the acting step
    // exact and lets the test look one step before it.
    scene.manager->changeSpeedCal = 0;
    scene.Step(CarManager::kPacingInterval - 1);
    EXPECT_FLOAT_EQ(opponent.maxSpeed, 75.0f) << "pacing waits for its 40th step";
    scene.Step();
    EXPECT_FLOAT_EQ(opponent.maxSpeed, test.maxSpeed) << "gap " << test.gap << " at player speed "
                                                      << test.playerSpeed;
  }
}

// Lengths 500 and 400 are ahead of the player's 300, which makes rank 3, and car 2 at the same 300
// does not push the player down.
TEST(CarManagerQueries, RanksAndTargetsFollowPathLengths) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  Hold(scene, {300, 500, 300, 100, 400});
  CarManager& manager = *scene.manager;
  EXPECT_EQ(manager.GetPlayerRank(), 3) << "an equal length shares the better rank";
  // The sorted list runs from the rearmost car to the leader, the reverse of rank order.
  const std::vector<CarMove*> sorted = manager.GetCarMoveSortList();
  for (std::size_t i = 1; i < sorted.size(); ++i) EXPECT_LE(sorted[i - 1]->moveLen, sorted[i]->moveLen);

  EXPECT_TRUE(manager.GetPreCarList(&scene.Car(1), 3).empty()) << "nothing is ahead of the leader";
  // Four cars are ahead of car 3 at 100. The two nearest are both at 300, so the result is chosen
  // by distance, not by list order.
  const auto& ahead = manager.GetPreCarList(&scene.Car(3), 2);
  ASSERT_EQ(ahead.size(), 2u);
  EXPECT_EQ(ahead[0]->moveLen, 300.0f);
  EXPECT_EQ(ahead[1]->moveLen, 300.0f);
  EXPECT_EQ(manager.GetPreCarList(&scene.Car(0), 0).size(), 1u) << "a count of 0 still aims";
  EXPECT_EQ(manager.GetNearestCar(&scene.Car(0)), &scene.Car(2)) << "0 apart beats 100 apart";

  // With car 4 gone, only car 1 at 500 is ahead. Car 2 has the same length as the player and does
  // not count as ahead, so asking for five yields one.
  scene.Car(4).GetNode().SetActive(false);
  EXPECT_EQ(manager.GetPreCarList(&scene.Car(0), 5).size(), 1u) << "an eliminated car is no target";
}

// Both limits are exclusive: 5 behind is too near and 100 too far. In the second case another car
// is 80 back and within range, yet nothing is shown, because only the nearest car behind is
// considered.
TEST(CarManagerQueries, TheBehindIndicatorShowsOnlyTheNearestCarFiveToOneHundredBack) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  struct Case {
    std::vector<float> lengths;
    bool shown;
    float distance;
  };
  const Case cases[] = {
      {{500, 450, 420, 900, 900}, true, 50},
      {{500, 495, 420, 900, 900}, false, 0},  // nearest is only 5 behind
      {{500, 400, 300, 900, 900}, false, 0},  // 100 behind is too far
      {{500, 900, 900, 900, 900}, false, 0},  // nobody behind
  };
  for (const Case& test : cases) {
    Hold(scene, test.lengths);
    scene.Car(0).xOffset = 0.0f;
    // The opponent sits 9 to the negative side of the player, which maps to 9 / 18 + 0.5 = 1, one
    // end of the indicator; equal offsets would give 0.5.
    scene.Car(1).xOffset = -9.0f;
    scene.Step();
    const CarManager::OpponentTips& tips = scene.manager->opponentTips;
    EXPECT_EQ(tips.isShow, test.shown) << "player at 500, nearest at " << test.lengths[1];
    if (test.shown) {
      EXPECT_FLOAT_EQ(tips.distance, test.distance);
      EXPECT_EQ(tips.carId, scene.Car(1).carId);
      EXPECT_FLOAT_EQ(tips.xPercent, 9.0f / 18.0f + 0.5f);
    }
  }
}

// Nothing is held in place here: the cars really drive, so movement, lap counting, arrivals and
// the verdict are checked together.
TEST(CarManagerRace, AFullRankRaceRunsToTheFinishCountingLapsOnTheWay) {
  racetest::Scene scene;
  ASSERT_TRUE(scene.Start(GameLevelModel::Rank));
  // Opponents get top speeds of 26 to 29. Both fields are set so that the current and the original
  // top speed agree from the start.
  for (int i = 1; i <= 4; ++i)
    scene.Car(i).maxSpeed = scene.Car(i).origMaxSpeed = 25.0f + static_cast<float>(i);
  PlayerCarControl& driver = *scene.player->GetComponent<PlayerCarControl>();
  driver.LeftDown();
  int steps = 0;
  bool sawSecondLap = false;
  // The cap of 400 seconds, 20000 steps, lets a race that never finishes fail the test rather than
  // hang it.
  while (!scene.manager->isFinish && steps < 400 * kStepsPerSecond) {
    scene.Step();
    ++steps;
    // Lap 2 is only visible while it is being driven, so the flag is latched during the loop; at
    // the end the count has moved on.
    sawSecondLap |= scene.PlayerCar().circleCount == 2;
    if (steps == 100) driver.LeftUp();
  }
  ASSERT_TRUE(scene.manager->isFinish) << "every car arrives";
  scene.Step();
  EXPECT_TRUE(sawSecondLap);
  EXPECT_EQ(scene.manager->verdict, Verdict::Win);
  const std::vector<CarMove*>& arrivals = scene.manager->rankFinalList;
  ASSERT_EQ(arrivals.size(), 5u);
  for (std::size_t i = 1; i < arrivals.size(); ++i)
    EXPECT_LE(arrivals[i - 1]->runningTime, arrivals[i]->runningTime) << "arrival order";
  EXPECT_GE(driver.GetPathPercent(), 1.0f);
  for (const CarMove* car : scene.manager->carMoveList) {
    EXPECT_TRUE(car->isFinish);
    EXPECT_GT(car->runningTime, 100.0f) << "two laps of a 2 km loop take their time";
    EXPECT_GE(car->circleCount, 3) << "lap 3 starts as the second ends";
  }
}

}  // namespace
