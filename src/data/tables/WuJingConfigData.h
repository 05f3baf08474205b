#pragma once
#include <string>
#include <vector>

#include "data/IDTool.h"
#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Settings of the endless race, all in row 1.
class WuJingConfigData : public IData, public orvik::SingletonBase<WuJingConfigData> {
 public:
  // Overtaking experience.
  static constexpr int OverTakeInitExp = 20;
  static constexpr int OverTakeAddExp = 5;
  static constexpr int OverTakeMaxExp = 40;

  WuJingConfigData() : IData("Data/WuJingConfigData") {}

  float GetInitTime() { return ReadFloat("InitTime", kRow); }
  float GetReduceTime() { return ReadFloat("ReduceTime", kRow); }
  float GetMinTime() { return ReadFloat("MinTime", kRow); }
  std::vector<int> GetOpponentList() { return ReadIntArray("OpponentList", kRow); }
  // The item group ids laid along the endless track.
  std::vector<std::string> GetIDList() { return ReadStringArray("IDList", kRow); }
  std::vector<int> GetRewardDis() { return ReadIntArray("RewardDis", kRow); }
  std::vector<int> GetRewardJewelCount() { return ReadIntArray("RewardJewelCount", kRow); }
  // The jewels of the band the distance falls in: the last threshold strictly below it, or the
  // first band when none is.
  int GetJewelCountByDistance(float distance);

  // The endless race's field: one car of each of the first five characters at the player's
  // own level (the race skips the player's own character).
  static std::vector<int> GetWujinOpponentIDList(int playerModelId) {
    const int level = IDTool::GetModelLevel(playerModelId);
    return {100 + level, 200 + level, 300 + level, 400 + level, 500 + level};
  }

 private:
  static constexpr int kRow = 1;
};
