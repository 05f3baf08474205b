/*
 * Tests the moving window that lays groups of items ahead of the player and gives them back to the
 * pool behind. The fixture loads item groups as text, with each item's z counted from its group's
 * start, and lays them end to end along the track's length. A test sets the player's length, calls
 * Move for one pass of the window, then compares the laid groups, the live items and the pool's
 * count. The race is frozen and the tests do not step it, so nothing moves between passes unless a
 * test moves it. The tables are shared by the whole process and are reset after each test.
 */
#include "props/placement/CreatePropManager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/ItemGroupData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/WuJingConfigData.h"
#include "platform/Pool.h"
#include "props/pickups/ItemBase.h"
#include "props/placement/ItemTemplates.h"
#include "race/RaceTestScene.h"
#include "race/track/RoadPath.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

// One "Content" item text.
std::string Item(const std::string& prefab, float x, float z) {
  // Fields are split by '^' and numbers by '*', so the coin at z = 20 starts "CoinBig^0.000000*
  // 0.0* 20.000000^".
  return prefab + "^" + std::to_string(x) + "* 0.0* " + std::to_string(z) + "^0.0* 0.0* 0.0* 1.0";
}

// A group of `count` small coins spread evenly up to `length`, the last one at `length`.
std::string CoinGroup(int id, float length, int count) {
  // Counting from 1 leaves the group's start empty: CoinGroup(10, 300, 10) has coins at 30, 60 and
  // so on to 300. The last coin's z is also the group's length, which gives the totals of 300, 600
  // and 900 below.
  std::string content;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) content += '|';
    content += Item("CoinSmall", 0.0f, length * i / count);
  }
  return std::to_string(id) + ",," + content + "\n";
}

// The item window of a race on the test loop, with the player's car held where a test puts it.
class CreatePropManagerTest : public ::testing::Test {
 protected:
  // The list goes into the level's row, so a derived fixture can run the same race with other
  // groups.
  explicit CreatePropManagerTest(const std::string& groupList = "10|11|12")
      : scene("1,Test," + groupList + ",30,2,201,Rank,,,900") {
    // Group 5000 is the special one, with coins at 10 to 50. Group 20 has no content, 21 mixes an
    // unknown prefab with a good coin, and 22 holds one traffic car.
    ItemGroupData::Instance().LoadText("Id,Note,Content\n" + CoinGroup(10, 300, 10) + CoinGroup(11, 300, 10) +
                                           CoinGroup(12, 300, 10) + CoinGroup(5000, 50, 5) +
                                           "20,,\n21,," + Item("NoSuchThing", 0, 10) + "|" +
                                           Item("CoinBig", 0, 20) + "\n22,," + Item("NormalCar1", 9, 50) + "\n",
                                       "ItemGroupData");
    PropConfigData::Instance().LoadText("Id,AddCoin\n1,5\n2,1\n31,5\n", "PropConfigData");
    ItemTemplates::Register(scene.world);
    pool = &scene.world.GetPools().Get(ItemBase::kPoolName);
  }
  ~CreatePropManagerTest() override {
    ItemGroupData::ResetInstance();
    PropConfigData::ResetInstance();
    WuJingConfigData::ResetInstance();
  }

  // Makes a new window each time but starts the race only once, so a test can use several windows
  // in turn. The state is set before the window's own Start runs; a test with its own list fills
  // it in and calls that Start again.
  CreatePropManager& Start(CreatePropManager::State state = CreatePropManager::State::Run) {
    if (!raceStarted) {
      scene.Start(GameLevelModel::Rank);
      scene.Freeze();
      raceStarted = true;
    }
    Node& node = scene.world.CreateNode("CreatePropManager");
    CreatePropManager& made = node.AddComponent<CreatePropManager>();
    made.runState = state;
    made.Start();
    return made;
  }
  // One move of the window, as every sixth fixed step makes it.
  void Move(CreatePropManager& window) {
    // Clearing the counter makes this call do its work at once instead of waiting for its turn.
    window.updateCheckCount = 0;
    window.UpdateCheckItem();
  }
  // Moves only the length the window goes by; the car's node stays where it is.
  void PlayerAt(float len) { scene.PlayerCar().moveLen = len; }

  std::vector<std::string> LaidGroups(const CreatePropManager& window) const {
    std::vector<std::string> names;
    for (NodeHandle group : window.groupList) names.push_back(scene.world.Get(group)->Name());
    return names;
  }

  racetest::Scene scene;
  Pool* pool = nullptr;
  bool raceStarted = false;
};

