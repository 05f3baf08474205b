// The authored level sequence, endless race and characters, checked for what makes them
// playable and fair: every level names a road, a scenery and characters that exist, each mode
// gets a field and a time it can be won with, and a character's values climb with its level.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/IDTool.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RoadData.h"
#include "data/tables/WuJingConfigData.h"
#include "data/tables/WuJingScenepathData.h"
#include "race/track/RoadPath.h"
#include "race/track/TrackModelRegistry.h"
#include "race/view/TrackModels.h"
#include "shared/GameLevelModel.h"
#include "shared/SoundName.h"

namespace {

// Checks the level sequence, the endless race's rows and the character table against each other
// and against the registered track models. The fixture registers those models up front, since the
// tests ask TrackModelRegistry whether a road or scenery exists, and LapLength builds a road's
// path to get the distance that time limits are held against. Character ids follow one scheme
// throughout: type * 100 + level, so 305 is character 3 at level 5. Fairness is judged by
// comparing speed multiplied by time with the length to be driven.
class LevelContentTest : public orvik::test::DataFixture {
 protected:
  LevelContentTest() {
    Reset();
    RegisterTrackModels();
  }
  // The registry is cleared as well as the tables, because it is static and would otherwise keep
  // its models after the test.
  ~LevelContentTest() override {
    Reset();
    TrackModelRegistry::Clear();
  }
  static void Reset() {
    GameLevelData::ResetInstance();
    LevelData::ResetInstance();
    ModelData::ResetInstance();
    RoadData::ResetInstance();
    WuJingScenepathData::ResetInstance();
    WuJingConfigData::ResetInstance();
  }

  // Measures one lap by building the path from the road's points, the same table the levels refer
  // to. pathLen is read after Build, which is given the points it is measured from.
  float LapLength(int road) {
    RoadPath path;
    path.Build(RoadData::Instance().GetPointList(road), "road");
    return path.pathLen;
  }
};

TEST_F(LevelContentTest, FortyLevelsOfEveryModeOnExistingTracksWithFairFields) {
  GameLevelData& levels = GameLevelData::Instance();
  ModelData& models = ModelData::Instance();
  RoadData& roads = RoadData::Instance();
  ASSERT_EQ(LevelData::Instance().GetDataRow(), 40);
  // Row 0 is required on top of the forty levels, and the loop below, which starts at 1, would not
  // notice its absence.
  ASSERT_TRUE(levels.HasKey("CircleCount", "0"));

  std::map<GameLevelModel, int> modes;
  std::set<int> tracks;
  // The fastest any player can be: the best character at its top level.
  float fastest = 0.0f;
  // The id passed has level part 0, so it names the character and not one of its levels.
  for (int type = 1; type <= 5; ++type) fastest = std::max(fastest, models.GetMaxRunSpeed(type * 100));

  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::optional<GameLevelModel> mode = ParseEnum<GameLevelModel>(levels.GetGameLevelModel(level));
    // Fatal because mode is dereferenced from here on; text that names no mode leaves it empty.
    // WuJing is the endless race, which has no place among the numbered levels.
    ASSERT_TRUE(mode && *mode != GameLevelModel::WuJing);
    ++modes[*mode];
    const int road = std::stoi(levels.GetRoadPointID(level));
    tracks.insert(road);
    EXPECT_EQ(levels.GetRoadModelName(level), roads.GetType(road)) << "the road model is the track's";
    EXPECT_TRUE(TrackModelRegistry::Has("Road/" + levels.GetRoadModelName(level)));
    EXPECT_TRUE(TrackModelRegistry::Has("Environment/" + levels.GetSceneType(level)));

    std::set<int> types;
    for (int id : levels.GetOpponentList(level)) {
      EXPECT_TRUE(models.HasKey("Name", std::to_string(id))) << "opponent " << id;
      EXPECT_GE(IDTool::GetModelLevel(id), 1) << "opponent " << id;
      types.insert(IDTool::GetModelType(id));
    }
    // The race skips the player's own character and has four slots.
    EXPECT_LE(levels.GetOpponentList(level).size(), 5u);
    // The set holds characters, not ids, so opponents 201 and 204 both count as character 2 and
    // make the sizes differ.
    EXPECT_EQ(types.size(), levels.GetOpponentList(level).size()) << "one car per character";
    const int laps = levels.GetCircleCount(level);
    const int time = levels.GetUseTime(level);
    switch (*mode) {
      case GameLevelModel::DualMeet:
        EXPECT_GE(types.size(), 2u) << "whoever the player drives, a rival is left";
        break;
      // The player's own character may be dropped from the field, so five different ones are
      // needed to be sure of four rivals.
      case GameLevelModel::Weedout:
        EXPECT_EQ(types.size(), 5u) << "four rivals to knock out";
        EXPECT_GE(time, 15);
        break;
      case GameLevelModel::LimitTime:
        EXPECT_GE(types.size(), 1u);
        // Winnable at nine tenths of the best top speed, yet more than a formality.
        EXPECT_GT(time * 0.9f * fastest, laps * LapLength(road));
        // With the check before it this brackets the time limit. At a best speed of 50 and two
        // laps of 1000, 45 * time must exceed 2000 and 20 * time must stay below it, so a
        // whole-number limit lies between 45 and 99.
        EXPECT_LT(time * 0.4f * fastest, laps * LapLength(road));
        break;
      // Takes the modes without a case of their own, Rank among them; WuJing was ruled out above.
      default:
        EXPECT_GE(types.size(), 2u);
        EXPECT_GE(laps, 2);
    }
  }
  EXPECT_GE(tracks.size(), 6u);
  for (GameLevelModel other : {GameLevelModel::DualMeet, GameLevelModel::Weedout, GameLevelModel::LimitTime}) {
    // Indexing the map adds a mode that never occurred with a count of 0, so a missing mode fails
    // here instead of going unnoticed.
    EXPECT_GE(modes[other], 3) << EnumName(other);
    EXPECT_GT(modes[GameLevelModel::Rank], modes[other]) << "rank races come most often";
  }
}

