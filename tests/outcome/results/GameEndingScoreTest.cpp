/*
 * Brings up the results screen inside a full race scene and checks what it writes to the player's
 * record: coins, jewels, stamina, eggs, dropped items, stars, missions and the highest open level.
 * SetUp loads two small tables and a known purse, a test then fills the race record in data, and
 * ShowResults is the step that credits it. So totals can be read from PlayerData straight after
 * ShowResults, while the star reveal, the gift dialog and the buttons that wait for them need
 * ui.Seconds to pass. The last test checks the coin rounding alone, without a scene.
 */
#include "outcome/results/GameEndingScoreControllor.h"

#include <gtest/gtest.h>

#include "data/tables/LevelData.h"
#include "data/tables/RewardData.h"
#include "outcome/display/HintInGameControllor.h"
#include "outcome/results/GamePassedGfitControllor.h"
#include "platform/UIText.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;
using T = UISceneModuleType;
using Item = PlayerData::ItemType;

namespace {

// Two levels; each star pays coins, the second and third also jewels and stamina.
constexpr std::string_view kLevels =
    "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,LevelAward1Star,"
    "LevelAward2Star,LevelAward3Star\n"
    "1,,,5|6,30|3,3=100,3=200|4=1,3=300|4=2|5=1\n"
    "2,,,5|6,30|3,3=110,3=210|4=1,3=310|4=2|5=1\n";
// The ids are what the left side of an award piece names: 4=2 in kLevels pays two of reward 4,
// which the ItemType column ties to the Jewel entry of the player's items.
constexpr std::string_view kRewards =
    "Id,Name,ItemType,IconName\n1,Apple,Apple,apple_1\n2,Pear,Pear,pear_1\n3,Coins,Coin,coin_1\n"
    "4,Jewels,Jewel,jewel_1\n5,Stamina,Strength,strength_1\n";

// Holds a player on level 1 with no stars yet, so that a win here counts its stars as new unless
// the test sets a better result first.
class GameEndingScoreTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    LevelData::Instance().LoadText(kLevels, "Data/LevelData");
    RewardData::Instance().LoadText(kRewards, "Data/RewardData");
    PlayerData& player = PlayerData::Instance();
    // These amounts are the base of the sums in the tests. Coins and stamina start above zero, so
    // a credit that replaced the amount instead of adding to it would show.
    player.SetItemNum(Item::Coin, 1000);
    player.SetItemNum(Item::Jewel, 0);
    player.SetItemNum(Item::Strength, 5);
    player.SetItemNum(Item::ColorEgg, 0);
    player.SetItemNum(Item::Apple, 0);
    player.SetCurrentChallengeLevel(1);
    // An empty list clears the stars of the levels; a best left over from elsewhere would hold
    // back the star awards that the tests expect.
    player.SetLevelStarState(std::vector<int>{});
    BuildScene();
    results = static_cast<GameEndingScoreControllor*>(manager->GetBox(T::GameEndingScore));
  }

  // The record of a race won with `stars` stars, 17 coins under a 1.5 bonus, 3 eggs and 2 apples.
  void WinRace(int stars) {
    // Only the record is filled here and nothing is paid yet, so a test may still change a field,
    // as the malformed award test does with RewardDic, before it calls ShowResults.
    data->IsWin = true;
    data->StarCount = stars;
    data->completeMissionIds = {5, 6};
    data->SetCurCoin(17);
    data->AddCoinPecent = 1.5f;
    data->curEggCount = 3;
    data->RewardDic = {{Item::Apple, 2}, {Item::Pear, 0}};
  }
  void ShowResults() { manager->ShowModule(T::GameEndingScore); }

  // The scene's own screen, fetched anew in SetUp for each test; the fixture does not delete it.
  GameEndingScoreControllor* results = nullptr;
};

