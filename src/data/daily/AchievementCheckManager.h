#pragma once
#include <array>
#include <set>
#include <vector>

#include "platform/Singleton.h"
#include "shared/AchievementType.h"

// What an achievement slot shows.
enum class GetState { NowGet = 1, BeforeGet = 2, AfterGet = 3 };

// Twelve achievements of three tiers each. A slot tracks the tier in progress of one type; its
// progress, the tier tracked and whether the last tier was collected live in the profile's
// "Achievement" map. The profile reports every coin and jewel gained and every change of the
// owned characters; the results report the races.
class AchievementCheckManager : public orvik::SingletonBase<AchievementCheckManager> {
 public:
  static constexpr int AchievementCount = 12;
  static constexpr int AchiecementLevelMax = 3;

  std::array<int, AchievementCount> AchievementIds{};
  int DataCount = 0;
  std::array<std::array<int, AchiecementLevelMax>, AchievementCount> AchiecementArray{};
  std::set<int> AchievementAlreadyDone;

  AchievementCheckManager() { Init(); }
  // Reads the slots from the profile (starting afresh when "Ids" is not 12 entries) and the
  // targets from the table, and listens to the profile's reports.
  void Init();
  void CreateAchievement();
  void Check(AchievementType type, int num);
  void UpdateState(int id, int index, float num);
  // Re-reports what the owned characters already are, for the tier that follows `id`.
  void CheckAgainAfterGetReward(int id);
  void RefreshIds();
  void RefreshAlreadyDone();

  GetState StateOf(int slot);
  int TargetOf(int id) const;
  // Collects the tier slot `slot` has reached: pays its rewards and moves the slot to the next
  // tier (or marks the achievement done after the third). False, changing nothing, otherwise.
  bool Collect(int slot);
  // Slots whose tier can be collected now (the main screen's badge).
  int ClaimableCount();
};

int AchievementBadgeCount();
