// The shipped content, checked as the game reads it: every table loads and every cell its
// accessors read converts without a data error, and every id that one table names exists in the
// table it names. Tables that a later part of the game brings are checked once they ship; add
// the checks of a new table here with it.
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "data/tables/AboutUsData.h"
#include "data/tables/AchievementData.h"
#include "data/tables/ActivityData.h"
#include "data/tables/BuySkillData.h"
#include "data/tables/ClearanceRedPaperData.h"
#include "data/tables/CommonGiftAwardData.h"
#include "data/tables/ComplainData.h"
#include "data/tables/ConvertCenterData.h"
#include "data/tables/DailyMissionData.h"
#include "data/tables/ExchangeCodeData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/GamePlayingActivityData.h"
#include "data/tables/GuideTextData.h"
#include "data/tables/ItemData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LuckyNumbersData.h"
#include "data/tables/MissionData.h"
#include "data/tables/ModelAnimationData.h"
#include "data/tables/PlayerSkillData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/RandomPhoneNumData.h"
#include "data/tables/RewardData.h"
#include "data/tables/RoadData.h"
#include "data/tables/ShopData.h"
#include "data/tables/SignInData.h"
#include "data/tables/StrengthData.h"
#include "data/tables/TipsData.h"
#include "data/tables/TurnplateData.h"
#include "data/tables/WuJingConfigData.h"
#include "data/tables/WuJingScenepathData.h"
#include "props/drops/DropItemManage.h"
#include "race/session/GameData.h"
#include "shared/GameLevelModel.h"
#include "shared/PropType.h"

using namespace orvik;
using namespace orvik::test;

namespace {

// Tables whose rows this part of the game authors, and the tables no race can start without;
// the others ship with their features.
const std::set<std::string> kRequired = {
    "Data/AboutUsData",      "Data/ActivityData",        "Data/ClearanceRedPaperData",
    "Data/CommonGiftAwardData", "Data/ComplainData",     "Data/ExchangeCodeData",
    "Data/GamePlayingActivityData", "Data/LuckyNumbersData", "Data/RandomPhoneNumData/PhoneNumData",
    "Data/RewardData",       "Data/ShopData",
    "Data/PropConfigData",   "Data/BuySkillData",        "Data/PlayerSkillData",
    "Data/LevelData",        "Data/GameLevelData",       "Data/RoadData",
    "Data/WuJingConfigData", "Data/WuJingScenepathData",
};

// The stocked skills, by their item kind, and the prop each one fires.
constexpr std::pair<PlayerDataItemType, PropType> kSkills[] = {
    {PlayerDataItemType::FlyBomb, PropType::FlyBmob},
    {PlayerDataItemType::ProtectShield, PropType::Shield},
    {PlayerDataItemType::SpeedUp, PropType::SpeedUp},
};

// The durations a race takes from the prop table (the robot form's comes from the character,
// the flying bomb's is its button's cool-down): a zero would end the state, or the stun, on the
// frame it starts.
constexpr PropType kTimedProps[] = {PropType::SpeedUp, PropType::FlyBmob, PropType::Shield,
                                    PropType::Mushroom, PropType::FireBall, PropType::Gloves,
                                    PropType::CuttleFish, PropType::SpeedAdd};
constexpr PropType kStunningProps[] = {PropType::SpeedUp, PropType::Missile, PropType::Mushroom,
                                       PropType::Mine, PropType::Gloves, PropType::GreenTurtleShell,
                                       PropType::Lighting};

class ContentCheckTest : public ProfileFixture {
 protected:

  // Loads the table afresh and runs `reads` on every row; any warning or error fails the test.
  // Nothing when the table does not ship.
  template <typename Table, typename Reads>
  Table* Check(const std::string& path, Reads reads) {
    known.insert(path);
    if (!Resources::Exists(path)) {
      EXPECT_FALSE(kRequired.contains(path)) << path << " must ship";
      return nullptr;
    }
    LogCapture log;
    Table::ResetInstance();
    Table& table = Table::Instance();
    for (const std::string& id : table.GetIds()) {
      std::optional<int> number = ConvertTool::Parse<int>(id);
      if (!number) {
        ADD_FAILURE() << path << ": row id \"" << id << "\" is not a number";
        continue;
      }
      reads(table, *number);
    }
    for (const auto& [level, line] : log.Lines())
      if (level != LogLevel::Info) ADD_FAILURE() << path << ": " << line;
    return &table;
  }

