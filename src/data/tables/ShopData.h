#pragma once
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Goods of the in-game shop.
class ShopData : public IData, public orvik::SingletonBase<ShopData> {
 public:
  ShopData() : IData("Data/ShopData") {}
};