TEST_F(LevelContentTest, EndlessSceneriesDrawnAreRealTracksWithShrinkingBudgets) {
  WuJingScenepathData& paths = WuJingScenepathData::Instance();
  ASSERT_GE(paths.GetDataRow(), 3);
  // The last row is never drawn; it only repeats the first.
  const int last = paths.GetDataRow();
  EXPECT_EQ(paths.GetPathID(last), paths.GetPathID(1));
  EXPECT_EQ(paths.GetSceneName(last), paths.GetSceneName(1));
  // Stops before the last row, which was compared with row 1 above, so its remaining values are
  // not checked.
  for (int row = 1; row < last; ++row) {
    SCOPED_TRACE("endless row " + std::to_string(row));
    const float lap = LapLength(paths.GetPathID(row));
    EXPECT_GT(lap, 0.0f);
    EXPECT_EQ(paths.GetPathModelName(row), RoadData::Instance().GetType(paths.GetPathID(row)));
    EXPECT_TRUE(TrackModelRegistry::Has("Road/" + paths.GetPathModelName(row)));
    EXPECT_TRUE(TrackModelRegistry::Has("Environment/" + paths.GetSceneName(row)));
    EXPECT_GT(paths.GetReduceTime(row), 0.0f);
    // A positive reduction and a minimum below the starting time leave the budget room to shrink.
    // The minimum is bounded from below next: for a lap of 1500 at a speed of 50 it has to be more
    // than 30.
    EXPECT_LT(paths.GetMinTime(row), paths.GetInitTime(row));
    // The tightest budget is still a lap at a first-level kart's top speed.
    EXPECT_GT(paths.GetMinTime(row) * ModelData::Instance().GetRunSpeed(101), lap);
  }
  WuJingConfigData& config = WuJingConfigData::Instance();
  const std::vector<int> distances = config.GetRewardDis(), jewels = config.GetRewardJewelCount();
  // The two lists are read in step by one index, so unequal lengths must end the test before the
  // loop.
  ASSERT_EQ(distances.size(), jewels.size());
  // Starts at 1 to compare an entry with the one before it; both distance and reward have to rise
  // strictly, so equal neighbours fail.
  for (std::size_t i = 1; i < distances.size(); ++i) {
    EXPECT_GT(distances[i], distances[i - 1]);
    EXPECT_GT(jewels[i], jewels[i - 1]);
  }
}

