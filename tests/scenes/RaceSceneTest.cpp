/*
 * Races the shipped content on the headless backends with the bot driving and checks what comes
 * out: the summary line, the ranking rows, the pooled items, the drawn motion and the camera's
 * path. Most tests go through RaceToResults, which picks mode and level, seeds the device, loads
 * the scene and runs the loop until a summary appears. Checks made during a race hang on loop
 * hooks or on the per-frame callback. Part of the state lives in process-wide singletons and
 * static flags, so a test that races more than once calls ForgetLastRace in between.
 */
#include "scenes/RaceScene.h"

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/ShortLevelTime.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "platform/Device.h"
#include "platform/InterpolatedNode.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Resources.h"
#include "outcome/display/GameRankControler.h"
#include "outcome/display/GameRankItem.h"
#include "outcome/results/GameEndingScoreControllor.h"
#include "platform/UIText.h"
#include "props/pickups/ItemBase.h"
#include "race/camera/CarCameraFollow.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "race/track/RoadCrossings.h"
#include "race/track/RoadPathManager.h"
#include "race/view/TrackGround.h"
#include "race/view/TrackMesh.h"
#include "scenes/HeadlessGame.h"
#include "scenes/KeyScript.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// One case of the parameterised tests. The name becomes the suffix of the test's name, and
// expected is a regular expression searched for anywhere in the summary line.
struct Race {
  const char* name;
  int level;  // 0: the endless race
  const char* expected;
};
void PrintTo(const Race& race, std::ostream* out) { *out << race.name; }

// The race scene the player runs, built from the shipped content and raced by the bot on the
// headless backends, in this process: what the executable does, through the same library.
class RaceSceneFixture : public test::ProfileFixture {
 protected:
  // The sound manager and these flags are static and outlive a test, so each test puts them back
  // to their starting values before it builds a game.
  RaceSceneFixture() {
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
    GlobalConst::IsReady = false;
    GlobalConst::IsUIReady = false;
  }
  ~RaceSceneFixture() override { AudioManger::ResetInstance(); }

  // Races the level (or the endless race) to its results; the summary line.
  std::string RaceToResults(int level, std::uint64_t seed, bool revive = false,
                            float frameRate = 60.0f, const std::function<void(GameSession&)>& eachFrame = {}) {
    // Mode and level go into the profile before the scene is loaded. The endless race selects no
    // level, so level 0 sets the mode alone.
    PlayerData& player = PlayerData::Instance();
    if (level == 0) {
      player.SetGameMode("WuJin");
    } else {
      player.SetGameMode("Level");
      player.SetSelectedLevel(level);
    }
    // Seeded before the game and its scene are built, so that random draws made while loading come
    // from this seed too.
    Device::SeedAll(seed);
    GameSessionOptions options;
    options.autoplay = true;
    options.revive = revive;
    options.drawFrames = drawFrames;
    HeadlessGame game(options);
    game.Machine().SetFrameSeconds(1.0f / frameRate);
    GameSession& session = game.Session();
    session.LoadFirstScene(SceneType::GameScene);
    cars = 0;
    // Stopped by hand at the end of the first race: the session quits only when asked.
    session.Loop().AddHook(LoopPhase::FrameEnd, [&] {
      // Read at every frame end while a referee exists, so that cars still holds the last count
      // seen after the game is destroyed on return.
      if (const CarManager* field = session.GetWorld().FindComponent<CarManager>(true))
        cars = static_cast<int>(field->carMoveList.size());
      // Runs before the check that quits, so the callback also sees the frame in which the summary
      // first appears. The timed-out race test reads its score text in that frame.
      if (eachFrame) eachFrame(session);
      if (!session.RaceSummary().empty()) session.Quit();
    });
    // An upper bound for a race that never reports: 57600 frames, which is 16 minutes at 60 frames
    // a second but 400 seconds at 144.
    session.Run(60 * 60 * 16);
    EXPECT_FALSE(session.RaceRefused());
    framesDrawn = game.Books().FramesDrawn();
    // If the frame limit came first there is no final summary; the current one is returned
    // instead, so a failed match shows how far the race got.
    return session.RaceSummary().empty() ? session.CurrentRaceSummary() : session.RaceSummary();
  }

  // A fresh profile and sound manager, as a new process on a new data folder starts, before
  // another race: the saved profile of the last race (its spent stock) is gone as well.
  void ForgetLastRace() {
    // The files go before the singletons are reset, so a profile created afterwards finds nothing
    // of the last race on disk.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder.Path()))
      std::filesystem::remove_all(entry.path());
    PlayerData::ResetInstance();
    AudioManger::ResetInstance();
    GlobalConst::FirstIn = true;
  }