// Hiding and showing again must leave the totals alone. A second credit would add another 26
// coins, 3 eggs and 2 apples to the sums below.
TEST_F(GameEndingScoreTest, AWinCreditsTheRaceOnceWhateverShowsTheResultsAgain) {
  WinRace(2);
  ShowResults();
  results->Hide();
  ShowResults();
  PlayerData& player = PlayerData::Instance();
  // 17 × 1.5 = 25.5 goes to the even 26; the first two stars pay 100 and 200 coins and a jewel.
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26 + 100 + 200);
  EXPECT_EQ(player.GetItemNum(Item::Jewel), 1);
  EXPECT_EQ(player.GetItemNum(Item::ColorEgg), 3);
  EXPECT_EQ(player.GetItemNum(Item::Apple), 2);
  EXPECT_EQ(player.GetLevelStarState(1), 2);
  EXPECT_TRUE(player.GetLevelMissionState(1, 5));
  EXPECT_TRUE(player.GetLevelMissionState(1, 6));
  // Level 1 was both the level raced and the highest one open, so winning it opens level 2.
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 2);
  EXPECT_EQ(results->creditedCoins, 26);
  EXPECT_EQ(results->textLevelCoinCount->Text(), "Coins +26");
}

// Dropping the PlayerData object makes the next Instance call build a new one, so these values can
// only come from what was stored. The test asks for no save itself, so showing the results has to
// have done it. Three new stars pay 100 + 200 + 300 coins, and the third also the one stamina.
TEST_F(GameEndingScoreTest, TheOutcomeSurvivesARestartOfTheGame) {
  WinRace(3);
  ShowResults();
  PlayerData::ResetInstance();
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.GetLevelStarState(1), 3);
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 2);
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26 + 100 + 200 + 300);
  EXPECT_EQ(player.GetItemNum(Item::Strength), 5 + 1);
}

// The record is given a star, a mission, coins and eggs on purpose: each would show in the
// player's totals if the screen looked at them without looking at IsWin first.
TEST_F(GameEndingScoreTest, ALossCountsAFailureAndCreditsNothing) {
  data->IsWin = false;
  data->StarCount = 1;  // a live mission reached before the loss
  data->completeMissionIds = {5};
  data->SetCurCoin(40);
  data->curEggCount = 2;
  ShowResults();
  ShowResults();
  PlayerData& player = PlayerData::Instance();
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000);
  EXPECT_EQ(player.GetItemNum(Item::ColorEgg), 0);
  EXPECT_EQ(player.GetLevelStarState(1), 0);
  EXPECT_FALSE(player.GetLevelMissionState(1, 5));
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 1);
  EXPECT_EQ(player.GetEachLevelFailCount(), 1) << "one failure, however often the results show";
  EXPECT_EQ(results->textNextLevelBtn->Text(), "Level info");
  // No time has passed since ShowResults, so after a loss the buttons work at once, with no reveal
  // to wait for.
  EXPECT_TRUE(results->isButtonEnable);
}

// With a best of three stars, a one-star win has no star above the best. The race's own 26 coins
// are still paid, which gives 1026, but not the 100 of the first star.
TEST_F(GameEndingScoreTest, FewerStarsThanTheBestPayCoinsButNoStarAwardsAndNoGift) {
  PlayerData& player = PlayerData::Instance();
  player.SetLevelStarState(1, 3);
  player.SetCurrentChallengeLevel(2);
  WinRace(1);
  ShowResults();
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26);
  EXPECT_EQ(player.GetLevelStarState(1), 3) << "the best never falls";
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 2) << "a level below the frontier does not move it";
  // The gift dialog opens late after a win, so time has to pass before its absence means anything.
  ui.Seconds(3.0f);
  EXPECT_FALSE(Showing(T::GamePassedGfit));
  EXPECT_TRUE(results->isButtonEnable);
}

