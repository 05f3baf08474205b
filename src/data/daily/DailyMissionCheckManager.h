#pragma once
#include <string>
#include <vector>

#include "platform/Singleton.h"
#include "shared/DailyMissionType.h"

// One row of the daily mission table with the day's progress.
struct DailyMissionDataStruct {
  int id = 0;
  std::string missionName;
  std::string missionDes;
  DailyMissionType missionType = DailyMissionType::UseProp;
  int missionCurCount = 0;
  int missionTarget = 0;
  int missionRewardCount = 0;
  // 1 pays coins, any other code jewels.
  int missionRewardType = 1;
  bool isGetReward = false;
  std::string icon;
};

// The day's three missions and the progress of every mission of the table. Every mission of a
// type counts all day, shown or not, so the harder mission of a chain that follows a collected
// one already holds the day's progress. The missions renew on the first look of a later
// calendar day, whoever looks first: a race's report or the missions box.
class DailyMissionCheckManager : public orvik::SingletonBase<DailyMissionCheckManager> {
 public:
  static constexpr int dailyMissionTypeCount = 3;
  static constexpr int dailyMissionCount = 3;

  std::vector<DailyMissionDataStruct> missionList;
  std::vector<int> CurNum;
  std::vector<int> GetState;
  std::vector<int> CurMissionId;

  DailyMissionCheckManager() { Init(); }
  // Builds one entry per table row.
  void Init();
  // Starts a new day when the stored one is an earlier calendar day (or none), else loads the
  // day's progress.
  void InitData();
  // Adds `num` to every mission of `type`.
  void Check(DailyMissionType type, int num);
  void RreshNum();
  void LoadNum();
  void SaveState();
  static std::vector<int> GetRandomId() { return {1, 3, 5}; }
  // Moves slot `slot` on to the next mission of the chain after `missionId`; false when the
  // chain ends there.
  bool ChangeToNextLevelMission(int slot, int missionId);
  // Collects the mission shown in slot `slot` when its target is reached: pays its reward and
  // moves the slot on. False, changing nothing, otherwise.
  bool Collect(int slot);

  // The mission of table row `id`; nullptr for none.
  const DailyMissionDataStruct* Mission(int id) const;
  bool IsCollectable(int id) const;
  // Slots whose mission can be collected now (the main screen's badge).
  int ClaimableCount();
};

int DailyMissionBadgeCount();
