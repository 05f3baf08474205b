#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Daily missions; rows of one type that follow each other form a chain of rising targets.
class DailyMissionData : public IData, public orvik::SingletonBase<DailyMissionData> {
 public:
  DailyMissionData() : IData("Data/DailyMissionData") {}
  using IData::RefreshData;

  const std::string& GetMissionName(int id) { return GetProperty("missionName", id); }
  const std::string& GetMissionDes(int id) { return GetProperty("missionDes", id); }
  // A DailyMissionType member name.
  const std::string& GetMissionType(int id) { return GetProperty("missionType", id); }
  int GetMissionTarget(int id) { return ReadInt("missonTarget", id); }
  // Currency code and amount joined by "*".
  const std::string& GetMissionReward(int id) { return GetProperty("missionReward", id); }
  const std::string& GetMissionIcon(int id) { return GetProperty("missionIcon", id); }
};
