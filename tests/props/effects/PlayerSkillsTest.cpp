/*
 * Checks the skills a player can fire in a race: what pays for them, when their buttons are
 * locked, and how the bot uses them. A use goes from PlayerSkills to the profile for stock or
 * jewels and to the player's PropControl for the effect, and the race data counts it. The tables
 * and the profile are singletons shared by the tests, so SetUp writes the values the tests rely on
 * before each one. The bot tests add AutoplayProps to the world and then only step it, leaving the
 * decisions to that component.
 */
#include "props/effects/PlayerSkills.h"

#include <gtest/gtest.h>

#include "data/profile/PlayerData.h"
#include "data/tables/BuySkillData.h"
#include "data/tables/PropConfigData.h"
#include "props/effects/PropTestScene.h"
#include "race/drivers/AutoplayProps.h"

using namespace orvik;
using Item = PlayerDataItemType;

namespace {

class PlayerSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Small tables replace the game's own, so the times and prices the tests count with stand
    // here: the fly bomb costs 10 jewels and cools down for 4 s.
    PropConfigData::Instance().LoadText("Id,SkillTime\n11,6\n12,4\n13,5\n", "Data/PropConfigData");
    BuySkillData::Instance().LoadText("Id,BuyType,Cost\n5,Jewel,10\n6,Jewel,6\n7,Jewel,6\n", "Data/BuySkillData");
    scene.StartParked();
    skills = &scene.world.CreateNode("Skills").AddComponent<PlayerSkills>();
    PlayerData& profile = PlayerData::Instance();
    profile.SetItemNum(Item::SpeedUp, 1);
    profile.SetItemNum(Item::FlyBomb, 0);
    profile.SetItemNum(Item::ProtectShield, 0);
    profile.SetItemNum(Item::Jewel, 12);
  }
  // Props(0) is the player's car, the one whose effects the skills start.
  PropControl& Player() { return scene.Props(0); }
  proptest::Scene scene;
  PlayerSkills* skills = nullptr;
};

TEST_F(PlayerSkillsTest, ASkillIsPaidFromStockThenWithJewelsAndCoolsDownForItsRaceTime) {
  PlayerData& profile = PlayerData::Instance();
  EXPECT_TRUE(skills->UseSpeedUpProp());
  EXPECT_EQ(profile.GetItemNum(Item::SpeedUp), 0);
  EXPECT_FALSE(skills->UseSpeedUpProp()) << "cooling down";
  EXPECT_TRUE(skills->UseFlyBmobProp()) << "an empty stock is paid in jewels";
  // The bomb's stock is 0, so its price is taken: 12 - 10 = 2 jewels. The speed-up before it used
  // the one in stock and cost none.
  EXPECT_EQ(profile.GetItemNum(Item::Jewel), 2);
  EXPECT_EQ(scene.data->itemUseCount(), 2);
  scene.data->SetIsPause(true);
  // Ten seconds are far more than the bomb's 4 s cool-down, so the flag could not still be set if
  // paused time counted.
  scene.Seconds(10.0f);
  scene.data->SetIsPause(false);
  EXPECT_TRUE(skills->flyBomb.coolFlag) << "a pause stops the cool-down";
  scene.Seconds(4.05f);
  EXPECT_FALSE(skills->flyBomb.coolFlag);
  EXPECT_FALSE(skills->UseFlyBmobProp()) << "2 jewels do not buy a 10-jewel bomb, and nothing else happens";
  // A skill that cannot be paid for leaves the race running and the 2 jewels untouched.
  EXPECT_FALSE(scene.data->IsPause());
  EXPECT_EQ(profile.GetItemNum(Item::Jewel), 2);
}

TEST_F(PlayerSkillsTest, TheShieldIsNotSoldInTheRaceAndARunningOneIsNotUsedAgain) {
  EXPECT_FALSE(skills->UseShieldProp()) << "this edition sells no shield in a race";
  PlayerData::Instance().SetItemNum(Item::ProtectShield, 2);
  EXPECT_TRUE(skills->UseShieldProp());
  // The cool-down is cleared by hand, so that only the shield still running can refuse the second
  // use.
  skills->shield.coolFlag = false;
  EXPECT_FALSE(skills->UseShieldProp()) << "the shield is still up";
  // One of the two shields was spent; the refused use took none.
  EXPECT_EQ(PlayerData::Instance().GetItemNum(Item::ProtectShield), 1);
  scene.Step();
  EXPECT_FALSE(Player().MissileHit()) << "the shield takes the hit";
  EXPECT_FALSE(skills->shield.coolFlag) << "a broken shield frees its button";
}

