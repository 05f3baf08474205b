/*
 * Loads eight price rows and checks that GetJewelCost gives a positive whole price, or 0 for a row
 * without a usable jewel price.
 */
#include "data/tables/BuySkillData.h"

#include <gtest/gtest.h>

namespace {

TEST(BuySkillData, AJewelPriceIsAWholeNumberAboveZeroAndABrokenOneSellsNothing) {
  BuySkillData& prices = BuySkillData::Instance();
  prices.LoadText(
      "Id,BuyType,Cost\n"
      "1,Jewel,6\n"
      "2,Jewel,2.5\n"
      "3,Jewel,\n"
      "4,Jewel,0\n"
      "5,Jewel,-3\n"
      "6,Jewel,lots\n"
      "7,Coin,100\n"
      "8,Jewel,1e30\n",
      "Data/BuySkillData");
  EXPECT_EQ(prices.GetJewelCost(1), 6);
  EXPECT_EQ(prices.GetJewelCost(2), 3) << "a fraction of a jewel costs a whole one";
  for (int broken : {3, 4, 5, 6}) EXPECT_EQ(prices.GetJewelCost(broken), 0) << "row " << broken << " is not for sale";
  EXPECT_EQ(prices.GetJewelCost(7), 0) << "a coin price is no jewel price";
  EXPECT_EQ(prices.GetJewelCost(9), 0) << "a missing row";
  // 1e30 is far outside the range of int, so only a large positive result is asked for.
  EXPECT_GT(prices.GetJewelCost(8), 1000000) << "an absurd price stays a price, not an overflow";
  // Keeps these rows from reaching later users of the shared instance.
  BuySkillData::ResetInstance();
}

}  // namespace
