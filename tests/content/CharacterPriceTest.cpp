// The shipped character prices under the charging rule the screens use (a character at level L
// pays its row L, one not yet owned row 1): every step costs more than the one before, compared
// at about what a career pays of each currency, and the stamina offers sell in the currencies
// the game has.
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/ToolController.h"
#include "data/profile/PlayerWallet.h"
#include "data/tables/ModelData.h"
#include "data/tables/StrengthData.h"

namespace {

// Levels 1-40 with every star pay about 146,000 coins and 270 jewels.
constexpr int kCoinsPerJewel = 500;

class CharacterPriceTest : public orvik::test::DataFixture {
 protected:
  CharacterPriceTest() {
    ModelData::ResetInstance();
    StrengthData::ResetInstance();
  }
  ~CharacterPriceTest() override {
    ModelData::ResetInstance();
    StrengthData::ResetInstance();
  }
};

TEST_F(CharacterPriceTest, EveryStepOfEveryCharacterCostsMoreThanTheOneBefore) {
  ModelData& models = ModelData::Instance();
  const int types = models.GetUseModelDataCount();
  ASSERT_GT(types, 0);
  for (int type = 1; type <= types; ++type) {
    long long previous = 0;
    for (int id = type * 100; ToolController::CanStepUp(id); ++id) {
      SCOPED_TRACE("step from " + std::to_string(id));
      const ToolController::StepPrice price = ToolController::GetStepPrice(id);
      ASSERT_TRUE(PlayerWallet::Currency(price.currency)) << price.currency;
      ASSERT_GT(price.cost, 0);
      const long long value = static_cast<long long>(price.cost) * (price.currency == "Jewel" ? kCoinsPerJewel : 1);
      // The unlock and the first upgrade are one row, so one price.
      if (id % 100 == 1)
        EXPECT_EQ(value, previous);
      else
        EXPECT_GT(value, previous);
      previous = value;
    }
  }
}

TEST_F(CharacterPriceTest, StaminaOffersSellForCoinsOrJewels) {
  StrengthData& offers = StrengthData::Instance();
  ASSERT_GT(offers.GetDataRow(), 0);
  for (int id = 1; id <= offers.GetDataRow(); ++id) {
    EXPECT_TRUE(PlayerWallet::Currency(offers.GetProperty("ItemType", id))) << "offer " << id;
    EXPECT_GT(offers.GetCount(id), 0) << "offer " << id;
    EXPECT_GT(offers.GetCostCount(id), 0) << "offer " << id;
  }
}

}  // namespace
