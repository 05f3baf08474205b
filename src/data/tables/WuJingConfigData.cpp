/*
 * Finds a distance's jewel band by walking the thresholds down from the last, which relies on
 * their ascending order.
 */
#include "data/tables/WuJingConfigData.h"

#include "platform/Log.h"

using namespace orvik;

int WuJingConfigData::GetJewelCountByDistance(float distance) {
  std::vector<int> thresholds = GetRewardDis();
  std::vector<int> jewels = GetRewardJewelCount();
  int band = static_cast<int>(thresholds.size()) - 1;
  while (band > 0 && !(static_cast<float>(thresholds[band]) < distance)) --band;
  // An empty threshold list leaves band at -1; a short jewel list fails the upper check.
  if (band < 0 || band >= static_cast<int>(jewels.size())) {
    Log::Error(FileName, ": row 1 needs one \"RewardJewelCount\" per \"RewardDis\"");
    return 0;
  }
  return jewels[band];
}