// The best of three stars keeps the gift dialog away, so that the keys go to the results screen.
TEST_F(GameEndingScoreTest, AtTheKeyboardTheFirstButtonAfterAWinTakesTheNextLevel) {
  PlayerData& player = PlayerData::Instance();
  player.SetLevelStarState(1, 3);
  WinRace(1);
  ShowResults();
  ui.Seconds(3.0f);
  ASSERT_TRUE(results->isButtonEnable);
  // The first Enter brings the focus frame up, the second presses the button under it.
  ui.PressKey(Key::Enter);
  ui.PressKey(Key::Enter);
  EXPECT_EQ(player.GetSelectedLevel(), 2) << "not a retry of level 1";
  EXPECT_EQ(GlobalConst::ShowModuleType, T::LevelInfo);
}

// The table ends at level 2. Moving on by one after this win would give 3, a level with no row.
TEST_F(GameEndingScoreTest, TheFrontierStopsAtTheLastLevelTheTablesHave) {
  PlayerData& player = PlayerData::Instance();
  player.SetSelectedLevel(2);
  player.SetCurrentChallengeLevel(2);
  WinRace(1);
  ShowResults();
  EXPECT_EQ(player.GetCurrentChallengeLevel(), 2);
}

TEST_F(GameEndingScoreTest, NewStarsAreRevealedAndTheirGiftsShownOneStarAtATime) {
  PlayerData& player = PlayerData::Instance();
  player.SetLevelStarState(1, 1);
  WinRace(3);
  ShowResults();
  EXPECT_FALSE(results->isButtonEnable) << "the buttons wait for the reveal";
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26 + 200 + 300) << "only the stars above the best pay";
  // The reveal takes PlayTime and then 0.7 s for each star won, three here; the last 0.6 s is a
  // margin for the dialog to open.
  ui.Seconds(GlobalConst::PlayTime + 3 * 0.7f + 0.6f);
  ASSERT_TRUE(Showing(T::GamePassedGfit));
  auto* gift = static_cast<GamePassedGfitControllor*>(manager->GetBox(T::GamePassedGfit));
  EXPECT_EQ(gift->textTitleText->Text(), "2 Star reward");
  // At the keyboard: the first Enter brings the focus frame up, the second presses "Get".
  ui.PressKey(Key::Enter);
  ui.PressKey(Key::Enter);
  EXPECT_TRUE(gift->IsShowingItems) << "the keys reach the gift dialog";
  // Left alone, the dialog moves from one star's items to the next star after kItemsShowTime, so
  // no key is pressed here.
  ui.Seconds(GamePassedGfitControllor::kItemsShowTime + 0.1f);
  EXPECT_EQ(gift->textTitleText->Text(), "3 Star reward");
  // The first press opens the third star's items and the second skips their showing time. No star
  // is left after it, so the dialog closes and the results buttons come free.
  gift->GetOnClick();
  gift->GetOnClick();  // a second press moves on at once
  EXPECT_FALSE(Showing(T::GamePassedGfit));
  EXPECT_TRUE(results->isButtonEnable);
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26 + 200 + 300) << "the dialog only presents";
}

// Three ways of closing follow one another: the back key, the time the hint would have run for,
// and Hide. The callback must run for the first only.
TEST_F(GameEndingScoreTest, TheHintHandsOverOnceWhetherItsTimerOrTheBackKeyClosesIt) {
  auto* hint = static_cast<HintInGameControllor*>(manager->GetBox(T::HintInGame));
  int handOvers = 0;
  hint->InitData(HintInGameControllor::HintType::Win, [&] { ++handOvers; });
  manager->ShowModule(T::HintInGame);
  hint->Back();
  ui.Seconds(3.5f);
  hint->Hide();
  EXPECT_EQ(handOvers, 1);
}

