#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// The prizes of the lucky wheel, one row per sector.
class TurnplateData : public IData, public orvik::SingletonBase<TurnplateData> {
 public:
  TurnplateData() : IData("Data/TurnplateData") {}

  int GetItemCount() const { return DataRow; }
  const std::string& GetAwardName(int id) { return GetProperty("AwardName", id); }
  // A profile item name, or "HuaFei" for phone credit.
  const std::string& GetItemType(int id) { return GetProperty("ItemType", id); }
  int GetAwardCount(int id) { return ReadInt("AwardCount", id); }
  const std::string& GetSpriteName(int id) { return GetProperty("SpriteName", id); }
  int GetProbability(int id) { return ReadInt("Probability", id); }
  // Grants the prize of row `id` to the profile.
  void AddAward(int id);
};
