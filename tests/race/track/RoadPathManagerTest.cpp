/*
 * Checks how a race gets its track: which path and model names the manager picks, how it builds
 * the path and the models, and how it answers when data is lacking. A test sets the profile's
 * level or game mode first and then adds the manager, because everything is already chosen and
 * built when AddComponent returns. Two tests skip the profile and pass a TestTrack to the
 * component instead. Expected ids and names are mostly read from the game's own tables.
 */
#include "race/track/RoadPathManager.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/RoadData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Device.h"
#include "platform/World.h"
#include "race/track/TrackModelRegistry.h"

namespace {

using namespace orvik;

// Gives each test its own world and a reset profile, and registers builders for one road and one
// scenery name, so any other name counts as unknown.
class RoadPathManagerTest : public test::DataFixture {
 protected:
  RoadPathManagerTest() {
    PlayerData::ResetInstance();
    World::SetCurrent(&world);
    for (const char* resource : {"Road/Cobble", "Environment/Downtown"})
      TrackModelRegistry::Register(resource, [](Node& parent, const RoadPath& path) {
        // Runs while the manager is building its models, so the path has to be finished before the
        // models are asked for.
        EXPECT_TRUE(path.IsValid());
        return &parent.GetWorld().CreateNode("model", &parent);
      });
  }
  ~RoadPathManagerTest() override {
    world.DestroyAll();
    World::SetCurrent(nullptr);
    TrackModelRegistry::Clear();
    PlayerData::ResetInstance();
  }

  RoadPathManager& Create() { return world.CreateNode("RoadPath").AddComponent<RoadPathManager>(); }

  World world;
};

TEST_F(RoadPathManagerTest, ALevelRaceBuildsItsTrackAndLoadsItsModels) {
  PlayerData::Instance().SetSelectedLevel(9);
  RoadPathManager& manager = Create();
  EXPECT_EQ(RoadPathManager::Instance(), &manager);
  EXPECT_EQ(manager.curLevel, 9);
  EXPECT_EQ(manager.pathId, std::stoi(GameLevelData::Instance().GetRoadPointID(9)));
  EXPECT_EQ(manager.pathModelName, "Cobble");
  EXPECT_EQ(manager.sceneName, "Downtown");
  ASSERT_TRUE(manager.Path().IsValid());
  // One point more than the table row holds, because Build repeats the first point at the end to
  // close the loop.
  EXPECT_EQ(manager.Path().origPointList.size(),
            RoadData::Instance().GetPointList(manager.pathId).size() + 1);

  Node* road = world.Get(manager.roadModel);
  Node* scenery = world.Get(manager.sceneModel);
  ASSERT_TRUE(road && scenery);
  EXPECT_EQ(road->Name(), "Road/Cobble");
  EXPECT_EQ(road->Parent(), &manager.GetNode());
  EXPECT_EQ(scenery->Name(), "Environment/Downtown");

  manager.DestoryResource();
  EXPECT_FALSE(world.IsAlive(road->Handle()));
  EXPECT_FALSE(world.IsAlive(manager.sceneModel));
  EXPECT_TRUE(manager.Path().IsValid());
}

// Draws with 40 seeds so that each permitted row turns up at least once. With N rows, N - 1
// different ids must appear, and N itself must not.
TEST_F(RoadPathManagerTest, AnEndlessRaceDrawsASceneryRowButNeverTheLast) {
  PlayerData::Instance().SetGameMode("WuJin");
  WuJingScenepathData& paths = WuJingScenepathData::Instance();
  std::set<int> drawn;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Device::SeedAll(seed);
    RoadPathManager& manager = Create();
    drawn.insert(manager.wujinPathId);
    EXPECT_EQ(manager.pathId, paths.GetPathID(manager.wujinPathId));
    EXPECT_EQ(manager.sceneName, paths.GetSceneName(manager.wujinPathId));
    EXPECT_TRUE(manager.Path().IsValid());
    world.Destroy(manager.GetNode());
  }
  EXPECT_EQ(static_cast<int>(drawn.size()), paths.GetDataRow() - 1);
  EXPECT_FALSE(drawn.contains(paths.GetDataRow()));
}

// Row 99 gives no usable points: the error names the row, no road model is made, and position
// queries still answer with the origin.
TEST_F(RoadPathManagerTest, ATrackWithoutAPathRefusesTheRaceClearly) {
  test::LogCapture log;
  RoadPathManager& manager = world.CreateNode("RoadPath").AddComponent<RoadPathManager>(
      RoadPathManager::TestTrack{99, "Cobble", "Downtown"});
  EXPECT_FALSE(manager.Path().IsValid());
  EXPECT_NE(manager.StartError().find("RoadData row 99"), std::string::npos);
  EXPECT_TRUE(log.Contains("no path"));
  EXPECT_FALSE(world.IsAlive(manager.roadModel));
  EXPECT_EQ(manager.Path().GetPointByLen(1e6f, 5), glm::vec3(0));
}

TEST_F(RoadPathManagerTest, UnknownModelNamesLeaveThePathWorking) {
  test::LogCapture log;
  RoadPathManager& manager = world.CreateNode("RoadPath").AddComponent<RoadPathManager>(
      RoadPathManager::TestTrack{1, "Marble", "Moon"});
  EXPECT_TRUE(manager.Path().IsValid());
  // A missing model is logged but is no reason to refuse the race, unlike a missing path.
  EXPECT_TRUE(manager.StartError().empty());
  EXPECT_TRUE(log.Contains("Road/Marble"));
  EXPECT_TRUE(log.Contains("Environment/Moon"));
  EXPECT_FALSE(world.IsAlive(manager.roadModel));
}

}  // namespace
