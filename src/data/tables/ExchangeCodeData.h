#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Promotional codes and what they grant.
class ExchangeCodeData : public IData, public orvik::SingletonBase<ExchangeCodeData> {
 public:
  ExchangeCodeData() : IData("Data/ExchangeCodeData") {}
};