  // Both counters describe the latest RaceToResults call and are overwritten by the next one.
  // drawFrames is an input: set it before the call, and it stays set for later races of the same
  // test.
  int cars = 0;
  bool drawFrames = true;
  int framesDrawn = 0;  // by the last race
};

class RaceSceneTest : public RaceSceneFixture, public testing::WithParamInterface<Race> {};

// The car count is compared with what the hook saw in the referee's own list, not with a constant,
// because the modes need not field the same number of cars.
TEST_P(RaceSceneTest, TheBotRacesTheRealSceneToItsResults) {
  const Race& race = GetParam();
  const std::string summary = RaceToResults(race.level, 4);
  EXPECT_THAT(summary, testing::ContainsRegex(race.expected));
  EXPECT_THAT(summary, testing::HasSubstr("\"cars\":" + std::to_string(cars)))
      << "the summary counts the cars the referee raced";
}

// Drawing reads the world and moves nothing in it: a race that nobody watches may leave its
// frames undrawn and be the race it would have been, down to every car's placement in every
// fixed step (the fingerprint).
TEST_P(RaceSceneTest, ARaceIsTheSameWhetherItsFramesAreDrawnOrNot) {
  const Race& race = GetParam();
  const std::string drawn = RaceToResults(race.level, 7);
  // Checked before the second race overwrites the counter. Without it, two undrawn races would
  // compare equal and prove nothing about drawing.
  EXPECT_GT(framesDrawn, 0);
  ForgetLastRace();
  drawFrames = false;
  const std::string undrawn = RaceToResults(race.level, 7);
  EXPECT_EQ(framesDrawn, 0) << "the race was to go undrawn";
  EXPECT_THAT(undrawn, testing::ContainsRegex(race.expected));
  EXPECT_EQ(drawn, undrawn);
}

// The level chooses the mode. The endless race is judged by at least one completed lap instead of
// by a finish, and its summary spells the mode differently from the name given to the profile.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, RaceSceneTest,
    testing::Values(Race{"Rank", 1, "\"mode\":\"Rank\".*\"finished\":true"},
                    Race{"LimitTime", 2, "\"mode\":\"LimitTime\".*\"finished\":true"},
                    Race{"DualMeet", 4, "\"mode\":\"DualMeet\".*\"finished\":true"},
                    Race{"Weedout", 7, "\"mode\":\"Weedout\".*\"finished\":true"},
                    Race{"WuJing", 0, "\"mode\":\"WuJing\".*\"laps\":[1-9]"}),
    [](const testing::TestParamInfo<Race>& info) { return std::string(info.param.name); });

using RaceSceneAgainTest = RaceSceneFixture;

// Whole summary lines are compared, so any field that differs fails the test. ForgetLastRace is
// needed because the first race changes the saved profile that the second would otherwise start
// from.
TEST_F(RaceSceneAgainTest, TheSameSeedRacesTheSameRaceTwiceInOneProcess) {
  const std::string first = RaceToResults(7, 9);
  ForgetLastRace();
  const std::string second = RaceToResults(7, 9);
  EXPECT_EQ(first, second) << "nothing of one race may leak into the next";
}

