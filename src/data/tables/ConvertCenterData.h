#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/PlayerDataItemType.h"

// Offers of the conversion centre, which turns race drops into items: one unit of the target
// item for "MaterialCount" units of the material.
class ConvertCenterData : public IData, public orvik::SingletonBase<ConvertCenterData> {
 public:
  ConvertCenterData() : IData("Data/ConvertCenterData") {}

  PlayerDataItemType GetItemType(int id) { return ReadEnum<PlayerDataItemType>("TargetItemType", id); }
  PlayerDataItemType GetFruitItemType(int id) { return ReadEnum<PlayerDataItemType>("ItemType", id); }
  const std::string& GetTargetName(int id) { return GetProperty("TargetName", id); }
  const std::string& GetTargetIcon(int id) { return GetProperty("TargetIcon", id); }
  const std::string& GetMaterialName(int id) { return GetProperty("MaterialName", id); }
  const std::string& GetMaterialIcon(int id) { return GetProperty("MaterialIcon", id); }
  int GetMaterialCount(int id) { return ReadInt("MaterialCount", id); }
  const std::string& GetDescription(int id) { return GetProperty("Description", id); }
};
