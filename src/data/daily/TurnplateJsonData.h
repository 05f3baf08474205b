#pragma once
#include <vector>

#include "data/profile/IJsonData.h"
#include "platform/Singleton.h"

// The lucky wheel's settings ("Data/TurnplateJsonData"): the waiting time before each spin of
// a day, the spins a day and the prize weights by sector.
class TurnplateJsonData : public IJsonData, public orvik::SingletonBase<TurnplateJsonData> {
 public:
  TurnplateJsonData() : IJsonData("TurnplateJsonData") {}

  // Seconds to wait before the 1st, 2nd … spin of a day ("IntervalTime", integers joined by "|").
  std::vector<int> GetIntervalTime();
  // Spins a day ("TotalTime", integer text).
  int GetTotalTime();
  // Prize weights by sector ("NoMoneyProbability", a list of integer texts).
  std::vector<int> GetProbability();
};
