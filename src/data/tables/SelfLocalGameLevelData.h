#pragma once
#include <string_view>

#include "data/tables/GameLevelData.h"

// A developer's own level settings, kept in the data folder as "SelfLocalGameLevelData.csv"
// with the level table's columns. Nothing reads it unless the race's developer switch asks
// for it; it is not even loaded until CheckAndInitData.
class SelfLocalGameLevelData : public GameLevelData,
                               public orvik::SingletonBase<SelfLocalGameLevelData> {
 public:
  using orvik::SingletonBase<SelfLocalGameLevelData>::Instance;
  using orvik::SingletonBase<SelfLocalGameLevelData>::HasInstance;
  using orvik::SingletonBase<SelfLocalGameLevelData>::ResetInstance;

  static constexpr std::string_view kFileName = "SelfLocalGameLevelData.csv";
  static constexpr std::string_view kHeader =
      "Id,Note,Content,UseTime,CircleCount,OpponentList,GameLevelModel,SceneType,RoadModelName,"
      "RoadPointID";

  SelfLocalGameLevelData() : GameLevelData(NotLoaded{}) {}

  // Makes the file with only its header when there is none, then (re)reads it.
  void CheckAndInitData();
  void RefreshData() { CheckAndInitData(); }
  // The row is there and names item groups.
  bool IsIDExist(int id);
};
