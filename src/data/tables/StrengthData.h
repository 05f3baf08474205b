/*
 * Reads stamina offers by row id through the base table's readers: counts and costs as integers,
 * the item type as an enum, the icon name as text.
 */
#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/PlayerDataItemType.h"

// Stamina offers, ids 1 … the row count.
class StrengthData : public IData, public orvik::SingletonBase<StrengthData> {
 public:
  StrengthData() : IData("Data/StrengthData") {}

  int GetCount(int id) { return ReadInt("Count", id); }
  int GetCostCount(int id) { return ReadInt("CostCount", id); }
  // The price currency's icon name.
  const std::string& GetTypeName(int id) { return GetProperty("TypeName", id); }
  PlayerDataItemType GetItemType(int id) { return ReadEnum<PlayerDataItemType>("ItemType", id); }
};
