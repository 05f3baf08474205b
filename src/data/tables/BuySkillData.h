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
};
