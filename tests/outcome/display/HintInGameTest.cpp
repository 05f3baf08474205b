/*
 * Follows the end-of-race banner through time: what it shows for a win or a loss, when its effects
 * start and stop, and when it closes and calls back. The tests advance the interface clock in
 * steps chosen to fall just before or after each moment. The callback only counts, which shows how
 * often a hint has handed over.
 */
#include "outcome/display/HintInGameControllor.h"

#include <gtest/gtest.h>

#include "outcome/display/view/HintFireworks.h"
#include "platform/UIText.h"
#include "race/RaceSceneHarness.h"

using namespace orvik;
using T = UISceneModuleType;
using HintType = HintInGameControllor::HintType;

namespace {

class HintInGameTest : public test::RaceSceneHarness {
 protected:
  void SetUp() override {
    HintInGameControllor::SetEffectDresser(HintFireworks::Dress);
    BuildScene();
    hint = static_cast<HintInGameControllor*>(manager->GetBox(T::HintInGame));
  }
  // The dresser is static, so it would stay in force for later tests if it were not cleared.
  void TearDown() override { HintInGameControllor::SetEffectDresser({}); }

  void ShowHint(HintType type) {
    // The type and callback are set before the module is shown, so it opens with the right banner.
    hint->InitData(type, [this] { ++handOvers; });
    manager->ShowModule(T::HintInGame);
  }
  // Only direct children are counted, each being one spark.
  static int LitSparks(const Node& effect) {
    int lit = 0;
    for (int i = 0; i < effect.ChildCount(); ++i) lit += effect.Child(i)->ActiveSelf() ? 1 : 0;
    return lit;
  }

  HintInGameControllor* hint = nullptr;
  int handOvers = 0;
};

TEST_F(HintInGameTest, AWinFiresTheFireworksAMomentAfterTheBannerAndTheyBurnOut) {
  ShowHint(HintType::Win);
  EXPECT_EQ(hint->hintText->Text(), "You win!");
  EXPECT_TRUE(hint->psWin->ActiveSelf());
  EXPECT_FALSE(hint->psLihua->ActiveSelf()) << "the fireworks wait";
  ui.Seconds(HintInGameControllor::kFireworksDelay + 0.1f);
  ASSERT_TRUE(hint->psLihua->ActiveSelf());
  ui.Seconds(0.2f);
  EXPECT_GT(LitSparks(*hint->psLihua), 0);
  // With the steps above, 2.15 s plus the fireworks delay have passed, just short of the 3 s at
  // which the hint closes. The next 0.2 s go past it.
  ui.Seconds(1.85f);
  ASSERT_TRUE(Showing(T::HintInGame));
  EXPECT_EQ(LitSparks(*hint->psLihua), 0) << "every burst has burnt out before the hint closes";
  ui.Seconds(0.2f);
  EXPECT_FALSE(Showing(T::HintInGame)) << "a win shows for 3 s";
  EXPECT_EQ(handOvers, 1);
}

TEST_F(HintInGameTest, AFailGrowsItsBannerWithoutFireworksEvenAfterAWin) {
  ShowHint(HintType::Win);
  ui.Seconds(1.0f);
  // The win is cut short after 1 s, before it would close by itself. The final count of 2 shows
  // that it handed over all the same, once for each hint.
  hint->Hide();
  ShowHint(HintType::Fail);
  EXPECT_EQ(hint->hintText->Text(), "Race lost");
  EXPECT_TRUE(hint->hintText->outline) << "ringed letters read on snow";
  // Read before any time has passed, while the banner is still small; the next step runs just
  // beyond its growing time.
  EXPECT_LT(hint->failGO->localScale.x, 0.5f);
  ui.Seconds(HintInGameControllor::kBannerGrowTime + 0.1f);
  EXPECT_NEAR(hint->failGO->localScale.x, 1.0f, 1e-3f);
  for (const Node* effect : {hint->psHint, hint->psWin, hint->psLihua}) EXPECT_FALSE(effect->ActiveSelf());
  ui.Seconds(2.0f);
  EXPECT_EQ(handOvers, 2);
}

}  // namespace
