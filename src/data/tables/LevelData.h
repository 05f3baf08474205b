#pragma once
#include <string>
#include <vector>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Drops, missions, star awards and pacing of each level; its row count is the number of levels.
class LevelData : public IData, public orvik::SingletonBase<LevelData> {
 public:
  LevelData() : IData("Data/LevelData") {}

  std::vector<int> GetDropItemRewardIdList(int id) { return ReadIntArray("DropItemRewardIdList", id); }
  std::vector<int> GetDropItemRewardIdListCount(int id) {
    return ReadIntArray("DropItemRewardIdListCount", id);
  }
  std::vector<int> GetMissionIdList(int id) { return ReadIntArray("MissionIdList", id); }
  std::vector<int> GetMissionNumList(int id) { return ReadIntArray("MissionNumList", id); }
  std::vector<std::string> GetLittleMonsterPropPercent(int id) {
    return ReadStringArray("LittleMonsterPropPercent", id);
  }
  std::vector<std::string> GetBigMonsterPropPercent(int id) {
    return ReadStringArray("BigMonsterPropPercent", id);
  }
  // The award for `starNum` stars spelled out from the reward table: for each reward of the cell,
  // name "=" item type name "=" icon name "=" count, rewards separated by "|".
  std::string GetLevelAwardStarStr(int starNum, int id);
  float GetLevelTotalTime(int id) { return ReadFloat("LevelTotalTime", id); }
  float GetMechaCoolTimeReduceValue(int id) { return ReadFloat("MechaCoolTimeReduceValue", id); }
  const std::string& GetLevelIcon(int id) { return GetProperty("LevelIcon", id); }
  float GetAheadDis(int id) { return ReadFloat("AheadDis", id); }
  float GetLastDis(int id) { return ReadFloat("LastDis", id); }
  // The level gift offers. This game configures none, so no level offers one.
  bool GetYizeGiftState(int) const { return false; }
  bool GetFreeYizeGiftState(int) const { return false; }
  bool GetPassGameGiftState(int) const { return false; }
};