// Follows the referee's list of remaining cars frame by frame to learn the order of elimination
// independently, then compares it with the rows the ranking displays.
TEST_F(RaceSceneAgainTest, AnEliminationRankingListsTheKnockedOutCarsInTheOrderTheyDroppedOut) {
  std::vector<int> knockedOut;  // car ids, first out first
  std::vector<int> stillIn;
  std::vector<std::string> shown;  // "place car time-or-word", as the ranking reads
  const auto watch = [&](GameSession& session) {
    if (const CarManager* field = session.GetWorld().FindComponent<CarManager>(true)) {
      // A car that was listed in the last frame and is missing now has dropped out. Two cars
      // leaving in the same frame are recorded in the order they had in the list.
      std::vector<int> now;
      for (const CarMove* car : field->weedoutCarList) now.push_back(car->carId);
      for (int id : stillIn)
        if (std::find(now.begin(), now.end(), id) == now.end()) knockedOut.push_back(id);
      stillIn = now;
    }
    const GameRankControler* rank = GameRankControler::Instance();
    // Copied once, in the first frame where the ranking is visible and has active rows; after that
    // shown is no longer empty and later changes to the ranking are not read.
    if (shown.empty() && rank && rank->GetNode().ActiveInHierarchy())
      for (const GameRankItem* row : rank->itemList)
        if (row->GetNode().ActiveSelf())
          shown.push_back(row->rankIndexText->Text() + " " + std::to_string(row->carId) + " " +
                          (row->timeText->GetNode().ActiveSelf() ? row->timeText->Text() : row->unFinishText->Text()));
  };
  ASSERT_THAT(RaceToResults(7, 4, false, 60.0f, watch), testing::HasSubstr("\"mode\":\"Weedout\""));
  ASSERT_EQ(shown.size(), 5u) << "a row for each car";
  ASSERT_FALSE(knockedOut.empty());
  // The rows end with the knocked-out cars, the last one out first, each without a time; the
  // cars still in the race lead with the time of the race.
  for (std::size_t i = 0; i < knockedOut.size(); ++i) {
    // Walks up from the bottom row. With five rows, the first car out (i = 0) belongs at index 5 -
    // 1 - 0 = 4, which reads as place 5; the second car out is at index 3, place 4.
    const std::size_t row = shown.size() - 1 - i;
    EXPECT_EQ(shown[row], std::to_string(row + 1) + " " + std::to_string(knockedOut[i]) + " Finished") << i;
  }
  // Written as a sum because the sizes are unsigned and a subtraction could wrap. With five rows
  // and four cars out, only row 0 is checked.
  for (std::size_t row = 0; row + knockedOut.size() < shown.size(); ++row)
    EXPECT_THAT(shown[row], testing::MatchesRegex("[0-9] [0-9]+ [0-9]+:[0-9][0-9]:[0-9][0-9]")) << "still racing";
}

// Builds its own game instead of calling RaceToResults, because it must look into the world right
// after loading, keep running past the results and inspect the pool while the world still exists.
TEST_F(RaceSceneAgainTest, EveryItemLaidInARaceIsBackInThePoolOnceTheRaceIsOverAndNothingOnlySeenWasBuilt) {
  PlayerData::Instance().SetGameMode("Level");
  PlayerData::Instance().SetSelectedLevel(9);
  Device::SeedAll(2);
  GameSessionOptions options;
  options.autoplay = true;
  HeadlessGame game(options);
  GameSession& session = game.Session();
  session.LoadFirstScene(SceneType::GameScene);
  World& world = session.GetWorld();
  const RoadPathManager* track = RoadPathManager::Instance();
  ASSERT_NE(track, nullptr);
  for (const NodeHandle model : {track->roadModel, track->sceneModel}) {
    const Node* node = world.Get(model);
    ASSERT_NE(node, nullptr) << "the road and the scenery are there by name";
    EXPECT_EQ(node->GetComponentInChildren<MeshRenderer>(true), nullptr) << node->Name() << " is made without its meshes";
  }
  // A running total over every itemsOut call, so one item with a mesh would be counted again in
  // each frame. Only zero or not zero has a meaning here.
  int modelsSeen = 0;
  const auto itemsOut = [&] {
    std::vector<ItemBase*> items;
    // Searches the whole world and not just the pool's own records; the pool is then asked which
    // of the items found are handed out at this moment.
    for (Node* root : world.Roots()) root->GetComponentsInChildren<ItemBase>(items, true);
    const Pool& pool = world.GetPools().Get(ItemBase::kPoolName);
    for (ItemBase* item : items) modelsSeen += item->GetNode().GetComponentInChildren<MeshRenderer>(true) != nullptr;
    return std::count_if(items.begin(), items.end(), [&](ItemBase* item) { return pool.IsSpawned(item->GetNode()); });
  };
  long long mostOut = 0;
  // Starts at -1 so that the first frame with a summary makes it 0. The session quits when it
  // reaches 121, which leaves the results time to hide the scene and return the items.
  int framesAfter = -1;
  session.Loop().AddHook(LoopPhase::FrameEnd, [&] {
    mostOut = std::max<long long>(mostOut, itemsOut());
    if (!session.RaceSummary().empty() && ++framesAfter > 120) session.Quit();
  });
  session.Run(60 * 60 * 16);
  ASSERT_FALSE(session.RaceSummary().empty());
  EXPECT_GT(mostOut, 30) << "the road carried its items";
  EXPECT_EQ(itemsOut(), 0) << "the 3D scene is hidden after the results";
  EXPECT_EQ(modelsSeen, 0) << "a headless race builds no item models";
  EXPECT_EQ(world.Find("CameraOverlays"), nullptr) << "nor the camera's screen overlays";
}

