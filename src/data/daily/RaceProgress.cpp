/*
 * Turns one finished race into reports to the daily missions and the achievements. Props used
 * count for any race. An endless race then adds its own mission and stops; a level race reports
 * stars and levels whether won or lost, and its win only if won.
 */
#include "data/daily/RaceProgress.h"

#include <numeric>
#include <optional>
#include <vector>

#include "data/daily/AchievementCheckManager.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "data/profile/PlayerData.h"

namespace {

std::optional<AchievementType> ModeWin(GameLevelModel mode) {
  switch (mode) {
    case GameLevelModel::Rank: return AchievementType::RankWinCount;
    case GameLevelModel::DualMeet: return AchievementType::DealMeatWinCount;
    case GameLevelModel::Weedout: return AchievementType::WeedoutWinCount;
    case GameLevelModel::LimitTime: return AchievementType::LimitTimeWinCount;
    // A win in this mode has no counter of its own; of the win achievements it adds to
    // WinCountTotal only.
    case GameLevelModel::WuJing: break;
  }
  return std::nullopt;
}

}  // namespace

void ReportRaceProgress(const RaceProgress& race) {
  DailyMissionCheckManager& missions = DailyMissionCheckManager::Instance();
  AchievementCheckManager& achievements = AchievementCheckManager::Instance();
  if (race.propsUsed > 0) {
    missions.Check(DailyMissionType::UseProp, race.propsUsed);
    achievements.Check(AchievementType::UsePropCount_Total, race.propsUsed);
  }
  if (race.endless) {
    missions.Check(DailyMissionType::ClassModel, 1);
    return;
  }
  PlayerData& profile = PlayerData::Instance();
  const std::vector<int> stars = profile.GetLevelStarState();
  // Passes the total over all levels, not this race's gain: stars of 3, 2 and 1 are reported as 6.
  achievements.Check(AchievementType::Level_Star_Count_Total, std::accumulate(stars.begin(), stars.end(), 0));
  // With the current level at 5, 4 is reported.
  achievements.Check(AchievementType::Level_Count, profile.GetCurrentChallengeLevel() - 1);
  if (!race.won) return;
  missions.Check(DailyMissionType::LevelModel, 1);
  achievements.Check(AchievementType::WinCountTotal, 1);
  if (const std::optional<AchievementType> modeWin = ModeWin(race.mode)) achievements.Check(*modeWin, 1);
}
