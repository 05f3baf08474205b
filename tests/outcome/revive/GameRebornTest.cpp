/*
 * Plays the revive prompt that opens when a race is lost: who revives free, what a paid revive
 * takes, and what the prompt shows. SetUp starts a real race, TimeOut ends it and waits for the
 * prompt, and a test then presses the button or hands RebornCall a payment result. Prices and the
 * free allowance are read from ReviveOffer, so the tests hold for other offers. A revive sets the
 * race running again, which is why one test can call TimeOut several times.
 */
#include "outcome/revive/GameRebornControllor.h"

#include <gtest/gtest.h>

#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/revive/GamePauseControllor.h"
#include "outcome/revive/ReviveOffer.h"
#include "platform/UI.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;
using T = UISceneModuleType;
using Item = PlayerData::ItemType;

namespace {

class GameRebornTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    // The revive's tutorial step makes its first revive free: these prices are a veteran's.
    PastTheTutorial();
    BuildScene();
    reborn = static_cast<GameRebornControllor*>(manager->GetBox(T::GameReborn));
    controller->StartFromLoading();
    // Lets the four steps of the start pass, and a little more, before a test may end the race.
    ui.Seconds(GameSkillControl::kStepTime * 4 + 0.1f);
  }
  // A timed race runs out; the prompt opens 0.7 s later.
  void TimeOut() {
    // The 0.8 s cover the prompt's delay with 0.1 s to spare. A failed ASSERT in a helper leaves
    // only the helper, so the calling test would go on.
    controller->Dead();
    ui.Seconds(0.8f);
    ASSERT_TRUE(Showing(T::GameReborn));
  }

  GameRebornControllor* reborn = nullptr;
};

// The purse holds two prices and one more, so a second payment would succeed and leave 1; with one
// payment, price + 1 stays. The late "Success" arrives when the revive is already granted and must
// change nothing. Level 3 and a used-up allowance are what make this revive a priced one.
TEST_F(GameRebornTest, APricedReviveIsPaidAndGrantedOnceHoweverOftenItIsTapped) {
  PlayerData& player = PlayerData::Instance();
  const ReviveOffer& offer = ReviveOffer::Current();
  player.SetSelectedLevel(3);
  player.SetFreeRebornTimes(offer.freeRebornTimes);
  player.SetItemNum(offer.priceItemType, offer.priceCount * 2 + 1);
  TimeOut();
  EXPECT_FALSE(reborn->bIsFreeReborn);
  reborn->RebornBtnOnClick();
  reborn->RebornBtnOnClick();
  reborn->RebornCall("Success");
  EXPECT_EQ(player.GetItemNum(offer.priceItemType), offer.priceCount + 1);
  EXPECT_FALSE(data->IsPause()) << "the race runs again";
  EXPECT_FALSE(Showing(T::GameReborn));
  EXPECT_EQ(player.GetFreeRebornTimes(), offer.freeRebornTimes);
}

TEST_F(GameRebornTest, TheRowsThreeButtonsKeepApartAndThePriceFitsItsButton) {
  PlayerData& player = PlayerData::Instance();
  const ReviveOffer& offer = ReviveOffer::Current();
  player.SetSelectedLevel(3);
  player.SetFreeRebornTimes(offer.freeRebornTimes);
  TimeOut();
  Node& root = reborn->GetNode();
  // Starts far to the left so that the first button passes. The names must stand in order from
  // left to right, because each button's left edge, its centre less half its width, is held
  // against the right edge of the one before.
  float lastRight = -1.0e9f;
  for (const char* name : {"RebornBtn", "UpgradeBtn", "CloseBtn"}) {
    const Node& button = *root.Find(name);
    const float half = button.GetComponent<UISprite>()->size.x * 0.5f;
    EXPECT_GE(button.localPosition.x - half - lastRight, 12.0f) << name << " keeps a gap to its left neighbour";
    lastRight = button.localPosition.x + half;
  }
  UIText& price = *reborn->textPayBt;
  // The width check only means something while the label holds a price, so a free revive stops the
  // test here.
  ASSERT_FALSE(reborn->bIsFreeReborn);
  EXPECT_LE(price.Layout(*UI::Current()->GetFont()).size.x, root.Find("RebornBtn")->GetComponent<UISprite>()->size.x)
      << price.Text();
}

