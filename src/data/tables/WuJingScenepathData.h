#pragma once
#include <algorithm>
#include <string>

#include "data/tables/IData.h"
#include "platform/Device.h"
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

  // The scenery row of an endless race: ids 1 up to but not including the row count, so the
  // last row is never drawn.
  int DrawPathId(orvik::RandomStream& random) { return random.Range(1, DataRow); }
  // The time budget of the next lap of row `id` after `lapsCompleted` laps: "InitTime" for
  // the first, then "ReduceTime" less for each lap completed, never below "MinTime".
  float GetLapTime(int id, int lapsCompleted) {
    if (lapsCompleted <= 0) return GetInitTime(id);
    return std::max(GetInitTime(id) - static_cast<float>(lapsCompleted) * GetReduceTime(id),
                    GetMinTime(id));
  }
};