TEST_F(CreatePropManagerTest, LaysOneGroupPerMoveUntilTheRoadIsCoveredAndCreatesUpTo900Ahead) {
  CreatePropManager& window = Start();
  PlayerAt(0.0f);
  // With the player at 0, a group is still laid when 900 is covered, which brings the total to
  // 1200; the fifth move then adds nothing.
  const std::vector<float> totals = {300, 600, 900, 1200, 1200};
  for (std::size_t move = 0; move < totals.size(); ++move) {
    const int before = static_cast<int>(window.usingItemContentList.size());
    Move(window);
    EXPECT_FLOAT_EQ(window.propGroupTotalLen, totals[move]) << "move " << move + 1;
    EXPECT_LE(static_cast<int>(window.usingItemContentList.size()) - before, CreatePropManager::kItemsPerStep)
        << "a move creates at most 11 items";
  }
  EXPECT_EQ(window.groupList.size(), 4u);
  // Further moves let items held back by the limit per move catch up, so the count below is final.
  for (int i = 0; i < 5; ++i) Move(window);
  for (const CreatePropManager::LaidItem& item : window.usingItemContentList) EXPECT_LE(item.pathZ, 900.0f);
  // Three groups of ten end at 900, and the fourth group's first coin would stand at 930.
  EXPECT_EQ(window.usingItemContentList.size(), 30u) << "every coin up to 900, none of the fourth group";
  EXPECT_EQ(pool->SpawnedCount(), 30);
}

TEST_F(CreatePropManagerTest, TheFirstGroupOpensOnceAndTheRestRepeatInEveryMode) {
  for (const bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "endless" : "level");
    PlayerData::Instance().SetGameMode(endless ? "WuJin" : "Level");
    WuJingConfigData::Instance().LoadText("Id,IDList\n1,10|11|12\n", "WuJingConfigData");
    CreatePropManager& window = Start();
    EXPECT_EQ(window.isWuJingModel, endless);
    // The player keeps up with the laid road, so each move lays one more group.
    std::vector<std::string> laid;
    for (int i = 0; i < 7; ++i) {
      // Standing at the end of the laid road makes another group due on each move, and back() is
      // then the newest.
      PlayerAt(window.propGroupTotalLen);
      Move(window);
      laid.push_back(scene.world.Get(window.groupList.back())->Name());
    }
    EXPECT_EQ(laid, (std::vector<std::string>{"10", "11", "12", "11", "12", "11", "12"}));
    // The next mode lays its road with a new window, so this one goes first.
    scene.world.Destroy(window.GetNode());
  }
}

TEST_F(CreatePropManagerTest, ItemsBehindThePlayerGoBackAcrossTheLapLine) {
  CreatePropManager& window = Start();
  const float lap = scene.track->Path().pathLen;
  // Two laps of driving, the window moving every few units as in a race.
  for (float len = 0.0f; len < 2.0f * lap; len += 7.0f) {
    PlayerAt(len);
    Move(window);
    for (const CreatePropManager::LaidItem& item : window.usingItemContentList) {
      // pathZ is not wrapped at the lap line but keeps growing with the player's length. The extra
      // 7 allows for the distance driven in one move.
      EXPECT_GE(item.pathZ, len - CreatePropManager::kRecycleBehind - 7.0f);
      EXPECT_LE(item.pathZ, len + CreatePropManager::kCreateAhead);
    }
    ASSERT_LE(window.groupList.size(), 8u) << "empty groups are dropped as the player goes on";
  }
  // A coin laid in the second lap stands where the first lap's point of that length stood.
  for (const CreatePropManager::LaidItem& item : window.usingItemContentList) {
    const glm::vec3 at = scene.world.Get(item.selfTrans)->WorldPosition();
    const glm::vec3 firstLap = scene.track->Path().GetPointByLen(item.pathZ - lap, item.authored->pos.x);
    EXPECT_NEAR(glm::distance(at, firstLap), 0.0f, 0.05f) << item.pathZ;
  }
  // Equal counts show that no item left the list without going back to the pool.
  EXPECT_EQ(pool->SpawnedCount(), static_cast<int>(window.usingItemContentList.size()));
}

TEST_F(CreatePropManagerTest, TheSpecialGroupIsLaidAheadOnDemandButNotTwiceWithin200) {
  CreatePropManager& window = Start();
  PlayerAt(400.0f);
  Move(window);
  const auto inserted = [&] {
    int count = 0;
    // The comparison adds 1 for each group named 5000.
    for (NodeHandle group : window.groupList) count += scene.world.Get(group)->Name() == "5000";
    return count;
  };
  window.InsertGruop();
  EXPECT_EQ(inserted(), 1);
  Move(window);
  std::vector<float> special;
  for (const CreatePropManager::LaidItem& item : window.usingItemContentList)
    if (scene.world.Get(item.parent)->Name() == "5000") special.push_back(item.pathZ);
  // The group starts at 500, 100 ahead of the player's 400, so its coins at 10 to 50 stand at 510
  // to 550. One move lays all five, so they did not have to queue behind the ordinary groups.
  EXPECT_EQ(special, (std::vector<float>{510, 520, 530, 540, 550})) << "100 ahead of the player, before pending items";
  PlayerAt(550.0f);
  // Refused, as the player has come only 150 since the first call at 400; at 650 the gap is 250
  // and a second group is laid.
  window.InsertGruop();
  EXPECT_EQ(inserted(), 1) << "150 after the first";
  PlayerAt(650.0f);
  window.InsertGruop();
  EXPECT_EQ(inserted(), 2) << "250 after the first";
}

