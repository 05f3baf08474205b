/*
 * Drives the character screen and the summon dialog through their click handlers and checks what
 * was sold, paid and shown. A test puts owned ids and a purse into the profile, opens the screen,
 * calls a handler, then reads the profile and the labels back. An id is type * 100 + level: 203 is
 * type 2 at level 3, and 200 is type 2 not yet owned. The last test leaves the menu and starts a
 * race, to see that an upgrade reaches the car.
 */
#include "ui/character/CharacterDetailControllor.h"

#include "data/ToolController.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "race/car/CarMove.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"
#include "ui/character/CharacterScreenTest.h"
#include "ui/character/TalivenZhaohuanControllor.h"

namespace orvik::test {
namespace {

using T = UISceneModuleType;

// Handlers are called directly instead of by taps, so a test can also ask for a step whose button
// is hidden.
class CharacterDetailTest : public CharacterScreenTest {
 protected:
  CharacterDetailControllor& Detail() { return Box<CharacterDetailControllor>(T::CharacterDetail); }
  // Opens the screen on a character type (1-based) as the menus do.
  CharacterDetailControllor& Open(int type) {
    // The screen counts types from 0, so type 4 is index 3.
    Detail().SetModelIndex(type - 1);
    manager->ShowModule(T::CharacterDetail);
    ui->Frames(1);
    return Detail();
  }
  // Dividing by 100 drops the level: 203 / 100 is 2. Without a match the result is the type's
  // level 0 id, such as 400, the same form the screen uses for a character not owned.
  int Owned(int type) {
    for (int id : Player().GetModelState())
      if (id / 100 == type) return id;
    return type * 100;
  }
  std::string Notice() { return Detail().parts.noticeText->Text(); }
  bool ActionShown() { return Detail().parts.actionButton->GetNode().ActiveSelf(); }
};

TEST_F(CharacterDetailTest, ListsEveryOfferedTypeWithItsOwnedLevel) {
  // Only type 2 is owned, so the other four entries are expected as level 0 ids.
  Player().SetModelState({201});
  CharacterDetailControllor& detail = Open(1);
  EXPECT_EQ(detail.modelAllStateIds, (std::vector<int>{100, 201, 300, 400, 500}));
  EXPECT_EQ(detail.parts.titleText->Text(), "Tobi");
  EXPECT_EQ(detail.parts.actionLabel->Text(), "Refit");
  EXPECT_EQ(detail.parts.values[0].text->Text(), "46->49") << "not owned: level 1 values, level 2 next";
  detail.TurnToRight();
  EXPECT_EQ(detail.parts.titleText->Text(), "Brix Lvl.1");
  EXPECT_EQ(detail.parts.actionLabel->Text(), "Buy");
  detail.TurnToLeft();
  // The screen stands on index 1 here: the first turn left goes to 0, the second wraps to 4.
  detail.TurnToLeft();
  EXPECT_EQ(detail.modelIndex, 4) << "left from the first wraps to the last";

  // A swipe must travel more than 3 units: 3 does not turn, 4 does (right: back one).
  detail.SlideOnDown({0, 0});
  detail.SlideOnUp({3, 0});
  EXPECT_EQ(detail.modelIndex, 4);
  detail.SlideOnDown({0, 0});
  detail.SlideOnUp({4, 0});
  EXPECT_EQ(detail.modelIndex, 3);
}

TEST_F(CharacterDetailTest, UnlocksAndUpgradesForTheShownPriceInEachCurrency) {
  // Each price is tried with the exact amount and with one less. The short rows also hold some of
  // the other currency, up to 99,999 coins against a jewel price, so charging the wrong one would
  // show. An upgrade is priced by the row of the level owned now: 103 to 104 costs the 6,000 coins
  // of row 103.
  const struct {
    const char* what;
    std::vector<int> owned;
    int type;
    int coins, jewels;
    int expectedId, coinsAfter, jewelsAfter;
  } cases[] = {
      {"coin unlock", {101}, 2, 3000, 0, 201, 0, 0},
      {"coin unlock, one short", {101}, 2, 2999, 5, 200, 2999, 5},
      {"jewel unlock", {101}, 4, 0, 15, 401, 0, 0},
      {"jewel unlock, one short", {101}, 4, 99999, 14, 400, 99999, 14},
      {"coin upgrade pays its own row", {103}, 1, 6000, 0, 104, 0, 0},
      {"coin upgrade, one short", {103}, 1, 5999, 99, 103, 5999, 99},
      {"jewel upgrade", {104}, 1, 0, 20, 105, 0, 0},
      {"jewel upgrade, one short", {104}, 1, 99999, 19, 104, 99999, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player().SetModelState(c.owned);
    // The racer starts as the owned character, so an unlock must move the selection too, from 101
    // to 201 for instance.
    Player().SetSelectedModel(c.owned.front());
    SetPurse(c.coins, c.jewels);
    // Taken before the click, because an unchanged id is how a refusal is told from a sale below.
    const int before = Owned(c.type);
    Open(c.type).ZaohuanOnClick();
    EXPECT_EQ(Owned(c.type), c.expectedId);
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Jewels(), c.jewelsAfter);
    if (c.expectedId != before) {
      EXPECT_EQ(Player().GetSelectedModel(), c.expectedId) << "the new level is the one to race with";
      EXPECT_EQ(Detail().modelAllStateIds[static_cast<std::size_t>(c.type - 1)], c.expectedId);
    } else {
      // Refused rows are exactly one short, so the notice has to name 1.
      EXPECT_NE(Notice().find("You need 1 more"), std::string::npos) << Notice();
    }
    Detail().BackOnClick();
  }
}

TEST_F(CharacterDetailTest, AtTheTopLevelThereIsNothingToBuy) {
  Player().SetModelState({105});
  // The purse is far above the prices used here, so a refusal cannot come from a lack of money.
  SetPurse(999999, 9999);
  CharacterDetailControllor& detail = Open(1);
  EXPECT_FALSE(ActionShown());
  EXPECT_TRUE(detail.parts.maxLevelMarker->GetNode().ActiveSelf());
  EXPECT_EQ(detail.parts.values[0].text->Text(), "58") << "one value at the top level";
  EXPECT_FALSE(detail.parts.upgradeCountText->GetNode().Parent()->ActiveSelf());
  // Even asked directly (a key, a stale button), the step is refused and nothing is paid.
  detail.UpgradeModelEvent();
  EXPECT_EQ(Owned(1), 105);
  EXPECT_EQ(Coins(), 999999);
  EXPECT_EQ(Jewels(), 9999);
}

// The badge counts the steps the action button then really sells, one after the other.
TEST_F(CharacterDetailTest, TheBadgePromisesWhatTheButtonSells) {
  // Prices behind these rows: 3,000 coins for 102, 6,000 coins for 103 and 20 jewels for 104. With
  // 9,000 coins and 20 jewels, level 2 can therefore climb three steps, to 105.
  const struct {
    int owned;
    int coins, jewels;
  } cases[] = {
      {102, 3000, 0},    // row 102 only: the next row (6,000) is not what the button charges
      {102, 9000, 0},    // rows 102 and 103
      {102, 9000, 20},   // and row 104 in jewels
      {103, 5999, 20},   // short on the coin step: no badge even though the jewels would pay later
      {200, 3000, 0},    // an unlock counts one
      {200, 2999, 50},
      {400, 0, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.owned) + " with " + std::to_string(c.coins) + " coins, " +
                 std::to_string(c.jewels) + " jewels");
    Player().SetModelState({101, c.owned});
    SetPurse(c.coins, c.jewels);
    CharacterDetailControllor& detail = Open(c.owned / 100);
    // Read before the first click, since the sales below change both the purse and the level.
    const int promised = ToolController::GetTipCounnt(c.owned);
    const bool badgeShown = detail.parts.upgradeCountText->GetNode().Parent()->ActiveSelf();
    EXPECT_EQ(badgeShown, promised > 0);
    if (promised > 0) {
      EXPECT_EQ(detail.parts.upgradeCountText->Text(), std::to_string(promised));
    }
    int sold = 0;
    while (true) {
      const int before = Owned(c.owned / 100);
      detail.ZaohuanOnClick();
      // A click that leaves the id as it was sold nothing, which ends the count.
      if (Owned(c.owned / 100) == before) break;
      ++sold;
      // An unlock's badge counts the unlock alone.
      if (c.owned % 100 == 0) break;
    }
    EXPECT_EQ(sold, promised);
    detail.BackOnClick();
  }
}

TEST_F(CharacterDetailTest, DriveMakesAnOwnedCharacterTheRacer) {
  Player().SetModelState({101, 203});
  Player().SetSelectedModel(101);
  CharacterDetailControllor& detail = Open(2);
  EXPECT_TRUE(detail.parts.driveButton->GetNode().ActiveSelf());
  detail.DriveOnClick();
  EXPECT_EQ(Player().GetSelectedModel(), 203);
  EXPECT_FALSE(detail.parts.driveButton->GetNode().ActiveSelf());
  EXPECT_TRUE(detail.parts.drivingText->GetNode().ActiveSelf());
  // Moves on to type 3, which is missing from the profile.
  detail.TurnToRight();
  EXPECT_FALSE(detail.parts.driveButton->GetNode().ActiveSelf()) << "a character not owned cannot be driven";
  // Called although the button is hidden: the handler itself must keep 203 as the racer.
  detail.DriveOnClick();
  EXPECT_EQ(Player().GetSelectedModel(), 203);
}

TEST_F(CharacterDetailTest, SummonAddsTheCharacterAtLevelOneForItsUnlockPrice) {
  auto& summon = Box<TalivenZhaohuanControllor>(T::TalivenZhaohuan);
  Player().SetModelState({101});
  // One jewel below the unlock price of 15.
  SetPurse(0, 14);
  summon.InitData(400);
  manager->ShowModule(T::TalivenZhaohuan);
  summon.ZhaohuanButtonOnClick();
  EXPECT_EQ(Owned(4), 400);
  EXPECT_EQ(summon.noticeText->Text(), "You need 1 more jewel");
  EXPECT_TRUE(summon.GetNode().ActiveSelf());
  SetPurse(0, 15);
  summon.ZhaohuanButtonOnClick();
  EXPECT_EQ(Owned(4), 401);
  EXPECT_EQ(Jewels(), 0);
  EXPECT_FALSE(summon.GetNode().ActiveSelf()) << "the dialog closes on success";

  // Opened again on a character now owned, it must not put it back to level 1.
  Player().SetModelState({101, 403});
  // Enough for the price, so an unchanged purse shows that ownership is what stops the sale.
  SetPurse(0, 100);
  summon.InitData(400);
  manager->ShowModule(T::TalivenZhaohuan);
  summon.ZhaohuanButtonOnClick();
  EXPECT_EQ(Owned(4), 403);
  EXPECT_EQ(Jewels(), 100);
}

TEST_F(CharacterDetailTest, TheNextRaceDrivesTheUpgradedCharacter) {
  Player().SetModelState({103});
  Player().SetSelectedModel(103);
  SetPurse(6000, 0);
  Open(1).ZaohuanOnClick();
  ASSERT_EQ(Player().GetSelectedModel(), 104);
  // The menu's world must be gone before the game sets up its own. From here on the manager
  // pointer dangles, so the screen helpers can no longer be used.
  ui.reset();

  Player().SetGameMode("Level");
  Player().SetSelectedLevel(1);
  GlobalConst::FirstIn = true;
  GameSessionOptions options;
  options.autoplay = true;
  HeadlessGame game(options);
  GameSession& session = game.Session();
  session.LoadFirstScene(SceneType::GameScene);
  const CarMove* player = nullptr;
  // The player's car appears only some frames after the scene is asked for, so the loop waits for
  // it, for at most 600 frames.
  for (int frame = 0; frame < 600 && !player; ++frame) {
    session.Run(1);
    if (const CarManager* cars = CarManager::Instance()) player = cars->playerCarMove;
  }
  ASSERT_NE(player, nullptr);
  ModelData& models = ModelData::Instance();
  EXPECT_EQ(player->carId, 104);
  EXPECT_FLOAT_EQ(player->origMaxSpeed, models.GetRunSpeed(104));
  EXPECT_FLOAT_EQ(player->acceleration, models.GetAcceleration(104));
  ASSERT_NE(GameData::Instance(), nullptr);
  EXPECT_FLOAT_EQ(GameData::Instance()->ShapeTime, models.GetShapeTime(104));
  // If both levels had the same speed, the speed check above could not tell an upgraded car from
  // the old one.
  EXPECT_NE(models.GetRunSpeed(104), models.GetRunSpeed(103));
}

}  // namespace
}  // namespace orvik::test