  template <typename Table>
  Table* Check(const std::string& path) {
    return Check<Table>(path, [](Table&, int) {});
  }

  // Fails for every id of `ids` that `table` has no row for.
  void ExpectRows(IData* table, std::string_view column, const std::vector<int>& ids,
                  const std::string& where) {
    if (!table) return;
    for (int id : ids)
      EXPECT_TRUE(table->HasKey(column, std::to_string(id)))
          << where << " names " << id << ", which " << table->FileName << " does not have";
  }

  std::set<std::string> known;
};

// A reward entry of the sign-in table: a reward id, or a model id and a fallback reward id
// joined by "^".
std::pair<int, int> SignInEntry(const std::string& entry) {
  std::size_t caret = entry.find('^');
  if (caret == std::string::npos) return {0, ConvertTool::Parse<int>(entry).value_or(-1)};
  return {ConvertTool::Parse<int>(entry.substr(0, caret)).value_or(-1),
          ConvertTool::Parse<int>(entry.substr(caret + 1)).value_or(-1)};
}

}  // namespace

TEST_F(ContentCheckTest, ShippedTablesReadCleanlyAndTheirIdsExist) {
  RewardData* rewards = Check<RewardData>("Data/RewardData", [](RewardData& t, int id) {
    EXPECT_FALSE(EnumName(t.GetItemType(id)).empty());
    EXPECT_FALSE(t.GetName(id).empty());
    EXPECT_FALSE(t.GetIconName(id).empty());
  });
  // Every item kind can be handed out, and the fruit rewards share their kind's number (the
  // results screen looks their icons up by kind).
  if (rewards) {
    for (const auto& [type, name] : EnumNames<PlayerDataItemType>::members) {
      bool present = false;
      for (const std::string& id : rewards->GetIds())
        present |= rewards->GetItemType(std::stoi(id)) == type;
      EXPECT_TRUE(present) << "no reward hands out " << name;
    }
    for (int kind = 10; kind <= 15; ++kind)
      EXPECT_EQ(static_cast<int>(rewards->GetItemType(kind)), kind);
  }
  auto rewardsOf = [&](const std::string& where, const std::vector<int>& ids) {
    ExpectRows(rewards, "ItemType", ids, where);
  };

  Check<AboutUsData>("Data/AboutUsData", [](AboutUsData& t, int id) { EXPECT_FALSE(t.GetAboutUsItem(id).empty()); });
  Check<ComplainData>("Data/ComplainData", [](ComplainData& t, int id) {
    t.GetDesc(id);
    t.GetContent(id);
  });
  Check<ActivityData>("Data/ActivityData", [](ActivityData& t, int id) {
    EXPECT_FALSE(EnumName(t.GetUISceneModuleType(id)).empty());
  });
  for (IData* table : {static_cast<IData*>(Check<ClearanceRedPaperData>("Data/ClearanceRedPaperData")),
                       static_cast<IData*>(Check<CommonGiftAwardData>("Data/CommonGiftAwardData")),
                       static_cast<IData*>(Check<ExchangeCodeData>("Data/ExchangeCodeData")),
                       static_cast<IData*>(Check<GamePlayingActivityData>("Data/GamePlayingActivityData")),
                       static_cast<IData*>(Check<LuckyNumbersData>("Data/LuckyNumbersData")),
                       static_cast<IData*>(Check<ShopData>("Data/ShopData"))}) {
    if (!table) continue;
    for (const std::string& id : table->GetIds()) {
      const std::string where = table->FileName + " row " + id;
      std::vector<int> ids = table->ReadIntArray("RewardId", std::stoi(id));
      EXPECT_EQ(ids.size(), table->ReadIntArray("RewardCount", std::stoi(id)).size()) << where;
      rewardsOf(where, ids);
    }
  }
  Check<RandomPhoneNumData>("Data/RandomPhoneNumData/PhoneNumData");
  Check<ConvertCenterData>("Data/ConvertCenterData");

  Check<AchievementData>("Data/AchievementData", [&](AchievementData& t, int id) {
    t.GetCheckType(id);
    t.GetIsCumulative(id);
    t.GetLevel(id);
    t.GetTargetNum(id);
    std::vector<int> ids = t.GetRewardIdArr(id);
    EXPECT_EQ(ids.size(), t.GetRewardCountArr(id).size()) << "achievement " << id;
    rewardsOf("achievement " + std::to_string(id), ids);
  });
  Check<SignInData>("Data/SignInData", [&](SignInData& t, int id) {
    std::vector<std::string> entries = t.GetRewardIdArr(id);
    EXPECT_EQ(entries.size(), t.GetRewardCountArr(id).size()) << "sign-in day " << id;
    for (const std::string& entry : entries)
      rewardsOf("sign-in day " + std::to_string(id), {SignInEntry(entry).second});
  });
  BuySkillData* prices = Check<BuySkillData>("Data/BuySkillData", [](BuySkillData& t, int id) {
    EXPECT_TRUE(ConvertTool::Parse<int>(t.GetCost(id))) << "skill price " << id;
  });
  PlayerSkillData* skills = Check<PlayerSkillData>("Data/PlayerSkillData", [](PlayerSkillData& t, int id) {
    t.GetCostCount(id);
    EXPECT_FALSE(EnumName(t.GetCostType(id)).empty());
  });
  Check<StrengthData>("Data/StrengthData", [](StrengthData& t, int id) {
    t.GetCount(id);
    t.GetCostCount(id);
    EXPECT_FALSE(EnumName(t.GetItemType(id)).empty());
  });
  Check<DailyMissionData>("Data/DailyMissionData", [](DailyMissionData& t, int id) { t.GetMissionTarget(id); });
  Check<GuideTextData>("Data/GuideTextData", [](GuideTextData& t, int id) {
    t.GetIsShow(id);
    t.GetPosition(id);
    t.GetXScale(id);
  });
  Check<ItemData>("Data/ItemData", [](ItemData& t, int id) { t.GetPrefableItemType(id); });
  Check<ModelAnimationData>("Data/ModelAnimationData", [](ModelAnimationData& t, int id) {
    t.GetFirstFrame(id);
    t.GetLastFrame(id);
    t.GetLoop(id);
    t.GetLockRotation(id);
    t.GetLockY(id);
    t.GetLockXZ(id);
  });
  Check<TipsData>("Data/TipsData", [](TipsData& t, int id) { EXPECT_GE(t.GetProportion(id), 0); });
  Check<TurnplateData>("Data/TurnplateData", [](TurnplateData& t, int id) {
    t.GetAwardCount(id);
    t.GetProbability(id);
    EXPECT_TRUE(t.GetItemType(id) == "HuaFei" || ParseEnum<PlayerDataItemType>(t.GetItemType(id)))
        << "wheel prize " << id;
  });
  PropConfigData* props = Check<PropConfigData>("Data/PropConfigData", [](PropConfigData& t, int id) {
    t.GetAddCoin(id);
    t.GetSkillTime(id);
    t.GetVertigoTime(id);
    t.GetPropRate(id);
    t.GetNPCPropRate(id);
  });
  if (props) {
    for (const auto& [type, name] : EnumNames<PropType>::members) {
      const int id = static_cast<int>(type);
      if (!props->HasKey("SkillTime", std::to_string(id))) {
        ADD_FAILURE() << "no prop row for " << name;
        continue;
      }
      // An empty icon hides the prop button: the player could not use the prop.
      EXPECT_FALSE(props->GetIconName(id).empty()) << name;
    }
    for (PropType type : kTimedProps)
      EXPECT_GT(props->GetSkillTime(static_cast<int>(type)), 0.0f) << EnumName(type);
    for (PropType type : kStunningProps)
      EXPECT_GT(props->GetVertigoTime(static_cast<int>(type)), 0.0f) << EnumName(type);
    // A box draws 1 to 100: each prop must come up on exactly its rate's share of the rolls,
    // which fails for odds that fall short of 1 (the rest would all go to the first prop),
    // odds beyond 1 and odds finer than a hundredth.
    for (bool player : {true, false}) {
      DropItemManage::PropRates rates{};
      for (int id = DropItemManage::kFirstBoxProp; id <= DropItemManage::kLastBoxProp; ++id)
        rates[id - DropItemManage::kFirstBoxProp] = player ? props->GetPropRate(id) : props->GetNPCPropRate(id);
      std::map<int, int> rolls;
      for (int roll = 1; roll <= 100; ++roll) ++rolls[DropItemManage::PickPropId(roll, rates)];
      for (int id = DropItemManage::kFirstBoxProp; id <= DropItemManage::kLastBoxProp; ++id)
        EXPECT_EQ(rolls[id], std::lround(100.0f * rates[id - DropItemManage::kFirstBoxProp]))
            << (player ? "player" : "opponent") << " odds of prop " << id;
    }
  }

  // A skill button with an empty stock charges jewels whatever it shows, so every price is a
  // jewel price above 0, and the skill list shows the price and the icon of the button.
  if (prices && skills && props) {
    for (const auto& [item, prop] : kSkills) {
      const int id = static_cast<int>(item);
      const std::string where = "skill " + std::string(EnumName(item));
      if (!prices->HasKey("Cost", std::to_string(id)) || !skills->HasKey("CostCount", std::to_string(id))) {
        ADD_FAILURE() << where << " has no price or is not listed";
        continue;
      }
      EXPECT_EQ(prices->GetBuyType(id), "Jewel") << where;
      EXPECT_GT(ConvertTool::Parse<int>(prices->GetCost(id)).value_or(0), 0) << where;
      EXPECT_EQ(std::to_string(skills->GetCostCount(id)), prices->GetCost(id)) << where;
      EXPECT_EQ(skills->GetCostType(id), PlayerDataItemType::Jewel) << where;
      EXPECT_EQ(ParseEnum<PlayerDataItemType>(skills->GetItemType(id)), item) << where;
      EXPECT_EQ(skills->GetIconName(id), props->GetIconName(static_cast<int>(prop))) << where;
    }
  }

  MissionData* missions = Check<MissionData>("Data/MissionData", [](MissionData& t, int id) {
    EXPECT_FALSE(EnumName(t.GetMissionType(id)).empty());
    t.GetItemType(id);
  });
  ItemGroupData* groups = Check<ItemGroupData>("Data/ItemGroupData", [](ItemGroupData& t, int id) {
    EXPECT_FALSE(t.GetContentList(id).empty()) << "item group " << id;
  });
  RoadData* roads = Check<RoadData>("Data/RoadData", [](RoadData& t, int id) {
    EXPECT_GE(t.GetPointList(id).size(), 4u) << "road " << id;
  });
  // Characters are a table of their own part; a model id with level 0 reads the level-1 row.
  IData models;
  const bool modelsShip = Resources::Exists("Data/ModelData");
  if (modelsShip) models.InitData("Data/ModelData");
  auto modelsOf = [&](const std::string& where, std::vector<int> ids) {
    for (int& id : ids)
      if (id % 100 == 0) ++id;
    ExpectRows(modelsShip ? &models : nullptr, "Name", ids, where);
  };

  LevelData* levels = Check<LevelData>("Data/LevelData", [&](LevelData& t, int id) {
    const std::string where = "level " + std::to_string(id);
    std::vector<int> drops = t.GetDropItemRewardIdList(id);
    EXPECT_EQ(drops.size(), t.GetDropItemRewardIdListCount(id).size()) << where;
    rewardsOf(where, drops);
    std::vector<int> missionIds = t.GetMissionIdList(id);
    EXPECT_EQ(missionIds.size(), t.GetMissionNumList(id).size()) << where;
    ExpectRows(missions, "MissionType", missionIds, where);
    for (int star = 1; t.HasKey("LevelAward" + std::to_string(star) + "Star", std::to_string(id)); ++star) {
      for (const std::string& pair : t.ReadStringArray("LevelAward" + std::to_string(star) + "Star", id)) {
        std::optional<int> reward = ConvertTool::Parse<int>(pair.substr(0, pair.find('=')));
        EXPECT_TRUE(reward && pair.find('=') != std::string::npos) << where << " star award " << pair;
        if (reward) rewardsOf(where + " star award", {*reward});
      }
      t.GetLevelAwardStarStr(star, id);
    }
    t.GetLittleMonsterPropPercent(id);
    t.GetBigMonsterPropPercent(id);
    t.GetLevelTotalTime(id);
    t.GetMechaCoolTimeReduceValue(id);
    t.GetAheadDis(id);
    t.GetLastDis(id);
  });
  auto groupsOf = [&](const std::string& where, const std::vector<std::string>& ids) {
    std::vector<int> numbers;
    for (const std::string& id : ids) numbers.push_back(ConvertTool::Parse<int>(id).value_or(-1));
    EXPECT_GE(numbers.size(), 2u) << where << " lays fewer than two item groups";
    ExpectRows(groups, "Content", numbers, where);
  };
  GameLevelData* tracks = Check<GameLevelData>("Data/GameLevelData", [&](GameLevelData& t, int id) {
    const std::string where = "level track " + std::to_string(id);
    t.GetCircleCount(id);
    if (id == 0) return;  // only the endless race's lap count
    t.GetUseTime(id);
    EXPECT_TRUE(ParseEnum<GameLevelModel>(t.GetGameLevelModel(id))) << where;
    std::optional<int> road = ConvertTool::Parse<int>(t.GetRoadPointID(id));
    EXPECT_TRUE(road) << where;
    if (road) ExpectRows(roads, "Content", {*road}, where);
    groupsOf(where, t.GetGroupIDList(id));
    modelsOf(where, t.GetOpponentList(id));
  });
  if (levels && tracks) {
    for (int level = 1; level <= levels->GetDataRow(); ++level)
      EXPECT_TRUE(tracks->HasKey("CircleCount", std::to_string(level))) << "level " << level << " has no track";
  }

  Check<WuJingScenepathData>("Data/WuJingScenepathData", [&](WuJingScenepathData& t, int id) {
    ExpectRows(roads, "Content", {t.GetPathID(id)}, "endless scenery " + std::to_string(id));
    t.GetInitTime(id);
    t.GetReduceTime(id);
    t.GetMinTime(id);
  });
  if (WuJingConfigData* endless = Check<WuJingConfigData>("Data/WuJingConfigData")) {
    endless->GetInitTime();
    endless->GetReduceTime();
    endless->GetMinTime();
    EXPECT_LE(endless->GetRewardDis().size(), endless->GetRewardJewelCount().size());
    groupsOf("the endless race", endless->GetIDList());
    modelsOf("the endless race", endless->GetOpponentList());
  }

  // The default profile names a level and characters that exist.
  PlayerData& profile = Restart();
  modelsOf("the default profile", profile.GetModelState());
  modelsOf("the default profile", {profile.GetSelectedModel()});
  if (levels) {
    EXPECT_GE(levels->GetDataRow(), profile.GetSelectedLevel());
  }

  // Every table file that ships is one the game reads and this check knows.
  known.insert("Data/ModelData");
  const std::filesystem::path data = SourceDir() / "resources" / "Data";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
    std::filesystem::path relative = std::filesystem::relative(entry.path(), SourceDir() / "resources");
    std::string path = (relative.parent_path() / relative.stem()).generic_string();
    EXPECT_TRUE(known.contains(path)) << path << " ships but no check reads it";
  }
}

