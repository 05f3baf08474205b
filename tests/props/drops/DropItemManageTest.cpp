/*
 * Checks how a prop box chooses its prop and how coins and banners pass over the screen. The
 * choice is tested first as a pure function of a roll and a rate table, then through the
 * component, which draws its rolls from the seeded rules stream. Coins and banners are spawned
 * from one pool under the UI canvas, so the tests find them as children of the canvas and use the
 * pool's counts to see that they go back.
 */
#include "props/drops/DropItemManage.h"

#include <vector>

#include <gtest/gtest.h>

#include "platform/Pool.h"
#include "platform/UIText.h"
#include "props/drops/DropCoinItem.h"
#include "props/drops/ShowLabel.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;

namespace {

// Builds a table from pairs of id and rate. Slots are counted from kFirstBoxProp, so a smaller id
// has no slot, and ids not named keep a rate of 0.
DropItemManage::PropRates Rates(std::initializer_list<std::pair<int, float>> rates) {
  DropItemManage::PropRates table{};
  for (auto [id, rate] : rates) table[id - DropItemManage::kFirstBoxProp] = rate;
  return table;
}

TEST(PickPropId, TheRunningSumOfTheRatesPicksTheProp) {
  // Rates are summed in id order and the first sum to reach the roll wins: 0.3 covers rolls 1 to
  // 30 for prop 14, and the rest up to 100 fall to 15.
  const auto rates = Rates({{14, 0.3f}, {15, 0.7f}});
  for (int roll = 1; roll <= 100; ++roll)
    EXPECT_EQ(DropItemManage::PickPropId(roll, rates), roll <= 30 ? 14 : 15) << "roll " << roll;
}

TEST(PickPropId, RatesThatNeverReachTheRollGiveTheFirstBoxProp) {
  EXPECT_EQ(DropItemManage::PickPropId(1, Rates({})), 14);
  EXPECT_EQ(DropItemManage::PickPropId(100, Rates({})), 14);
  // The sum stops at 0.5, that is 50: a roll of 90 is never reached and falls back to 14, while 40
  // is covered by prop 20.
  EXPECT_EQ(DropItemManage::PickPropId(90, Rates({{20, 0.5f}})), 14);
  EXPECT_EQ(DropItemManage::PickPropId(40, Rates({{20, 0.5f}})), 20);
}

TEST(PickPropId, TenthsThatSumToOneCoverTheLastRoll) {
  DropItemManage::PropRates rates{};
  // Ten floats of 0.1 need not add up to exactly 1, yet roll 100 must still find the last id and
  // not the fallback. Roll 11 lies just past the first tenth and gives the second id.
  for (int id = 16; id <= 25; ++id) rates[id - DropItemManage::kFirstBoxProp] = 0.1f;
  EXPECT_EQ(DropItemManage::PickPropId(100, rates), 25);
  EXPECT_EQ(DropItemManage::PickPropId(11, rates), 17);
}

class DropItemManageTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    BuildScene();
    // The component is given a frame to start before the pool is fetched.
    drops = &ui.world.CreateNode("DropItemManage").AddComponent<DropItemManage>();
    ui.Frames(1);
    pool = &ui.world.GetPools().Get("DropItemPool");
  }
  DropItemManage* drops = nullptr;
  Pool* pool = nullptr;
};

TEST_F(DropItemManageTest, ThePropBoxDrawsFromTheRulesStreamBySide) {
  // The fixture's odds: the player gets 14 (0.3) or 15 (0.7), opponents 15 (0.2) or 16 (0.8).
  const auto player = Rates({{14, 0.3f}, {15, 0.7f}});
  const auto opponents = Rates({{15, 0.2f}, {16, 0.8f}});
  std::vector<int> rolls;
  Device::SeedAll(42);
  // The upper bound is exclusive, so the rolls run from 1 to 100. They are drawn ahead here and
  // the stream is seeded again below, which makes each pick predictable as long as GetRandomPropId
  // takes exactly one number a call; a second draw would shift the later picks.
  for (int i = 0; i < 50; ++i) rolls.push_back(Device::Rules().Range(1, 101));

  Device::SeedAll(42);
  for (int i = 0; i < 50; ++i) {
    const bool isPlayer = i % 2 == 0;
    EXPECT_EQ(drops->GetRandomPropId(isPlayer), DropItemManage::PickPropId(rolls[i], isPlayer ? player : opponents));
  }
}

TEST_F(DropItemManageTest, CoinsFlyFromTheScreenPositionOfTheirSource) {
  Camera camera;
  drops->mainCamera = &camera;
  const glm::vec3 source(3.0f, 1.0f, 20.0f);
  const glm::vec3 start = drops->GetUIPos(source);
  EXPECT_NE(start, glm::vec3(0.0f));
  EXPECT_EQ(start.z, 0.0f);
  EXPECT_EQ(drops->GetUIPos(glm::vec3(0.0f, 0.0f, 10.0f)), glm::vec3(0.0f)) << "straight ahead is the centre";

  drops->DropCoin(source, 5);
  std::vector<DropCoinItem*> coins;
  ui.world.Get(drops->uiCanva)->GetComponentsInChildren(coins);
  ASSERT_EQ(coins.size(), 5u);
  // No frame has run since the drop, so the coins have not yet left their start.
  for (DropCoinItem* coin : coins) EXPECT_EQ(coin->GetNode().localPosition, start);
}

TEST_F(DropItemManageTest, FlyingCoinsGoBackToThePoolWhenTheyArrive) {
  drops->DropCoin(glm::vec3(0.0f, 0.0f, 10.0f), 5);
  EXPECT_EQ(pool->SpawnedCount(), 5);
  ui.Seconds(DropCoinItem::kScatterTime + DropCoinItem::kToBarTime + 0.1f);
  EXPECT_EQ(pool->SpawnedCount(), 0);
  EXPECT_EQ(pool->DespawnedCount(), 5);
  // Two of the five idle coins are taken again, which leaves three; new ones would have left five.
  drops->DropCoin(glm::vec3(0.0f), 2);
  EXPECT_EQ(pool->DespawnedCount(), 3) << "returned coins are used again";
}

TEST_F(DropItemManageTest, BannersSayWhatHappenedAndLeave) {
  drops->ShowWeedOut(301);
  drops->ShowCircleCount(2);
  drops->ShowGetColorEgg();
  std::vector<ShowLabel*> labels;
  ui.world.Get(drops->uiCanva)->GetComponentsInChildren(labels);
  std::vector<std::string> texts;
  for (ShowLabel* label : labels) texts.push_back(label->coutText->Text());
  EXPECT_EQ(texts, (std::vector<std::string>{"Passed Otto", "2", "Egg treasure"}));
  // A banner spends kMoveTime coming in, kStayTime in the middle and kMoveTime going out. The
  // first wait ends at the middle, the second covers the rest with 0.1 s to spare.
  ui.Seconds(ShowLabel::kMoveTime);
  EXPECT_NEAR(labels[0]->GetNode().localPosition.x, 0.0f, 1.0f) << "in the middle after its entry";
  ui.Seconds(ShowLabel::kStayTime + ShowLabel::kMoveTime + 0.1f);
  EXPECT_EQ(pool->SpawnedCount(), 0);
}

}  // namespace
