// The shipped level missions that count pick-ups, checked against the road a race lays: a
// "use props" target needs as many prop pick-ups on the route, a "speed up" target as many
// boosts, all from the road alone (the skill buttons cost stock or jewels, and the first
// levels hide them). An elimination race is as long as its intervals, driven at the slowest
// character's speed.
#include <algorithm>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/LevelData.h"
#include "data/tables/MissionData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RoadData.h"
#include "props/pickups/SimplePickups.h"
#include "race/track/RoadPath.h"
#include "shared/GameLevelModel.h"
#include "shared/MissionType.h"

namespace {

// What the road of one race offers the player: pick-ups at distinct distances (a row of boxes
// side by side gives one), and boosts far enough apart that each starts anew.
struct RoadSupply {
  int props = 0;
  int boosts = 0;
};

class MissionContentTest : public orvik::test::DataFixture {
 protected:
  MissionContentTest() { Reset(); }
  ~MissionContentTest() override { Reset(); }
  static void Reset() {
    GameLevelData::ResetInstance();
    ItemGroupData::ResetInstance();
    LevelData::ResetInstance();
    MissionData::ResetInstance();
    ModelData::ResetInstance();
    RoadData::ResetInstance();
  }

  float RaceLength(int level, float slowest) {
    GameLevelData& levels = GameLevelData::Instance();
    if (ParseEnum<GameLevelModel>(levels.GetGameLevelModel(level)) == GameLevelModel::Weedout)
      return levels.GetUseTime(level) * static_cast<float>(levels.GetOpponentList(level).size()) * slowest;
    RoadPath path;
    path.Build(RoadData::Instance().GetPointList(std::stoi(levels.GetRoadPointID(level))), "road");
    return path.pathLen * static_cast<float>(levels.GetCircleCount(level));
  }

  // Lays the level's groups as the race does (the first once, then the rest over and over) up
  // to `length`.
  RoadSupply Supply(int level, float length, float boostReach) {
    std::vector<int> ids;
    for (const std::string& id : GameLevelData::Instance().GetGroupIDList(level)) ids.push_back(std::stoi(id));
    RoadSupply supply;
    float laid = 0.0f;
    std::optional<float> lastProp, lastBoost;
    for (std::size_t next = 0; laid < length && !ids.empty();) {
      const int id = ids[next];
      next = next + 1 < ids.size() ? next + 1 : std::min<std::size_t>(1, ids.size() - 1);
      for (const ItemContentStru& item : ItemGroupData::Instance().GetContentList(id)) {
        const float at = laid + item.pos.z;
        if (at > length) break;
        const bool prop = item.prefabName == "PropBox" || item.prefabName.starts_with("FixedProp");
        const bool boost = item.prefabName == "SpeedPad" || item.prefabName == "FixedProp25";
        if (prop && (!lastProp || at > *lastProp)) {
          ++supply.props;
          lastProp = at;
        }
        if (boost && (!lastBoost || at > *lastBoost + boostReach)) {
          ++supply.boosts;
          lastBoost = at;
        }
      }
      laid += ItemGroupData::Instance().GetGroupLen(id);
    }
    return supply;
  }
};

TEST_F(MissionContentTest, EveryPropAndSpeedUpTargetCanBeReachedOnTheRoad) {
  ModelData& models = ModelData::Instance();
  float slowest = 1e9f, fastest = 0.0f;
  for (int type = 1; type <= 5; ++type) {
    slowest = std::min(slowest, models.GetRunSpeed(type * 100 + 1));
    fastest = std::max(fastest, models.GetMaxRunSpeed(type * 100));
  }
  ASSERT_GT(fastest, 0.0f);
  // A boost taken while the last one still runs only stretches it: it counts once.
  const float boostReach = SpeedUpProp::kBoostTime * fastest * 2.0f;
  int checked = 0;
  for (int level = 1; level <= LevelData::Instance().GetDataRow(); ++level) {
    const std::vector<int> missions = LevelData::Instance().GetMissionIdList(level);
    const std::vector<int> targets = LevelData::Instance().GetMissionNumList(level);
    ASSERT_EQ(missions.size(), targets.size()) << "level " << level;
    const RoadSupply supply = Supply(level, RaceLength(level, slowest), boostReach);
    for (std::size_t i = 0; i < missions.size(); ++i) {
      const MissionType type = MissionData::Instance().GetMissionType(missions[i]);
      if (type == MissionType::Item) {
        EXPECT_GE(supply.props, targets[i]) << "level " << level << ": use " << targets[i] << " props";
        ++checked;
      } else if (type == MissionType::SpeedUp) {
        EXPECT_GE(supply.boosts, targets[i]) << "level " << level << ": speed up " << targets[i] << " times";
        ++checked;
      }
      if (type == MissionType::Item || type == MissionType::SpeedUp) {
        EXPECT_GE(targets[i], 1) << "level " << level;
      }
    }
  }
  EXPECT_GT(checked, 0) << "the levels have such missions";
}

}  // namespace
