/*
 * Loads a comma-separated table when constructed and looks cells up by column name and row id.
 * Numbers, flags and lists are converted on every call, while texts come back as references that
 * hold until the table is loaded again.
 */
#pragma once
#include <string>
#include <vector>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Achievement tiers: three rows per achievement type, id = (type - 1) × 3 + tier.
class AchievementData : public IData, public orvik::SingletonBase<AchievementData> {
 public:
  AchievementData() : IData("Data/AchievementData") {}

  const std::string& GetTitleName(int id) { return GetProperty("TitleName", id); }
  const std::string& GetIconName(int id) { return GetProperty("IconName", id); }
  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  // An AchievementType value.
  int GetCheckType(int id) { return ReadInt("CheckType", id); }
  bool GetIsCumulative(int id) { return ReadBool("IsCumulative", id); }
  int GetLevel(int id) { return ReadInt("Level", id); }
  int GetTargetNum(int id) { return ReadInt("TargetNum", id); }
  // Builds a new vector on each call; a missing or unreadable cell gives an empty one.
  std::vector<int> GetRewardIdArr(int id) { return ReadIntArray("RewardId", id); }
  std::vector<int> GetRewardCountArr(int id) { return ReadIntArray("RewardCount", id); }
};
