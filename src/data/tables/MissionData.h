#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/MissionType.h"
#include "shared/PlayerDataItemType.h"

// Level missions; each achieved mission is a star. "Desc" holds "N" where the target goes.
class MissionData : public IData, public orvik::SingletonBase<MissionData> {
 public:
  MissionData() : IData("Data/MissionData") {}

  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  const std::string& GetIcon(int id) { return GetProperty("Icon", id); }
  MissionType GetMissionType(int id) { return ReadEnum<MissionType>("MissionType", id); }
  PlayerDataItemType GetItemType(int id) { return ReadEnum<PlayerDataItemType>("ItemType", id); }
  const std::string& GetGameDes(int id) { return GetProperty("GameDes", id); }
};
