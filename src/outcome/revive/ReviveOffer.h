#pragma once
#include <string>

#include "shared/PlayerDataItemType.h"

// What a revive costs: a few free ones per player, then a price in a game currency. A setting
// (resources "Config/Revive"); a missing or broken file logs a line and keeps the defaults.
struct ReviveOffer {
  int freeRebornTimes = 3;
  PlayerDataItemType priceItemType = PlayerDataItemType::Jewel;
  int priceCount = 10;
  std::string freeLabel = "Free revive";
  std::string paidLabel = "Revive";

  static const ReviveOffer& Current();
  static ReviveOffer Load();
};
