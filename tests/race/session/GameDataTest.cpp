/*
 * Checks the record of one race: what Init derives from the tables and the selected character, and
 * how later changes are announced. Init reads the prop, model, level and reward tables, which are
 * shared by the whole program, so a test loads its tables and selects its character before calling
 * it. A missing row does not throw but leaves a reason in StartFailure and makes CanRaceStart
 * false. During the race each setter stores its value and then raises the matching event.
 */
#include "race/session/GameData.h"

#include <set>

#include <gtest/gtest.h>

#include "race/RaceSceneHarness.h"

using namespace orvik;
using ItemType = PlayerData::ItemType;

namespace {

// The member below hides the harness's pointer of the same name, so each test works on a fresh
// record of its own and not on the one the scene uses.
class GameDataTest : public test::RaceSceneHarness {
 protected:
  // The selection has to come first, since Init takes the character's type and level from the
  // selected id.
  void InitWithModel(int modelId) {
    PlayerData::Instance().SetSelectedModel(modelId);
    data.Init();
  }
  GameData data;
};

// Init is not called here: these are the values a record has from construction, and it begins
// paused until something starts the race.
TEST_F(GameDataTest, AFreshRecordIsPausedAndLeading) {
  EXPECT_TRUE(data.IsPause());
  EXPECT_EQ(data.rank(), 1);
  EXPECT_EQ(data.curMulti, 1);
  EXPECT_FALSE(data.IsWin);
}

TEST_F(GameDataTest, DurationsComeFromThePropTable) {
  // The id splits into type and level: 102 is type 1 at level 2. Without the bonus each duration
  // below is the plain table value.
  InitWithModel(102);  // type 1 below its skill level 3: no bonus
  ASSERT_TRUE(data.CanRaceStart()) << data.StartFailure();
  EXPECT_FLOAT_EQ(data.SpeedUpTime, 5.0f);
  EXPECT_FLOAT_EQ(data.SpeedAddTime, 2.0f);
  EXPECT_FLOAT_EQ(data.ShieldTime, 6.0f);
  EXPECT_FLOAT_EQ(data.ShapeTime, 5.0f);
  EXPECT_FLOAT_EQ(data.MissileVertigoTime, 2.5f);
  EXPECT_FLOAT_EQ(data.MushroomVertigoTime, 3.0f);
  EXPECT_FLOAT_EQ(data.GlovesVertigoTime, 1.2f);
  EXPECT_FLOAT_EQ(data.LightingVertigoTime, 3.5f);
  EXPECT_FLOAT_EQ(data.SpeedUpLightingVertigoTime, 1.5f);
  EXPECT_FLOAT_EQ(data.TurtleShellVertigoTime, 2.2f);
  EXPECT_FLOAT_EQ(data.MineVertigoTime, 2.0f);
  EXPECT_FLOAT_EQ(data.MushroomTime, 7.0f);
  EXPECT_FLOAT_EQ(data.FireBallTime, 9.0f);
  EXPECT_FLOAT_EQ(data.GloveTime, 10.0f);
  EXPECT_FLOAT_EQ(data.CuttleFishTime, 3.0f);
  EXPECT_FLOAT_EQ(data.AddCoinPecent, 1.0f);
  EXPECT_EQ(data.selectedModelId, 102);
  EXPECT_EQ(data.selectedModelType, 1);
  EXPECT_EQ(data.selectedModelLevel, 2);
}

// 305 has reached skill level 5 and adds 1 second to the shield's 6. 304 on the same record gets 6
// again, so Init does not pile bonuses up. With the skill level raised to 6, 105 is one level
// short.
TEST_F(GameDataTest, TheCharacterBonusNeedsItsSkillLevel) {
  InitWithModel(305);  // skill level 5 reached
  EXPECT_FLOAT_EQ(data.ShieldTime, 6.0f + 1.0f);
  InitWithModel(304);
  EXPECT_FLOAT_EQ(data.ShieldTime, 6.0f);
  SetModels(6);
  InitWithModel(105);  // type 1 would lengthen the speed-up, but only from level 6
  EXPECT_FLOAT_EQ(data.SpeedUpTime, 5.0f);
}

TEST_F(GameDataTest, EachCharacterTypeHasItsOwnBonus) {
  struct Case {
    int type;
    // Pointers to members let one loop read a different field for each type.
    float GameData::*field;
    float expected;
  };
  const Case cases[] = {
      {1, &GameData::SpeedUpTime, 5.0f * 1.1f},   {2, &GameData::AddCoinPecent, 1.1f},
      {3, &GameData::ShieldTime, 7.0f},           {4, &GameData::ShapeTime, 5.0f * 1.2f},
      {5, &GameData::MissileVertigoTime, 3.5f},
  };
  for (const Case& c : cases) {
    std::string table = "Id,Name,ShapeTime,MaxLevel,SkillLevel\n";
    // The skill level is 2 here, and the selected model is level 2, so every type just reaches its
    // bonus. Types 1, 2 and 4 scale their value, 5 * 1.1 = 5.5 for the speed-up, while types 3 and
    // 5 add a second, 2.5 + 1 = 3.5 for the missile.
    for (int level = 1; level <= 5; ++level) table += test::ModelRow(c.type * 100 + level, "Kart", 5.0f, 2);
    ModelData::Instance().LoadText(table, "Data/ModelData");
    InitWithModel(c.type * 100 + 2);
    EXPECT_FLOAT_EQ(data.*c.field, c.expected) << "type " << c.type;
  }
}

TEST_F(GameDataTest, AMissingPropRowStopsTheStartWithAReason) {
  test::LogCapture log;
  // Only row 11 is left. Its duration is still taken over, the missing ones stay 0, and the reason
  // names a prop with its id so the table can be mended.
  PropConfigData::Instance().LoadText("Id,AddCoin,SkillTime,VertigoTime\n11,0,5,1.5\n",
                                      "Data/PropConfigData");
  InitWithModel(101);
  EXPECT_FALSE(data.CanRaceStart());
  EXPECT_NE(data.StartFailure().find("SpeedAdd (25)"), std::string::npos) << data.StartFailure();
  EXPECT_FLOAT_EQ(data.SpeedUpTime, 5.0f);
  EXPECT_FLOAT_EQ(data.ShieldTime, 0.0f);
  EXPECT_TRUE(log.Contains("cannot start"));

  PropConfigData::Instance().LoadText(test::kPropTable, "Data/PropConfigData");
  InitWithModel(101);
  EXPECT_TRUE(data.CanRaceStart()) << "a second Init starts from a clean slate";
}

// No model row has id 901, and the reason repeats the id.
TEST_F(GameDataTest, AnUnknownSelectedModelStopsTheStart) {
  InitWithModel(901);
  EXPECT_FALSE(data.CanRaceStart());
  EXPECT_NE(data.StartFailure().find("901"), std::string::npos);
}

TEST_F(GameDataTest, DropsArePlannedFromTheLevelsCounts) {
  // Level 1 drops reward 1 (apple) with count 1 and reward 2 (pear) with count 4.
  std::set<int> pears;
  for (std::uint64_t seed = 1; seed <= 60; ++seed) {
    // Fixed seeds make the random drops repeatable, and 60 of them are enough to meet each
    // possible amount.
    Device::SeedAll(seed);
    data.Init();
    EXPECT_EQ(data.RewardDic.at(ItemType::Apple), 1);
    pears.insert(data.RewardDic.at(ItemType::Pear));
    EXPECT_EQ(data.RewardDic.at(ItemType::Banana), 0);
    // The dictionary has an entry for all six item kinds, with 0 for those that do not drop, so
    // readers can look up any kind.
    EXPECT_EQ(data.RewardDic.size(), 6u);
  }
  // A count of 4 gives 1 to 3 pears: the upper end is excluded. A count of 1 leaves no range and
  // gives exactly one apple.
  EXPECT_EQ(pears, (std::set<int>{1, 2, 3}));
}

TEST_F(GameDataTest, BrokenDropListsDropOneOrNothing) {
  test::LogCapture log;
  // Three reward ids meet a single count. Reward 1 takes the 5, reward 3 has an unknown kind and
  // is skipped, and reward 2 finds no count and falls back to one. Unlike a missing prop row, this
  // does not stop the race.
  LevelData::Instance().LoadText("Id,DropItemRewardIdList,DropItemRewardIdListCount\n1,1|3|2,5\n",
                                 "Data/LevelData");
  RewardData::Instance().LoadText("Id,Name,ItemType,IconName\n1,Apple,Apple,a\n2,Pear,Pear,p\n3,Odd,Nope,x\n",
                                  "Data/RewardData");
  data.Init();
  EXPECT_GE(data.RewardDic.at(ItemType::Apple), 1);
  EXPECT_EQ(data.RewardDic.at(ItemType::Pear), 1) << "a reward without a count drops one";
  EXPECT_EQ(data.RewardDic.size(), 6u) << "a reward naming no item kind is left out";
  EXPECT_TRUE(log.Contains("names no item kind"));
  EXPECT_TRUE(data.CanRaceStart());
}

TEST_F(GameDataTest, EverySetterRaisesItsNotificationWithTheNewValue) {
  // Groups event, setter and getter of one counter, so that a setter raising another counter's
  // event would be noticed.
  struct Counter {
    GameData::DataChangeHandle<int> GameData::*event;
    void (GameData::*set)(int);
    int (GameData::*get)() const;
  };
  const Counter counters[] = {
      {&GameData::CoinChangeEvnet, &GameData::SetCurCoin, &GameData::curCoin},
      {&GameData::CrashChangeEvent, &GameData::SetCrashCount, &GameData::crashCount},
      {&GameData::ItemUseChangeEvent, &GameData::SetItemUseCount, &GameData::itemUseCount},
      {&GameData::BeHitChangeEvent, &GameData::SetBeHitCount, &GameData::beHitCount},
      {&GameData::SpeedUpChangeEvent, &GameData::SetSpeeedUpCount, &GameData::speeedUpCount},
      {&GameData::CrashCarChangeEvent, &GameData::SetCrashCarCount, &GameData::crashCarCount},
      {&GameData::RankChangeEvent, &GameData::SetRank, &GameData::rank},
  };
  for (const Counter& c : counters) {
    // -1 is no value a setter stores here, so it shows that an event was never raised. The
    // callback also reads the getter, which proves a listener can already rely on the new value.
    int seen = -1, storedWhenRaised = -1;
    (data.*c.event).Add([&](const int& value) {
      seen = value;
      storedWhenRaised = (data.*c.get)();
    });
    (data.*c.set)(4);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(storedWhenRaised, 4) << "the value is stored before the notification";
  }
  // The pause flag is a bool and does not fit the int table, so it is checked apart.
  std::vector<bool> pauses;
  data.IsPauseChangeEvent.Add([&](const bool& paused) { pauses.push_back(paused); });
  data.SetIsPause(false);
  data.SetIsPause(true);
  EXPECT_EQ(pauses, (std::vector<bool>{false, true}));
}

// The refused change must also stay silent, or the display would show a rank that the record does
// not hold.
TEST_F(GameDataTest, AWonRaceKeepsItsRank) {
  data.SetRank(2);
  int raised = 0;
  data.RankChangeEvent.Add([&](const int&) { ++raised; });
  data.IsWin = true;
  data.SetRank(4);
  EXPECT_EQ(data.rank(), 2);
  EXPECT_EQ(raised, 0);
}

TEST_F(GameDataTest, DisablingDropsTheSceneWideListenersOnly) {
  int coins = 0, pauses = 0, crashes = 0;
  data.CoinChangeEvnet.Add([&](const int&) { ++coins; });
  data.IsPauseChangeEvent.Add([&](const bool&) { ++pauses; });
  data.CrashChangeEvent.Add([&](const int&) { ++crashes; });
  // Coin and pause listeners are dropped, while the crash listener still hears its change. Code
  // that listens to the other counters has to remove itself.
  data.OnDisable();
  data.SetCurCoin(3);
  data.SetIsPause(false);
  data.SetCrashCount(1);
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(pauses, 0);
  EXPECT_EQ(crashes, 1);
}

// The permanent double coin is read during Init and adds one to the base multiplier of 1.
TEST_F(GameDataTest, TheCoinMultiplierCountsThePermanentDoubleCoin) {
  PlayerData::Instance().SetForeverDoubleCoin(1);
  data.Init();
  EXPECT_EQ(data.curMulti, 2);
}

}  // namespace