TEST_F(PlayerSkillsTest, ThePropButtonIsLockedDuringASpeedUp) {
  Player().GetProp(static_cast<int>(PropType::Shield));
  Player().StartSpeedUp(2.0f);
  // The refused press must not use up the held shield, because the press after the speed-up has
  // run out still needs it.
  EXPECT_FALSE(skills->UsePropOnClick());
  scene.Seconds(2.1f);
  EXPECT_TRUE(skills->UsePropOnClick());
  EXPECT_TRUE(Player().isShield);
}

TEST_F(PlayerSkillsTest, ASkillWithoutAPriceIsNotForSale) {
  // The table changes after SetUp has created the component, so the skills must see the new prices
  // when they are used. The bomb's price is left blank and the speed-up's is 0.
  BuySkillData::Instance().LoadText("Id,BuyType,Cost\n5,Jewel,\n6,Jewel,6\n7,Jewel,0\n", "Data/BuySkillData");
  PlayerData& profile = PlayerData::Instance();
  profile.SetItemNum(Item::SpeedUp, 0);
  // With 100 jewels in hand, a refusal cannot come from a lack of money.
  profile.SetItemNum(Item::Jewel, 100);
  EXPECT_FALSE(skills->UseFlyBmobProp()) << "a missing price does not make the bomb free";
  EXPECT_FALSE(skills->UseSpeedUpProp()) << "nor does a price of 0";
  EXPECT_EQ(profile.GetItemNum(Item::Jewel), 100);
  EXPECT_EQ(scene.data->itemUseCount(), 0);
}

TEST_F(PlayerSkillsTest, TheBotFiresAMissileAtOnceAndKeepsAShellForACarInItsLane) {
  scene.world.CreateNode("Bot").AddComponent<AutoplayProps>();
  Player().GetProp(static_cast<int>(PropType::GreenTurtleShell));
  // Ten steps give the bot ample chance to fire, and with no car in reach it keeps the shell.
  scene.Step(10);
  EXPECT_NE(Player().curHavePropId, 0) << "nobody ahead in reach";
  // Car 1 now stands ahead in the player's own lane, and a single step is enough for the shell to
  // go.
  scene.Park(1, 180.0f, 0.0f);
  scene.Step();
  EXPECT_EQ(Player().curHavePropId, 0);
  Player().GetProp(static_cast<int>(PropType::Missile));
  scene.Step();
  EXPECT_EQ(Player().curHavePropId, 0);
  // The shell and the missile: props fired by the bot count as the player's uses.
  EXPECT_EQ(scene.data->itemUseCount(), 2);
}

TEST_F(PlayerSkillsTest, TheBotFiresSkillsFromItsStockAndNeverSpendsJewels) {
  PlayerData& profile = PlayerData::Instance();
  profile.SetItemNum(Item::SpeedUp, 0);
  profile.SetItemNum(Item::Jewel, 100);
  scene.world.CreateNode("Bot").AddComponent<AutoplayProps>();
  // A car just ahead asks for a speed-up, one far ahead for the fly bomb.
  scene.Park(1, 120.0f, 0.0f);
  scene.Park(2, 250.0f, 0.0f);
  // Both skills have a target now but no stock, and the 100 jewels that could buy them stay where
  // they are.
  scene.Step(5);
  EXPECT_EQ(profile.GetItemNum(Item::Jewel), 100);
  EXPECT_FALSE(Player().isSpeedUp);
  // Stock was the only thing missing: the next step uses it, still without touching the jewels.
  profile.SetItemNum(Item::SpeedUp, 1);
  scene.Step();
  EXPECT_TRUE(Player().isSpeedUp) << "with one in stock it takes it";
  EXPECT_EQ(profile.GetItemNum(Item::SpeedUp), 0);
  EXPECT_EQ(profile.GetItemNum(Item::Jewel), 100);
}

}  // namespace