// The race record fills itself from the shipped tables for every level and every character
// without a data error: the race could not start otherwise.
TEST_F(ContentCheckTest, EveryLevelAndCharacterStartsARace) {
  IData models;
  models.InitData("Data/ModelData");
  const int levels = LevelData::Instance().GetDataRow();
  ASSERT_GT(levels, 0);
  PlayerData& player = PlayerData::Instance();
  player.SetGameMode("Level");
  auto start = [&](int level, int modelId) {
    player.SetSelectedLevel(level);
    player.SetSelectedModel(modelId);
    LogCapture log;
    GameData data;
    data.Init();
    const std::string where = "level " + std::to_string(level) + " with model " + std::to_string(modelId);
    EXPECT_TRUE(data.CanRaceStart()) << where << ": " << data.StartFailure();
    for (const auto& [severity, line] : log.Lines())
      if (severity != LogLevel::Info) ADD_FAILURE() << where << ": " << line;
  };
  for (int level = 1; level <= levels; ++level) start(level, player.GetSelectedModel());
  for (const std::string& id : models.GetIds()) start(1, std::stoi(id));
}

// Table files are authored with CR+LF line ends, as the loader's format has them.
TEST_F(ContentCheckTest, TableFilesUseCrLf) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() / "resources" / "Data")) {
    if (entry.path().extension() != ".csv") continue;
    std::string text = *Files::ReadFile(entry.path());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\n') continue;
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << entry.path() << " has a line feed alone";
    }
  }
}
