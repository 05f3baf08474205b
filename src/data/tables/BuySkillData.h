#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Prices of the race skills when their stock is empty.
class BuySkillData : public IData, public orvik::SingletonBase<BuySkillData> {
 public:
  BuySkillData() : IData("Data/BuySkillData") {}

  const std::string& GetBuyType(int id) { return GetProperty("BuyType", id); }
  // A decimal text.
  const std::string& GetCost(int id) { return GetProperty("Cost", id); }
  // What a skill sold for jewels costs, in whole jewels (a fraction costs a whole one); 0 when
  // the row sells it for something else, or its cost is missing, no number or not above 0.
  // A skill without a price is not for sale: a broken row must never make it free.
  int GetJewelCost(int id);
};
