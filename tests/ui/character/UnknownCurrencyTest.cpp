// A price whose currency the game does not have (a typo in a table) must not be a free step:
// the character screen, the summon dialog, the badge and the stamina offers all refuse it and
// say which row is wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/DataFixture.h"
#include "data/ToolController.h"
#include "data/tables/ModelData.h"
#include "data/tables/StrengthData.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "ui/character/CharacterStep.h"
#include "ui/property/StrengthControllor.h"

namespace orvik::test {
namespace {

// Builds one line of the model table, where only id, currency and cost vary: Row(102, "Gold", 200)
// gives 102,Tobi,Gold,200,5,3,True. The 5 is the top level.
std::string Row(int id, const char* currency, int cost) {
  return std::to_string(id) + ",Tobi," + currency + "," + std::to_string(cost) + ",5,3,True\r\n";
}

class UnknownCurrencyTest : public ProfileFixture {
 protected:
  UnknownCurrencyTest() {
    UseFixtureResources();
    std::ifstream profile(SourceDir() / "resources/Data/PlayerData.json");
    std::stringstream text;
    text << profile.rdbuf();
    WriteResource("Data/PlayerData.json", text.str());
    // Only row 102 has the unknown currency, with payable rows on both sides of it.
    WriteResource("Data/ModelData.csv", "Id,Name,UpgradeCostType,UpgradeCost,MaxLevel,SkillLevel,IsUse\r\n" +
                                            Row(101, "Coin", 100) + Row(102, "Gold", 200) + Row(103, "Coin", 300) +
                                            Row(104, "Jewel", 4) + Row(105, "Jewel", 5));
    WriteResource("Data/StrengthData.csv", "Id,Count,CostCount,TypeName,ItemType\r\n1,5,10,jewel_icon,Strength\r\n");
    // Dropped after the files are written, so that the next instances are made with them in place.
    ModelData::ResetInstance();
    StrengthData::ResetInstance();
    PlayerData::ResetInstance();
    PlayerData& player = PlayerData::Instance();
    // Each amount covers the prices above, so a refusal cannot be put down to an empty purse.
    player.SetItemNum(PlayerData::ItemType::Coin, 10000);
    player.SetItemNum(PlayerData::ItemType::Jewel, 100);
    player.SetItemNum(PlayerData::ItemType::Strength, 20);
  }
  ~UnknownCurrencyTest() override {
    // Keeps the made-up tables from reaching tests that run later in this process.
    ModelData::ResetInstance();
    StrengthData::ResetInstance();
  }
  // Only error lines count; the same text at another level is not a match.
  static bool Logged(const LogCapture& log, const std::string& text) {
    return std::any_of(log.Lines().begin(), log.Lines().end(),
                       [&](const auto& line) { return line.first == LogLevel::Error && line.second.find(text) != std::string::npos; });
  }
  PlayerData& Player() { return PlayerData::Instance(); }
};

TEST_F(UnknownCurrencyTest, ACharacterStepInAnUnknownCurrencyIsRefusedAndTheRowNamed) {
  Player().SetModelState({102});
  // Starts after the profile is set, so it holds only what the step itself reports.
  LogCapture log;
  const CharacterStep::Outcome outcome = CharacterStep::Take(102);
  EXPECT_EQ(outcome.result, CharacterStep::Result::Refused);
  EXPECT_EQ(Player().GetModelState(), std::vector<int>{102});
  EXPECT_EQ(Player().GetItemNum(PlayerData::ItemType::Coin), 10000);
  EXPECT_EQ(Player().GetItemNum(PlayerData::ItemType::Jewel), 100);
  EXPECT_TRUE(Logged(log, "row 102")) << "the log names the table row";
  EXPECT_TRUE(Logged(log, "\"Gold\""));

  // The badge stops where the button would: row 101 pays, row 102 cannot be paid.
  EXPECT_EQ(ToolController::GetTipCounnt(101), 1);
  EXPECT_EQ(ToolController::GetTipCounnt(102), 0);
  // Row 103 takes 300 coins and row 104 takes 4 jewels, which leads to level 5, the top; the price
  // in row 105 is not counted.
  EXPECT_EQ(ToolController::GetTipCounnt(103), 2);
}

TEST_F(UnknownCurrencyTest, AStaminaOfferPricedInStaminaIsNotSold) {
  World world;
  World::SetCurrent(&world);
  StrengthItem& item = world.CreateNode("Offer").AddComponent<StrengthItem>();
  item.SetPlayerData(1);
  LogCapture log;
  item.BuyButtonOnClick();
  // The 20 would cover the cost of 10. Paying would leave 10, a gift of 5 would make 25, and both
  // together 15.
  EXPECT_EQ(Player().GetItemNum(PlayerData::ItemType::Strength), 20) << "neither paid with stamina nor given";
  EXPECT_TRUE(Logged(log, "row 1"));
  // The world is a local, so the global pointer is cleared before it goes out of scope.
  World::SetCurrent(nullptr);
}

}  // namespace
}  // namespace orvik::test