// Compares the drawn positions of car and camera in consecutive rendered frames. Fixed steps run
// at 50 a second, so at both rates some frames have no step of their own, and interpolation alone
// has to move the picture.
TEST_F(RaceSceneAgainTest, TheCarAndTheCameraAreDrawnMovingInEveryFrameAt60And144Hz) {
  for (float frameRate : {60.0f, 144.0f}) {
    ForgetLastRace();
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(1);
    Device::SeedAll(4);
    GameSessionOptions options;
    options.autoplay = true;
    HeadlessGame game(options);
    game.Machine().SetFrameSeconds(1.0f / frameRate);
    GameSession& session = game.Session();
    session.LoadFirstScene(SceneType::GameScene);
    World& world = session.GetWorld();
    int movingFrames = 0, stillFrames = 0;
    glm::vec3 lastCar{0.0f}, lastEye{0.0f};
    session.Loop().AddHook(LoopPhase::Render, [&] {
      const Node* car = world.Find("Car/PlayerCar");
      const Node* eye = world.Find("MainCamera");
      const GameData* data = GameData::Instance();
      if (!car || !eye || !data || data->IsPause()) return;
      const float fraction = world.time.fixedStepFraction;
      const glm::vec3 drawnCar = car->GetComponent<InterpolatedNode>()->DrawnPlacement(fraction).position;
      const glm::vec3 drawnEye = eye->GetComponent<InterpolatedNode>()->DrawnPlacement(fraction).position;
      // Both must have moved for a frame to count as moving; a frozen camera behind a moving car
      // is a still frame. Slow frames are not judged, but their positions are stored below for the
      // next comparison.
      if (car->GetComponent<CarMove>()->speed > 1.0f) {
        (drawnCar != lastCar && drawnEye != lastEye ? movingFrames : stillFrames) += 1;
      }
      lastCar = drawnCar;
      lastEye = drawnEye;
    });
    // Twenty seconds of frames: 1200 at 60 Hz and 2880 at 144 Hz. More than five seconds of them,
    // 300 and 720 frames, must show motion, so a race that never started cannot pass.
    session.Run(static_cast<long long>(frameRate * 20.0f));
    EXPECT_GT(movingFrames, static_cast<int>(frameRate * 5.0f)) << frameRate << " Hz: the race ran";
    EXPECT_EQ(stillFrames, 0) << frameRate << " Hz: no frame repeats the last one while the car moves";
  }
}

// On the tracks that climb, dip and cross themselves, the chase camera, from the opening flight
// to the results, stays above the land and never passes through a bridge's deck: over it or
// under it, clear of it.
TEST_F(RaceSceneAgainTest, TheCameraStaysAboveTheLandAndClearOfTheBridgesOnTheHillyTracks) {
  // Measured from the centre line to the outer face of the wall, so the kerbs and walls count as
  // part of the deck.
  const float deckHalfWidth = TrackMesh::kRoadHalfWidth + TrackMesh::kKerbWidth + TrackMesh::kWallThickness;
  for (int level : {11, 16, 18, 24}) {
    ForgetLastRace();
    std::optional<TrackGround> land;
    std::vector<RoadCrossings::Span> bridges;
    float lowest = INFINITY;
    int underBridge = 0, frames = 0;
    const std::string summary = RaceToResults(level, 4, false, 60.0f, [&](GameSession&) {
      const RoadPathManager* track = RoadPathManager::Instance();
      const CarCameraFollow* camera = CarCameraFollow::Instance();
      // Until the opening flight starts, the camera waits behind the loading page.
      if (!track || !camera || !(camera->isStartAnim || camera->isStartRun)) return;
      const Node* eye = &camera->GetNode();
      const RoadPath& path = track->Path();
      // Land and bridge spans are worked out once per level, in the first watched frame, because
      // the track exists only after the race has loaded.
      if (!land) {
        bridges = RoadCrossings::BridgeSpans(path);
        land.emplace(path, bridges);
      }
      const glm::vec3 at = eye->WorldPosition();
      ++frames;
      // Height above the ground directly below the camera. The smallest value of the whole race is
      // kept and judged after it.
      lowest = std::min(lowest, at.y - land->HeightAt(at.x, at.z));
      for (const RoadCrossings::Span& bridge : bridges)
        for (float len = bridge.from; len <= bridge.to; len += 2.0f) {
          const glm::vec3 deck = path.GetPointByLen(len, 0.0f);
          if (std::hypot(deck.x - at.x, deck.z - at.z) > deckHalfWidth) continue;
          // The forbidden band reaches from 0.3 below the underside of the deck to 0.3 above the
          // top of its walls. A failure here leaves only this callback, and the race runs on.
          ASSERT_FALSE(at.y > deck.y - TrackMesh::kDeckDepth - 0.3f && at.y < deck.y + TrackMesh::kWallHeight + 0.3f)
              << "level " << level << ": the camera at height " << at.y << " is inside the deck at " << deck.y;
          if (at.y < deck.y) ++underBridge;
          // The first sample near enough settles this bridge for the frame, so underBridge rises
          // by at most one per bridge and frame.
          break;
        }
    });
    EXPECT_THAT(summary, testing::HasSubstr("\"finished\":true")) << "level " << level;
    EXPECT_GT(frames, 3000) << "level " << level;
    EXPECT_GT(lowest, 1.0f) << "level " << level << ": the camera came this close to the land";
    // A track without a bridge has nothing to pass under, so this is asked only where spans were
    // found. It shows that the deck check was really exercised from below.
    if (!bridges.empty()) {
      EXPECT_GT(underBridge, 0) << "level " << level << ": the race passed under its bridge";
    }
  }
}