TEST_F(GameEndingScoreTest, MalformedAwardPiecesAreSkippedWithALogLineAndTheRestPaid) {
  // Level 2's first star: a piece without a count, one naming no reward and one whose count is
  // no number around a good 110 coins; its second star pays more pieces than the dialog has
  // slots.
  LevelData::Instance().LoadText(
      "Id,DropItemRewardIdList,DropItemRewardIdListCount,MissionIdList,MissionNumList,LevelAward1Star,"
      "LevelAward2Star,LevelAward3Star\n"
      "1,,,5,30,3=1,3=1,3=1\n"
      "2,,,5,30,bogus|3=110|9=5|4=lots,3=1|4=1|5=1|1=1|2=1|3=1,3=1\n",
      "Data/LevelData");
  PlayerData& player = PlayerData::Instance();
  player.SetSelectedLevel(2);
  player.SetCurrentChallengeLevel(2);
  WinRace(2);
  data->RewardDic = {{Item::Apple, 1}, {Item::Pear, 2}, {Item::Jewel, 3}, {Item::Strength, 1}, {Item::ColorEgg, 4}};
  // The capture has to stand before ShowResults, since the pieces are read and logged while the
  // awards are paid.
  test::LogCapture log;
  ShowResults();
  EXPECT_TRUE(log.Contains("bogus"));
  EXPECT_TRUE(log.Contains("lots"));
  // The 110 comes from the first star's one good piece, and 1 + 1 from the second star, which
  // names reward 3 twice; both pieces count, giving 1138.
  EXPECT_EQ(player.GetItemNum(Item::Coin), 1000 + 26 + 110 + 1 + 1) << "only the good pieces pay";
  EXPECT_EQ(player.GetItemNum(Item::Jewel), 3 + 1) << "the dropped jewels and the second star's";
  EXPECT_EQ(player.GetItemNum(Item::Apple), 1 + 1);
  EXPECT_EQ(player.GetItemNum(Item::ColorEgg), 3 + 4) << "every dropped reward is credited";
  for (int i = 0; i < GameEndingScoreControllor::kPropSlots; ++i)
    EXPECT_TRUE(results->tranArrProps[i]->ActiveSelf()) << "five rewards fill the four slots";

  // Two stars were won, so the reveal is one 0.7 s step shorter than for three.
  ui.Seconds(GlobalConst::PlayTime + 2 * 0.7f + 0.6f);
  ASSERT_TRUE(Showing(T::GamePassedGfit));
  auto* gift = static_cast<GamePassedGfitControllor*>(manager->GetBox(T::GamePassedGfit));
  EXPECT_EQ(gift->textHint2->Text(), "110 Coins");
  // One press shows the items, the next goes on to the second star, and the third, below, opens
  // its items, whose slots are then checked.
  gift->GetOnClick();
  gift->GetOnClick();
  EXPECT_EQ(gift->textTitleText->Text(), "2 Star reward");
  gift->GetOnClick();
  for (int i = 0; i < GamePassedGfitControllor::kGiftSlots; ++i)
    EXPECT_TRUE(gift->tranGifts[i]->ActiveSelf()) << "six pieces fill the four slots";
}

// Coins times bonus is rounded to a whole number, with a half going to the even side: 5 x 1.1 =
// 5.5 gives 6 and 15 x 1.1 = 16.5 gives 16. The float 1.1f lies slightly above 1.1, so an exact
// product would be just over 16.5 and round to 17; the function must still treat it as a half.
TEST(CreditedCoinsTest, AHalfGoesToTheEvenNeighbourWhateverTheFloatError) {
  struct Case {
    int coins;
    float bonus;
    int credited;
  };
  for (const Case& c : {Case{17, 1.5f, 26}, Case{17, 2.0f, 34}, Case{15, 1.1f, 16}, Case{5, 1.1f, 6},
                        Case{25, 1.1f, 28}, Case{0, 1.1f, 0}, Case{3, 1.0f, 3}})
    EXPECT_EQ(GameEndingScoreControllor::CreditedCoins(c.coins, c.bonus), c.credited)
        << c.coins << " x " << c.bonus;
}

}  // namespace
