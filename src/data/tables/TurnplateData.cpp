/*
 * Pays out a wheel prize: phone credit goes to its own balance, other types to the profile's item
 * of that name.
 */
#include "data/tables/TurnplateData.h"

#include "data/profile/PlayerData.h"

void TurnplateData::AddAward(int id) {
  PlayerData& profile = PlayerData::Instance();
  const std::string& type = GetItemType(id);
  int count = GetAwardCount(id);
  if (type == "HuaFei")
    profile.SetHuaFeiAmount(profile.GetHuaFeiAmount() + count);
  else
    profile.AddItemNum(type, count);
}