TEST_F(CreatePropManagerTest, ATrafficCarStartsOnItsLaneAndIsKeptUntilItFallsBehind) {
  CreatePropManager& window = Start(CreatePropManager::State::TestList);
  window.itemGroupIDList = {"10", "22"};
  // Start runs again because the list was filled in after the first call.
  window.Start();
  PlayerAt(0.0f);
  Move(window);
  Move(window);
  // The first move lays group 10 with its ten coins, the second lays group 22 with its one car.
  ASSERT_EQ(window.usingItemContentList.size(), 11u);
  ASSERT_TRUE(window.usingItemContentList.back().isCar);
  Node& carNode = *scene.world.Get(window.usingItemContentList.back().selfTrans);
  CarMove& car = *carNode.GetComponent<CarMove>();
  EXPECT_FLOAT_EQ(car.startPosLen, 350.0f) << "a group starting at 300, the car at z = 50";
  EXPECT_FLOAT_EQ(car.xOffset, 9.0f);
  EXPECT_TRUE(car.isRunning);
  const RoadPath& path = scene.track->Path();
  EXPECT_NEAR(glm::distance(carNode.WorldPosition(), path.GetPointByLen(350.0f, 9.0f)), 0.0f, 0.01f);
  // A positive dot product means the car faces less than 90 degrees away from the short stretch
  // from 350 to 352.
  EXPECT_GT(glm::dot(carNode.Forward(), path.GetPointByLen(352.0f, 9.0f) - path.GetPointByLen(350.0f, 9.0f)), 0.0f)
      << "facing along the track";

  // The player passes the car's laid place, but the car drove on ahead of it.
  car.moveLen = 900.0f;
  // The laid place at 350 is now 450 behind, far past the limit of 200, but a car is judged by its
  // own length of 900. At 1101 the player is 201 ahead of it, so it goes back.
  PlayerAt(800.0f);
  Move(window);
  EXPECT_TRUE(pool->IsSpawned(carNode));
  PlayerAt(1101.0f);
  Move(window);
  EXPECT_FALSE(car.isRunning);
  EXPECT_FALSE(pool->IsSpawned(carNode)) << "back in the pool once 200 behind the player";
}

TEST_F(CreatePropManagerTest, EveryItemGoesBackToThePoolWhenTheRaceHidesItsScene) {
  CreatePropManager& window = Start();
  for (int i = 0; i < 6; ++i) Move(window);
  ASSERT_GT(pool->SpawnedCount(), 20);
  // No move follows, so hiding the node must by itself return the items and empty the list.
  scene.world.Find("CreatePropManager")->SetActive(false);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_TRUE(window.usingItemContentList.empty());
}

// Faulty authoring: the race goes on with what can be laid.
class CreatePropManagerListTest : public CreatePropManagerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // GetParam is static and the value is set before the fixture is built, so it can be passed to
  // the base constructor.
  CreatePropManagerListTest() : CreatePropManagerTest(GetParam()) {}
};

TEST_P(CreatePropManagerListTest, AListOfOneGroupRepeatsItAndAnEmptyListLaysNothingLoggingOnce) {
  // Captured before the window starts, so that messages from Start are counted too.
  test::LogCapture log;
  CreatePropManager& window = Start();
  for (int i = 0; i < 8; ++i) {
    PlayerAt(window.propGroupTotalLen);
    Move(window);
  }
  if (std::string(GetParam()).empty()) {
    EXPECT_TRUE(window.groupList.empty());
    int said = 0;
    for (const auto& [level, line] : log.Lines()) said += line.find("lists no item groups") != std::string::npos;
    EXPECT_EQ(said, 1);
  } else {
    ASSERT_FALSE(window.groupList.empty());
    // A list of one has no later groups to repeat, so the opening group itself must come round
    // again.
    for (const std::string& name : LaidGroups(window)) EXPECT_EQ(name, "10");
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, CreatePropManagerListTest, ::testing::Values("10", ""));

TEST_F(CreatePropManagerTest, AnItemThePoolCannotMakeIsReportedOnceAndSkipped) {
  test::LogCapture log;
  CreatePropManager& window = Start(CreatePropManager::State::TestList);
  // The bad item comes up twice through group 21, so a single message shows that repeats stay
  // silent.
  window.itemGroupIDList = {"21", "21", "20"};
  window.Start();
  for (int i = 0; i < 6; ++i) Move(window);
  int said = 0;
  for (const auto& [level, line] : log.Lines()) said += line.find("NoSuchThing") != std::string::npos;
  EXPECT_EQ(said, 1) << "group 21, item 1, named once";
  // Without this, the loop below would pass on an empty list.
  ASSERT_FALSE(window.usingItemContentList.empty());
  for (const CreatePropManager::LaidItem& item : window.usingItemContentList) EXPECT_EQ(item.authored->prefabName, "CoinBig");
  EXPECT_TRUE(log.Contains("no content")) << "group 20 is empty";
}

}  // namespace