TEST_F(LevelContentTest, FiveCharactersClimbWithTheirLevels) {
  ModelData& models = ModelData::Instance();
  // Five characters with five levels each; the loops below build their ids from these two numbers.
  ASSERT_EQ(models.GetDataRow(), 25);
  float fastest = 0.0f;
  for (int type = 1; type <= 5; ++type) fastest = std::max(fastest, models.GetMaxRunSpeed(type * 100));
  EXPECT_EQ(models.GetUseModelDataCount(), 5);
  std::set<std::string> names;
  for (int type = 1; type <= 5; ++type) {
    SCOPED_TRACE("character " + std::to_string(type));
    const int first = type * 100 + 1;
    names.insert(models.GetName(first));
    EXPECT_EQ(models.GetMaxLevel(first), 5);
    const int skill = models.GetSkillLevel(first);
    EXPECT_TRUE(skill > 1 && skill <= 5);
    for (const std::string& sound : {models.GetTalivenSound(first), models.GetTalivenShowSound(first),
                                     models.GetSkillSound(first), models.GetChangeSound(first)})
      EXPECT_TRUE(ParseEnum<SoundName>(sound)) << sound;
    for (int level = 1; level <= 5; ++level) {
      const int id = type * 100 + level;
      EXPECT_TRUE(models.GetUpgradeCostType(id) == "Coin" || models.GetUpgradeCostType(id) == "Jewel");
      EXPECT_GT(models.GetUpgradeCost(id), 0);
      // Level 1 has no lower level, and id - 1 would be an id such as 300. From level 2 on, the
      // rivals' lead over the kart must grow: karts at 30 then 32 with rivals at 28 then 31 move
      // it from -2 to -1, which passes.
      if (level == 1) {
        EXPECT_LT(models.GetOppRunSpeed(id), models.GetRunSpeed(id)) << "a beginner's rivals drive below the kart";
        continue;
      }
      // Rivals gain on the kart of their level as the levels rise, but stay within reach of
      // the best kart a player can have.
      EXPECT_GT(models.GetOppRunSpeed(id) - models.GetRunSpeed(id),
                models.GetOppRunSpeed(id - 1) - models.GetRunSpeed(id - 1));
      // The margin of 2 is measured from the fastest top speed of any character, not from the
      // character being checked.
      EXPECT_LE(models.GetOppRunSpeed(id), fastest + 2.0f);
      EXPECT_GT(models.GetRunSpeed(id), models.GetRunSpeed(id - 1));
      EXPECT_GT(models.GetAcceleration(id), models.GetAcceleration(id - 1));
      EXPECT_GT(models.GetShapeTime(id), models.GetShapeTime(id - 1));
    }
  }
  EXPECT_EQ(names.size(), 5u);
  // Each has something it is best at.
  auto best = [&](auto value) {
    // Compares the characters at level 5. The strict comparison keeps the lower-numbered character
    // on a tie.
    int winner = 1;
    for (int type = 2; type <= 5; ++type)
      if (value(type * 100 + 5) > value(winner * 100 + 5)) winner = type;
    return winner;
  };
  std::set<int> champions = {best([&](int id) { return models.GetRunSpeed(id); }),
                             best([&](int id) { return models.GetAcceleration(id); }),
                             best([&](int id) { return models.GetShapeTime(id); })};
  // Three different winners are needed, so no character may lead in two of speed, acceleration and
  // shape time.
  EXPECT_EQ(champions.size(), 3u);
}

}  // namespace
