/*
 * Reads the skill table by row id: text columns as they stand, the cost as an integer and its
 * currency as an enum. It adds no state to the base table.
 */
#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/PlayerDataItemType.h"

// The player's buyable skills and their prices.
class PlayerSkillData : public IData, public orvik::SingletonBase<PlayerSkillData> {
 public:
  PlayerSkillData() : IData("Data/PlayerSkillData") {}

  const std::string& GetTitle(int id) { return GetProperty("Title", id); }
  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  const std::string& GetIconName(int id) { return GetProperty("IconName", id); }
  int GetCostCount(int id) { return ReadInt("CostCount", id); }
  PlayerDataItemType GetCostType(int id) { return ReadEnum<PlayerDataItemType>("CostType", id); }
  const std::string& GetTypeName(int id) { return GetProperty("TypeName", id); }
  // Returns the column's text, whereas GetCostType converts its own column to PlayerDataItemType.
  const std::string& GetItemType(int id) { return GetProperty("ItemType", id); }
};
