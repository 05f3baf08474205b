/*
 * Maps model ids, built as type × 100 + level, onto table rows. Numeric lookups pass through the
 * level-0 correction in the override, so the maximum level can be read even for a character not
 * yet owned.
 */
#include "data/tables/ModelData.h"

#include <algorithm>

#include "data/IDTool.h"

int ModelData::GetValidId(int id) { return IDTool::GetModelLevel(id) == 0 ? id + 1 : id; }

const std::string& ModelData::GetProperty(std::string_view name, int id) {
  return IData::GetProperty(name, GetValidId(id));
}

int ModelData::GetUseModelDataCount() {
  int count = 0;
  for (int type = 1; type <= DataRow / kLevelsPerType; ++type)
    count += GetIsUse(type * 100 + 1);
  return count;
}

// With a maximum level of 5, id 300 gives 302, 303 gives 304 and 305 stays 305.
int ModelData::GetNextId(int id) {
  const int type = IDTool::GetModelType(id);
  const int level = IDTool::GetModelLevel(id);
  const int maxLevel = GetMaxLevel(id);
  if (level >= maxLevel) return type * 100 + maxLevel;
  // A type with a single level has no level 2 to show.
  return type * 100 + std::min(level == 0 ? 2 : level + 1, maxLevel);
}

int ModelData::GetMaxId(int id) { return IDTool::GetModelType(id) * 100 + GetMaxLevel(id); }
