#pragma once
#include <string>
#include <vector>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Track, mode, laps, time and opponents of each level; the endless race reads row 0's laps.
class GameLevelData : public IData, public orvik::SingletonBase<GameLevelData> {
 public:
  GameLevelData() : IData("Data/GameLevelData") {}
  using IData::RefreshData;

  const std::string& GetNode(int id) { return GetProperty("Note", id); }
  const std::string& GetContent(int id) { return GetProperty("Content", id); }
  // The item group ids laid along the track, in order.
  std::vector<std::string> GetGroupIDList(int id) { return ReadStringArray("Content", id); }
  int GetUseTime(int id) { return ReadInt("UseTime", id); }
  int GetCircleCount(int id) { return ReadInt("CircleCount", id); }
  const std::string& GetStrOpponent(int id) { return GetProperty("OpponentList", id); }
  // Model ids of the opponents, one car per id.
  std::vector<int> GetOpponentList(int id) { return ReadIntArray("OpponentList", id); }
  // A GameLevelModel member name.
  const std::string& GetGameLevelModel(int id) { return GetProperty("GameLevelModel", id); }
  const std::string& GetSceneType(int id) { return GetProperty("SceneType", id); }
  const std::string& GetRoadModelName(int id) { return GetProperty("RoadModelName", id); }
  // The road table row of the track's control points, as text.
  const std::string& GetRoadPointID(int id) { return GetProperty("RoadPointID", id); }
  // The length of all the level's item groups together.
  float GetLevelLen(int levelId);

 protected:
  // For a table of the same columns that is filled from somewhere else.
  struct NotLoaded {};
  explicit GameLevelData(NotLoaded) {}
};
