/*
 * Builds the display string for one level's star award by joining the pairs in its cell with the
 * reward table. Each pair is split at its first equals sign. One without a readable id is reported
 * and skipped, so the remaining rewards still come out.
 */
#include "data/tables/LevelData.h"

#include "data/ConvertTool.h"
#include "data/tables/RewardData.h"

std::string LevelData::GetLevelAwardStarStr(int starNum, int id) {
  const std::string column = "LevelAward" + std::to_string(starNum) + "Star";
  RewardData& rewards = RewardData::Instance();
  std::string result;
  for (const std::string& pair : ReadStringArray(column, id)) {
    std::size_t equals = pair.find('=');
    std::optional<int> rewardId =
        equals == std::string::npos ? std::nullopt : ConvertTool::Parse<int>(pair.substr(0, equals));
    if (!rewardId) {
      ReportBadCell(column, id, pair, "a reward id and a count joined by \"=\"");
      continue;
    }
    // The bar is written only once something is in the result, so a skipped first pair leaves no
    // leading separator.
    if (!result.empty()) result += '|';
    result += rewards.GetName(*rewardId);
    result += '=';
    result += EnumName(rewards.GetItemType(*rewardId));
    result += '=';
    result += rewards.GetIconName(*rewardId);
    result += '=';
    result += pair.substr(equals + 1);
  }
  return result;
}
