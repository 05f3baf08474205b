#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// Durations, icons, coin values and box odds of the props (ids are PropType values) and of the
// coin pick-ups.
class PropConfigData : public IData, public orvik::SingletonBase<PropConfigData> {
 public:
  PropConfigData() : IData("Data/PropConfigData") {}
  using IData::RefreshData;

  int GetAddCoin(int id) { return ReadInt("AddCoin", id); }
  float GetSkillTime(int id) { return ReadFloat("SkillTime", id); }
  float GetVertigoTime(int id) { return ReadFloat("VertigoTime", id); }
  const std::string& GetIconName(int id) { return GetProperty("IconName", id); }
  float GetPropRate(int id) { return ReadFloat("PropRate", id); }
  float GetNPCPropRate(int id) { return ReadFloat("NPCPropRate", id); }
};
