#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Prizes of the lucky-numbers event.
class LuckyNumbersData : public IData, public orvik::SingletonBase<LuckyNumbersData> {
 public:
  LuckyNumbersData() : IData("Data/LuckyNumbersData") {}
};
