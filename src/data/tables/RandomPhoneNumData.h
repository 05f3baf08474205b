#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Sample winners shown by the phone-credit screens.
class RandomPhoneNumData : public IData, public orvik::SingletonBase<RandomPhoneNumData> {
 public:
  RandomPhoneNumData() : IData("Data/RandomPhoneNumData/PhoneNumData") {}
};