TEST_F(GameRebornTest, AReviveThePlayerCannotPayForLeavesThePromptOpen) {
  PlayerData& player = PlayerData::Instance();
  const ReviveOffer& offer = ReviveOffer::Current();
  player.SetSelectedLevel(3);
  player.SetFreeRebornTimes(offer.freeRebornTimes);
  // One short of the price: the press must neither revive nor take what there is.
  player.SetItemNum(offer.priceItemType, offer.priceCount - 1);
  TimeOut();
  reborn->RebornBtnOnClick();
  EXPECT_TRUE(Showing(T::GameReborn));
  EXPECT_TRUE(data->IsPause());
  EXPECT_EQ(player.GetItemNum(offer.priceItemType), offer.priceCount - 1);
  reborn->RebornCall("Cancel");
  EXPECT_TRUE(Showing(T::GameReborn)) << "only a paid result revives";
}

// Level 2 revives free although the allowance is already spent, and does not touch the count. In
// the WuJin mode the count starts one below the limit: that revive is free and raises it to the
// limit, so the next prompt asks a price.
TEST_F(GameRebornTest, TheFirstLevelsReviveFreeForeverAndOthersFreeUpToTheAllowance) {
  PlayerData& player = PlayerData::Instance();
  const ReviveOffer& offer = ReviveOffer::Current();
  player.SetFreeRebornTimes(offer.freeRebornTimes);
  player.SetSelectedLevel(2);
  TimeOut();
  EXPECT_TRUE(reborn->bIsFreeReborn);
  reborn->RebornBtnOnClick();
  EXPECT_EQ(player.GetFreeRebornTimes(), offer.freeRebornTimes) << "never counted on levels 1 and 2";

  player.SetGameMode("WuJin");
  player.SetFreeRebornTimes(offer.freeRebornTimes - 1);
  TimeOut();
  EXPECT_TRUE(reborn->bIsFreeReborn);
  reborn->RebornBtnOnClick();
  EXPECT_EQ(player.GetFreeRebornTimes(), offer.freeRebornTimes);
  TimeOut();
  EXPECT_FALSE(reborn->bIsFreeReborn) << "the allowance is used up";
}

TEST_F(GameRebornTest, TheUpgradeHintCountsEachStepInItsOwnCurrency) {
  PlayerData& player = PlayerData::Instance();
  player.SetSelectedLevel(3);
  // Model 104 has a step of 20 jewels ahead of it and 105 is the last row, so the two show an
  // upgrade within reach and a model at its top.
  ModelData::Instance().LoadText("Id,Name,UpgradeCostType,UpgradeCost,MaxLevel\n"
                                  "104,Tobi,Jewel,20,5\n105,Tobi,Jewel,30,5\n",
                                  "Data/ModelData");
  player.SetSelectedModel(104);  // its step to level 5 is priced in jewels
  player.SetItemNum(Item::Coin, 100);
  player.SetItemNum(Item::Jewel, 0);
  TimeOut();
  EXPECT_FALSE(reborn->goTips->ActiveSelf()) << "coins never pay a jewel price";
  player.SetItemNum(Item::Jewel, 20);
  // The purse changed while the prompt was open, so the hint is worked out again by hand. 20
  // jewels pay for exactly one step, hence the leading 1.
  reborn->RefreshTipsNum();
  EXPECT_TRUE(reborn->goTips->ActiveSelf());
  EXPECT_EQ(reborn->textTipsNum->Text().substr(0, 2), "1 ");
  player.SetSelectedModel(105);
  reborn->RefreshTipsNum();
  EXPECT_TRUE(reborn->goManjiDesc->ActiveSelf()) << "at the top level there is nothing to upgrade";
  EXPECT_FALSE(reborn->goUpgradeBtn->ActiveSelf());
  EXPECT_FALSE(reborn->goTips->ActiveSelf());
}

// Continue does not start the race at once but opens a countdown. A pause press one second into it
// must be ignored; if it opened the pause screen, the race would still stand 4.6 s after Continue,
// when the count has to be over.
TEST_F(GameRebornTest, TheResumeCountdownBlocksThePauseButtonUnderIt) {
  manager->ShowModule(T::GamePause);
  static_cast<GamePauseControllor*>(manager->GetBox(T::GamePause))->ContinueBtnOnClick();
  ASSERT_TRUE(Showing(T::GameResume));
  auto* display = static_cast<GamePlayerUIControllor*>(manager->GetBox(T::GamePlayerUI));
  ui.Seconds(1.0f);
  display->PuaseButtonOnClick();
  EXPECT_FALSE(Showing(T::GamePause));
  ui.Seconds(3.6f);
  EXPECT_FALSE(data->IsPause()) << "the count ends on time";
  EXPECT_FALSE(Showing(T::GamePause));
}

}  // namespace
