/*
 * Checks the counter bar and the stamina offers opened from it: the texts, the points that come
 * back with time, and purchases. The helpers set the player's counts and the time of the last
 * recovered point, then read the result from the bar's texts or from the player data. One point
 * comes back per 300 seconds up to a limit of 10, and most expected values follow from that. Tests
 * move the clock by running the harness or by setting the device time directly.
 */
#include "ui/property/PropertyDisplayControllor.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "services/bridge/PlatformSetting.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/property/StrengthControllor.h"

namespace orvik::test {
namespace {

using T = UISceneModuleType;
constexpr auto kStrength = PlayerData::ItemType::Strength;

class PropertyDisplayTest : public CharacterScreenTest {
 protected:
  PropertyDisplayControllor& Bar() { return Box<PropertyDisplayControllor>(T::PropertyDisplay); }
  StrengthControllor& Offers() { return Box<StrengthControllor>(T::Strength); }
  // Stamina as the player left it `secondsAgo` after a point came back, and the bar shown.
  void ShowBar(int strength, std::int64_t secondsAgo) {
    // Count and recovery time are set before the bar is shown, so its first frame already works
    // with them.
    Player().SetItemNum(kStrength, strength);
    Player().SetStrengthRecoverLT(Device::NowTicks() - secondsAgo * Device::kTicksPerSecond);
    manager->ShowModule(T::PropertyDisplay);
    ui->Frames(1);
  }
  std::string Stamina() { return Bar().strengthText->Text(); }
  std::string CountDown() { return Bar().countDownText->Text(); }
  int Points() { return Player().GetItemNum(kStrength); }
};

TEST_F(PropertyDisplayTest, ShowsTheCountsAndTheTimeToTheNextPoint) {
  SetPurse(12500, 7);
  ShowBar(7, 65);
  EXPECT_EQ(Stamina(), "7/10");
  // 65 of the 300 seconds have passed, which leaves 235, or 3:55. The waits of 5 and 230 seconds
  // below use up exactly that rest and bring the eighth point.
  EXPECT_EQ(CountDown(), "+1 in 3:55");
  EXPECT_EQ(Bar().coinText->Text(), "12,500");
  EXPECT_EQ(Bar().jewelText->Text(), "7");
  ui->Seconds(5.0f);
  EXPECT_EQ(CountDown(), "+1 in 3:50");
  ui->Seconds(230.0f);
  EXPECT_EQ(Stamina(), "8/10");
  SetPurse(100, 8);
  EXPECT_EQ(Bar().coinText->Text(), "100");
  EXPECT_EQ(Bar().jewelText->Text(), "8");
}

TEST_F(PropertyDisplayTest, CatchesUpWhenTheGameComesBackAndTheClockMovedEitherWay) {
  ShowBar(4, 0);
  PublicSceneObject& service = PublicSceneObject::Instance();
  service.OnApplicationPause(true);
  // 650 seconds hold two full intervals of 300, so 4 points become 6. The 50 seconds left over
  // count towards the next point: 300 - 50 = 250, or 4:10.
  Device::AdvanceClock(650.0);
  service.OnApplicationPause(false);
  EXPECT_EQ(Points(), 6);
  EXPECT_EQ(CountDown(), "+1 in 4:10");

  // Away a whole day: full, and no more.
  service.OnApplicationPause(true);
  // A day would be worth 86400 / 300 = 288 points, but recovery stops at 10.
  Device::AdvanceClock(86400.0);
  service.OnApplicationPause(false);
  EXPECT_EQ(Points(), 10);
  EXPECT_EQ(CountDown(), "Full");

  // The clock put back a day after spending: nothing comes back for it, nothing is lost.
  Player().ReduceItemNum(kStrength, 3);
  service.OnApplicationPause(true);
  Device::SetFixedNow(kStart);
  service.OnApplicationPause(false);
  EXPECT_EQ(Points(), 7);
  service.OnApplicationPause(true);
  // This adds up both advances made above plus ten seconds, far less than the 300 a point takes,
  // so the trip back in time must not earn one.
  Device::SetFixedNow(kStart + 86400 + 650 + 10);
  service.OnApplicationPause(false);
  EXPECT_EQ(Points(), 7) << "a minute really passed since the last point came back: no point";
}

TEST_F(PropertyDisplayTest, TheUnlimitedEditionFillsLowCountsWhenTheBarIsMade) {
  PlatformSetting::Instance().payVersionType = PayVersionItemType::GuangDian;
  // The two values sit on either side of the threshold: 9999 is the highest count that gets
  // filled, 10000 the lowest that is kept.
  SetPurse(9999, 10000);
  Player().SetItemNum(kStrength, 10);
  Bar().Init();
  // Reset before the checks, so the edition does not leak into other tests.
  PlatformSetting::ResetInstance();
  EXPECT_EQ(Coins(), 9'999'999);
  EXPECT_EQ(Jewels(), 10000) << "counts from 10,000 on are kept";
  EXPECT_EQ(Points(), 99);
}

TEST_F(PropertyDisplayTest, ThePlusButtonOpensTheStaminaOffersOnce) {
  ShowBar(3, 0);
  Bar().AddStrengthOnClick();
  EXPECT_EQ(manager->curBoxType, T::Strength);
  EXPECT_TRUE(Offers().GetNode().ActiveSelf());
  Bar().AddStrengthOnClick();
  EXPECT_EQ(manager->curBoxType, T::Strength);
  EXPECT_EQ(Offers().preBoxType, T::MainInterface) << "not stacked on itself";
  // The bar sits over the offers' tier so their purchase lands in sight.
  EXPECT_EQ(Bar().GetNode().layer, 13);
  Offers().CloseButtonOnClick();
  EXPECT_EQ(Bar().GetNode().layer, 5);
}

TEST_F(PropertyDisplayTest, BuysStaminaWithCoinsOrJewelsPastTheLimit) {
  ShowBar(9, 0);
  manager->ShowModule(T::Strength);
  // The size is asserted first because items[2] is read below.
  ASSERT_EQ(Offers().items.size(), 3u);
  StrengthItem& coinOffer = *Offers().items[0];
  StrengthItem& jewelOffer = *Offers().items[2];

  // Both purses are one short of the prices, 1200 coins and 20 jewels. The jewel offer is tried
  // last, so the notice is about jewels.
  SetPurse(1199, 19);
  coinOffer.BuyButtonOnClick();
  jewelOffer.BuyButtonOnClick();
  EXPECT_EQ(Points(), 9);
  EXPECT_EQ(Coins(), 1199);
  EXPECT_EQ(Jewels(), 19);
  EXPECT_EQ(Offers().noticeText->Text(), "You need 1 more jewel");

  // Exactly the price is enough and leaves 0. The offers add 3 and 12 points, so 9 becomes 12 and
  // then 24: the limit of 10 holds back recovery but not purchases.
  SetPurse(1200, 20);
  coinOffer.BuyButtonOnClick();
  EXPECT_EQ(Points(), 12);
  EXPECT_EQ(Coins(), 0);
  jewelOffer.BuyButtonOnClick();
  EXPECT_EQ(Points(), 24);
  EXPECT_EQ(Jewels(), 0);
  EXPECT_EQ(Stamina(), "24/10");
  EXPECT_EQ(CountDown(), "Full");
  ui->Seconds(1.0f);
  EXPECT_EQ(Offers().GetNode().Find("FlyingStrength"), nullptr) << "the flying bolt is gone once it landed";
}

}  // namespace
}  // namespace orvik::test