// A script's `race` waits for the race's own clock, not the frames: at any frame rate it
// moves on within one frame of the moment it names.
TEST_F(RaceSceneAgainTest, AScriptWaitsForTheRaceClockAtAnyFrameRate) {
  for (float frameRate : {30.0f, 144.0f}) {
    ForgetLastRace();
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(1);
    Device::SeedAll(4);
    std::string error;
    GameSessionOptions options;
    options.autoplay = true;
    options.script = KeyScript::Parse("race 12.5\n", error);
    ASSERT_TRUE(options.script) << error;
    // Stays -1 if the script never finishes, which then fails the lower bound below.
    long long stepsAtTheEnd = -1;
    // Reads the referee's step counter at the moment the script reports its end, not after the
    // run, which goes on for up to 40 seconds of frames.
    options.onScriptDone = [&stepsAtTheEnd](const std::string& failure) {
      EXPECT_EQ(failure, "");
      stepsAtTheEnd = CarManager::Instance() ? CarManager::Instance()->raceSteps : -1;
    };
    HeadlessGame game(std::move(options));
    game.Machine().SetFrameSeconds(1.0f / frameRate);
    GameSession& session = game.Session();
    session.LoadFirstScene(SceneType::GameScene);
    session.Run(static_cast<long long>(frameRate * 40.0f));
    // 12.5 s at 50 steps a second is 625 steps. The upper bound allows the steps of one frame and
    // one more: 50 / 30 truncates to 1, giving 627 at 30 Hz, and 50 / 144 to 0, giving 626 at 144
    // Hz.
    EXPECT_GE(stepsAtTheEnd, 625) << frameRate << " Hz";
    EXPECT_LE(stepsAtTheEnd, 625 + static_cast<long long>(50.0f / frameRate) + 1) << frameRate << " Hz";
  }
}

using test::ShortLevelTime;

TEST_F(RaceSceneAgainTest, ATimedOutRaceEndsHeadlessWithTheReviveAnswered) {
  // Held until the end of the test, so that both races run on the shortened level.
  const ShortLevelTime shortRace(2, 30);
  std::string score;
  const auto readScore = [&](GameSession& session) {
    if (!session.RaceSummary().empty()) score = GameEndingScoreControllor::Instance()->textLevelScoreCount->Text();
  };
  // The clock is checked in fixed steps of 0.02 s, so a limit of 30 s shows up as 30.02 in the
  // summary.
  EXPECT_THAT(RaceToResults(2, 4, false, 60.0f, readScore),
              testing::ContainsRegex("\"rank\":3,\"cars\":3,.*\"raceTime\":30.02,.*\"finished\":false,\"win\":false"))
      << "the bot gives up the revive by default: the results, 30 s and a step in, placed last";
  EXPECT_EQ(score, "Out of time") << "a race lost on the clock was never placed";
  ForgetLastRace();
  EXPECT_THAT(RaceToResults(2, 4, true), testing::ContainsRegex("\"finished\":true,\"win\":true"))
      << "revived with 20 s more each time the time runs out, the bot reaches the finish";
}

}  // namespace
