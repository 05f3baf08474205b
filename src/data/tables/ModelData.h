#pragma once
#include <string>
#include <string_view>

#include "data/tables/IData.h"
#include "platform/Singleton.h"

// The characters and their karts: one row per owned level of each character type, with row
// id type × 100 + level and five rows per type. A model id with level 0 (not owned) reads the
// level-1 row, so a character the player does not own shows its first level's values.
class ModelData : public IData, public orvik::SingletonBase<ModelData> {
 public:
  ModelData() : IData("Data/ModelData") {}

  // type × 100 for type × 100 + 1; every other id as it is.
  static int GetValidId(int id);
  // Every lookup by number goes through GetValidId.
  using IData::GetProperty;
  const std::string& GetProperty(std::string_view name, int id) override;

  // The number of types t from 1 to DataRow / 5 whose level-1 row is offered ("IsUse").
  int GetUseModelDataCount();

  // The row a "next" value reads: the next level while below the type's maximum (level 0
  // reads level 2, since it already shows level 1), else the maximum level.
  int GetNextId(int id);
  // The type's maximum-level row.
  int GetMaxId(int id);

  const std::string& GetName(int id) { return GetProperty("Name", id); }
  const std::string& GetDesc(int id) { return GetProperty("Desc", id); }
  const std::string& GetPrefabName(int id) { return GetProperty("PrefabName", id); }
  const std::string& GetMechaPrefabName(int id) { return GetProperty("MechaPrefabName", id); }
  const std::string& GetTalivenSound(int id) { return GetProperty("TalivenSound", id); }
  const std::string& GetTalivenShowSound(int id) { return GetProperty("TalivenShowSound", id); }
  const std::string& GetSkillSound(int id) { return GetProperty("SkillSound", id); }
  const std::string& GetChangeSound(int id) { return GetProperty("ChangeSound", id); }
  // "Coin" or "Jewel": the currency of "UpgradeCost".
  const std::string& GetUpgradeCostType(int id) { return GetProperty("UpgradeCostType", id); }
  const std::string& GetZhaohuanCostType(int id) { return GetUpgradeCostType(id); }
  int GetUpgradeCost(int id) { return ReadInt("UpgradeCost", id); }
  int GetZhaohuanCost(int id) { return GetUpgradeCost(id); }
  const std::string& GetPlayerIcon(int id) { return GetProperty("PlayerIcon", id); }
  const std::string& GetRoleIcon(int id) { return GetProperty("RoleIcon", id); }

  float GetRunSpeed(int id) { return ReadFloat("RunSpeed", id); }
  float GetNextRunSpeed(int id) { return GetRunSpeed(GetNextId(id)); }
  float GetMaxRunSpeed(int id) { return GetRunSpeed(GetMaxId(id)); }
  float GetAcceleration(int id) { return ReadFloat("Acceleration", id); }
  float GetNextAcceleration(int id) { return GetAcceleration(GetNextId(id)); }
  float GetMaxAcceleration(int id) { return GetAcceleration(GetMaxId(id)); }
  float GetOppRunSpeed(int id) { return ReadFloat("OppRunSpeed", id); }
  float GetOppAcceleration(int id) { return ReadFloat("OppAccleration", id); }
  float GetShapeTime(int id) { return ReadFloat("ShapeTime", id); }
  float GetNextShapeTime(int id) { return GetShapeTime(GetNextId(id)); }
  float GetMaxShapeTime(int id) { return GetShapeTime(GetMaxId(id)); }

  int GetMaxLevel(int id) { return ReadInt("MaxLevel", id); }
  int GetSkillLevel(int id) { return ReadInt("SkillLevel", id); }
  const std::string& GetLevelSkill(int id) { return GetProperty("LevelSkill", id); }
  const std::string& GetLevelSkillIcon(int id) { return GetProperty("LevelSkillIcon", id); }
  const std::string& GetLevelSkillDesc(int id) { return GetProperty("LevelSkillDesc", id); }
  bool GetIsUse(int id) { return ReadBool("IsUse", id); }

  static constexpr int kLevelsPerType = 5;
};
