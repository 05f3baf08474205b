#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Offers of the conversion centre, which turns race drops into items.
class ConvertCenterData : public IData, public orvik::SingletonBase<ConvertCenterData> {
 public:
  ConvertCenterData() : IData("Data/ConvertCenterData") {}
};
