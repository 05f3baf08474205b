/*
 * Feeds small hand-written tables to the data classes and checks how they split cells, join rows
 * of different tables and answer when a cell is empty or malformed. A test writes its files first
 * and only then asks for an instance, since a table already loaded does not notice a changed file.
 * The last tests also follow a prize from its table into the player profile and pick complaint
 * channels by type.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ComplainData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/GuideTextData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/LevelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/RoadData.h"
#include "data/tables/TipsData.h"
#include "data/tables/TurnplateData.h"
#include "data/tables/WuJingConfigData.h"
#include "platform/Device.h"

using namespace orvik;
using namespace orvik::test;

namespace {

// Table classes read fixed resource paths, so each test writes its own tables and makes the
// singletons load them afresh.
class TablesTest : public DataFixture {
 protected:
  TablesTest() {
    UseFixtureResources();
    ResetAll();
  }
  ~TablesTest() override { ResetAll(); }

  // Runs both before and after each test, so no table carries over in either direction. The
  // profile is included because the wheel test writes its own and then changes it.
  static void ResetAll() {
    ItemGroupData::ResetInstance();
    GameLevelData::ResetInstance();
    LevelData::ResetInstance();
    RewardData::ResetInstance();
    WuJingConfigData::ResetInstance();
    TipsData::ResetInstance();
    GuideTextData::ResetInstance();
    RoadData::ResetInstance();
    TurnplateData::ResetInstance();
    ComplainData::ResetInstance();
    PlayerData::ResetInstance();
  }
};

}  // namespace

TEST_F(TablesTest, ItemGroupContent) {
  // Items are separated by "|", their fields by "^" and numbers by "*". The fields are prefab,
  // position, rotation, scale and free text. The first item leaves rotation and scale blank, which
  // must give no rotation and a scale of 1.
  WriteResource("Data/ItemGroupData.csv",
                "Id,Note,Content\r\n"
                "1,coins,Coin^-6.0* 0.0* 10.0^^^|RandomProp^0* 0* 40^0.0* 0.0* 0.0* 1.0^2* 2* 2^7&23\r\n"
                "2,empty,\r\n"
                "3,broken,Coin^1*x*3^|Coin^1* 0* 8^0* 0.7071* 0* 0.7071\r\n");
  ItemGroupData& groups = ItemGroupData::Instance();
  std::vector<ItemContentStru> items = groups.GetContentList(1);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].prefabName, "Coin");
  EXPECT_EQ(items[0].pos, glm::vec3(-6.0f, 0.0f, 10.0f));
  EXPECT_EQ(items[0].rotate, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(items[0].scale, glm::vec3(1.0f));
  EXPECT_EQ(items[0].otherInfo, "");
  EXPECT_EQ(items[1].scale, glm::vec3(2.0f));
  EXPECT_EQ(items[1].otherInfo, "7&23");
  // 40 is the z of the second item, the farther of the two along the group.
  EXPECT_EQ(groups.GetGroupLen(1), 40.0f);

  // Capturing starts here, so messages from the good group above cannot satisfy the checks below.
  LogCapture log;
  EXPECT_TRUE(groups.GetContentList(2).empty());
  EXPECT_EQ(groups.GetGroupLen(2), 0.0f);
  EXPECT_TRUE(log.Contains("no content"));
  std::vector<ItemContentStru> broken = groups.GetContentList(3);
  ASSERT_EQ(broken.size(), 1u) << "the unreadable item is left out";
  // The cell lists the quaternion as x, y, z, w, whereas the glm::quat constructor used above
  // takes w first. The fourth number, 0.7071, must therefore arrive in w.
  EXPECT_NEAR(broken[0].rotate.w, 0.7071f, 1e-6f);
  EXPECT_TRUE(log.Contains("group 3: item \"Coin^1*x*3^\""));
}

TEST_F(TablesTest, LevelLengthSumsItsGroups) {
  WriteResource("Data/ItemGroupData.csv", "Id,Note,Content\r\n10,a,Coin^0*0*300^\r\n11,b,Coin^0*0*120.5^\r\n");
  WriteResource("Data/GameLevelData.csv", "Id,Note,Content\r\n1,first,10|11|10\r\n");
  // Group 10 is listed twice and counts twice: 300 + 120.5 + 300 = 720.5.
  EXPECT_FLOAT_EQ(GameLevelData::Instance().GetLevelLen(1), 720.5f);
  EXPECT_EQ(GameLevelData::Instance().GetGroupIDList(1), (std::vector<std::string>{"10", "11", "10"}));
}

TEST_F(TablesTest, StarAwardTextSpellsOutRewards) {
  WriteResource("Data/RewardData.csv", "Id,Name,ItemType,IconName\r\n1,Coins,Coin,coin_1\r\n2,Jewels,Jewel,jewel_1\r\n");
  WriteResource("Data/LevelData.csv", "Id,LevelAward1Star,LevelAward2Star,LevelAward3Star\r\n1,1=500|2=5,2=3,\r\n");
  LevelData& levels = LevelData::Instance();
  // The first argument is the star and the second the level. Each "id=count" pair is joined with
  // its reward row, so 1=500 becomes Coins=Coin=coin_1=500. An empty cell gives an empty string.
  EXPECT_EQ(levels.GetLevelAwardStarStr(1, 1), "Coins=Coin=coin_1=500|Jewels=Jewel=jewel_1=5");
  EXPECT_EQ(levels.GetLevelAwardStarStr(2, 1), "Jewels=Jewel=jewel_1=3");
  EXPECT_EQ(levels.GetLevelAwardStarStr(3, 1), "");
}

TEST_F(TablesTest, EndlessJewelsByDistance) {
  WriteResource("Data/WuJingConfigData.csv", "Id,RewardDis,RewardJewelCount,IDList\r\n1,0|500|1000,1|3|6,10|11|12\r\n");
  WuJingConfigData& config = WuJingConfigData::Instance();
  // A threshold counts once it is passed, not when it is reached: exactly 500 still earns 1, while
  // 800 earns 3. Distance 0 earns the first amount, and anything beyond the last threshold keeps
  // the last one, 6.
  for (auto [distance, jewels] : {std::pair{0.0f, 1}, {300.0f, 1}, {500.0f, 1}, {800.0f, 3}, {1500.0f, 6}})
    EXPECT_EQ(config.GetJewelCountByDistance(distance), jewels) << distance;
  EXPECT_EQ(config.GetIDList(), (std::vector<std::string>{"10", "11", "12"}));
}

TEST_F(TablesTest, TipsAreDrawnByWeightAndNeverTheLastRow) {
  WriteResource("Data/TipsData.csv", "Id,Content,Proportion\r\n1,a,1\r\n2,b,0\r\n3,c,3\r\n4,d,50\r\n");
  TipsData& tips = TipsData::Instance();
  // The fixed seed makes the draws repeatable.
  Device::SeedAll(7);
  int counts[5] = {};
  for (int i = 0; i < 4000; ++i) ++counts[tips.GetRandomId()];
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[2], 0) << "weight 0";
  EXPECT_EQ(counts[4], 0) << "the last row is never drawn";
  // Without the last row the weights are 1, 0 and 3, so tip 3 should come up 3 times in 4. Over
  // 4000 draws the share strays by well under 0.01 as a rule, which leaves the tolerance of 0.05
  // ample room.
  EXPECT_NEAR(counts[3] / 4000.0, 0.75, 0.05);
  EXPECT_EQ(tips.GetContent(1), "a");

  WriteResource("Data/TipsData.csv", "Id,Content,Proportion\r\n1,only,5\r\n");
  TipsData::ResetInstance();
  // The only row is also the last one, so there is nothing to draw and the answer is 0, which is
  // no row's id.
  EXPECT_EQ(TipsData::Instance().GetRandomId(), 0);
}

TEST_F(TablesTest, GuidePositionSkipsItsLabel) {
  WriteResource("Data/GuideTextData.csv", "Id,IsShow,Text,Position,XScale\r\n1,True,Tap here,pos*10*-20.5*0,1.5\r\n");
  GuideTextData& guide = GuideTextData::Instance();
  // The first part of the cell, "pos", is no number; the coordinates start at the second part.
  EXPECT_EQ(guide.GetPosition(1), glm::vec3(10.0f, -20.5f, 0.0f));
  EXPECT_TRUE(guide.GetIsShow(1));
  EXPECT_EQ(guide.GetXScale(1), 1.5f);
}

TEST_F(TablesTest, RoadPoints) {
  WriteResource("Data/RoadData.csv", "Id,Note,Type,Content\r\n1,oval,Asphalt,0*0*0^10*0.5*20^-3*0*4\r\n2,bad,Asphalt,0*0\r\n");
  RoadData& roads = RoadData::Instance();
  // Points are separated by "^" and coordinates by "*". Row 2 has a point with only two
  // coordinates, so it yields an empty list and a log message naming the row and column.
  EXPECT_EQ(roads.GetPointList(1), (std::vector<glm::vec3>{{0, 0, 0}, {10, 0.5f, 20}, {-3, 0, 4}}));
  LogCapture log;
  EXPECT_TRUE(roads.GetPointList(2).empty());
  EXPECT_TRUE(log.Contains("row 2, column \"Content\""));
}

TEST_F(TablesTest, WheelPrizesGoToTheProfile) {
  WriteResource("Data/TurnplateData.csv",
                "Id,AwardName,ItemType,AwardCount,SpriteName,Probability\r\n"
                "0,Coins,Coin,500,coin_1,10\r\n1,Credit,HuaFei,5,huafei_1,1\r\n");
  WriteResource("Data/PlayerData.json", "{\"Item\":{\"Coin\":100},\"HuaFeiAmount\":0,\"PayVersionType\":\"LiBaoBai\"}");
  WriteResource("Config/Storage.json", *Files::ReadFile(SourceDir() / "resources/Config/Storage.json"));
  TurnplateData& wheel = TurnplateData::Instance();
  // Award ids start at 0 here. The coins add to the 100 already in the profile, making 600, and
  // the second award given twice makes 5 + 5 = 10.
  wheel.AddAward(0);
  wheel.AddAward(1);
  wheel.AddAward(1);
  EXPECT_EQ(PlayerData::Instance().GetItemNum(PlayerData::ItemType::Coin), 600);
  EXPECT_EQ(PlayerData::Instance().GetHuaFeiAmount(), 10);
  EXPECT_EQ(wheel.GetItemCount(), 2);
}

TEST_F(TablesTest, ComplainChannelsByType) {
  WriteResource("Data/ComplainData.csv", "Id,Desc,Content\r\n1,Phone,123\r\n2,Email,a@b\r\n");
  // Email picks the second row and Phone the first.
  EXPECT_EQ(ComplainData::Instance().GetContent(ComplainData::ComplainType::Email), "a@b");
  EXPECT_EQ(ComplainData::Instance().GetDesc(ComplainData::ComplainType::Phone), "Phone");
}
