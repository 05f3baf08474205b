#pragma once
#include <string>

#include "data/IData.h"
#include "platform/Singleton.h"

// Sceneries, paths and lap-time rotation of the endless race.
class WuJingScenepathData : public IData, public orvik::SingletonBase<WuJingScenepathData> {
 public:
  WuJingScenepathData() : IData("Data/WuJingScenepathData") {}

  const std::string& GetSceneName(int id) { return GetProperty("SceneName", id); }
  const std::string& GetPathModelName(int id) { return GetProperty("PathModelName", id); }
  int GetPathID(int id) { return ReadInt("PathId", id); }
  float GetInitTime(int id) { return ReadFloat("InitTime", id); }
  float GetReduceTime(int id) { return ReadFloat("ReduceTime", id); }
  float GetMinTime(int id) { return ReadFloat("MinTime", id); }
};
