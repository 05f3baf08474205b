#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/PlayerDataItemType.h"

// Everything the game hands out. Sign-in days, achievements, drops and star awards name their
// rewards by the ids of this table.
class RewardData : public IData, public orvik::SingletonBase<RewardData> {
 public:
  RewardData() : IData("Data/RewardData") {}

  const std::string& GetName(int id) { return GetProperty("Name", id); }
  PlayerDataItemType GetItemType(int id) { return ReadEnum<PlayerDataItemType>("ItemType", id); }
  const std::string& GetIconName(int id) { return GetProperty("IconName", id); }
};
