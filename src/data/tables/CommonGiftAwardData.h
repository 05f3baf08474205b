#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Contents of the common gift packs.
class CommonGiftAwardData : public IData, public orvik::SingletonBase<CommonGiftAwardData> {
 public:
  CommonGiftAwardData() : IData("Data/CommonGiftAwardData") {}
};
