/*
 * Tests trading materials for items in the convert center, against the shipped offer table and
 * against a table written by the test itself. The fixture drops the loaded table before and after
 * each test, so that a test reads the rows it needs and leaves none to the next. Item counts are
 * set through the PlayerData singleton, and the tests then check that an offer's progress, the
 * conversion and the badge count agree.
 */
#include "data/daily/ConvertCenter.h"

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ConvertCenterData.h"

namespace orvik::test {
namespace {

constexpr auto kApple = PlayerData::ItemType::Apple;
constexpr auto kMagnet = PlayerData::ItemType::Magnet;

// Offer 1 of the shipped table: 5 apples for a magnet.
class ConvertCenterTest : public ProfileFixture {
 protected:
  ConvertCenterTest() { ConvertCenterData::ResetInstance(); }
  ~ConvertCenterTest() override { ConvertCenterData::ResetInstance(); }
};

TEST_F(ConvertCenterTest, OneConversionPerTapWithTooFewExactlyEnoughAndPlenty) {
  PlayerData& player = PlayerData::Instance();
  const struct {
    int apples;
    bool converts;
    int applesAfter;
  } cases[] = {{4, false, 4}, {5, true, 0}, {7, true, 2}, {12, true, 7}};
  for (const auto& c : cases) {
    player.SetItemNum(kApple, c.apples);
    player.SetItemNum(kMagnet, 0);
    // Twelve apples would cover two trades, but one call makes only one: 7 apples and 1 magnet
    // remain, not 2 apples and 2 magnets.
    EXPECT_EQ(ConvertCenter::ProgressOf(1).convertFlag, c.converts) << c.apples << " apples";
    EXPECT_EQ(ConvertCenter::Convert(1), c.converts) << c.apples << " apples";
    EXPECT_EQ(player.GetItemNum(kApple), c.applesAfter) << c.apples << " apples";
    EXPECT_EQ(player.GetItemNum(kMagnet), c.converts ? 1 : 0) << c.apples << " apples";
  }
  player.SetItemNum(kApple, 7);
  EXPECT_EQ(ConvertCenter::ConvertibleCount(), 1);
  ASSERT_TRUE(ConvertCenter::Convert(1));
  // The trade took 5 of the 7 apples, and the 2 left are 2 / 5 = 0.4 of the next one.
  EXPECT_EQ(ConvertCenter::ProgressOf(1).ratio, 0.4f);
  EXPECT_EQ(ConvertCenterBadgeCount(), 0);
}

TEST_F(ConvertCenterTest, AnOfferWithNoMaterialCountIsNeverConvertible) {
  PlayerData& player = PlayerData::Instance();
  UseFixtureResources();
  WriteResource("Data/ConvertCenterData.csv",
                "Id,TargetItemType,ItemType,TargetName,TargetIcon,MaterialName,MaterialIcon,MaterialCount,Description\r\n"
                "1,Jewel,Apple,Jewel,jewel_1,Apple,apple_1,0,Free\r\n");
  ConvertCenterData::ResetInstance();
  // With a material count of 0, no apples at all would satisfy a plain "have at least as many as
  // needed" test, so the offer has to be refused for its zero count.
  player.SetItemNum(kApple, 0);
  EXPECT_FALSE(ConvertCenter::ProgressOf(1).convertFlag);
  EXPECT_FALSE(ConvertCenter::Convert(1));
  EXPECT_EQ(ConvertCenter::ConvertibleCount(), 0);
}

}  // namespace
}  // namespace orvik::test
