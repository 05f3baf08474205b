/*
 * Adds up a level's length from the item groups its row lists, asking ItemGroupData for each one.
 */
#include "data/tables/GameLevelData.h"

#include "data/ConvertTool.h"
#include "data/tables/ItemGroupData.h"

float GameLevelData::GetLevelLen(int levelId) {
  float length = 0.0f;
  for (const std::string& groupId : GetGroupIDList(levelId)) {
    std::optional<int> id = ConvertTool::Parse<int>(groupId);
    if (!id) {
      // A bad id adds nothing, and the groups after it still count.
      ReportBadCell("Content", levelId, groupId, "an item group id");
      continue;
    }
    length += ItemGroupData::Instance().GetGroupLen(*id);
  }
  return length;
}
