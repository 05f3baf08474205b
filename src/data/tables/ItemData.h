/*
 * Loads a comma-separated table when constructed and reads an item's names and type by row id.
 * RefreshData is public here, so texts returned earlier must not be kept across a call to it.
 */
#pragma once
#include <string>

#include "data/tables/IData.h"
#include "platform/Singleton.h"
#include "shared/EditItemType.h"

// The authoring catalogue of track items.
class ItemData : public IData, public orvik::SingletonBase<ItemData> {
 public:
  ItemData() : IData("Data/ItemData") {}
  using IData::RefreshData;

  const std::string& GetEditName(int id) { return GetProperty("EditName", id); }
  const std::string& GetPrefableName(int id) { return GetProperty("PrefableName", id); }
  // A missing key or unknown member name gives the enum's zero value.
  EditItemType GetPrefableItemType(int id) { return ReadEnum<EditItemType>("ItemType", id); }
};
