#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Rewards of the clearance red-envelope event.
class ClearanceRedPaperData : public IData, public orvik::SingletonBase<ClearanceRedPaperData> {
 public:
  ClearanceRedPaperData() : IData("Data/ClearanceRedPaperData") {}
};
