/*
 * Counts the day's play towards the missions and pays out the ones that reach their target. Check,
 * Collect and ClaimableCount begin with InitData, which starts a new day or reloads the stored
 * progress, so they work on what the profile holds. Progress is kept twice: in missionList, which
 * the rules read, and in CurNum and GetState, which are stored; index i in each belongs to mission
 * id i + 1. CurMissionId holds the missions shown in the slots and is stored separately, when a
 * day starts or a slot moves on.
 */
#include "data/daily/DailyMissionCheckManager.h"

#include <optional>

#include "data/ConvertTool.h"
#include "data/TimeTool.h"
#include "data/daily/CalendarDay.h"
#include "data/profile/PlayerData.h"
#include "data/tables/DailyMissionData.h"
#include "platform/Device.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

// The stored list at the table's length: a list written for another table is padded with 0 or
// cut, with a log line.
std::vector<int> Fitted(std::vector<int> stored, std::size_t length, const char* what) {
  // An empty list is the plain case of nothing stored yet, so it is padded without a warning.
  if (!stored.empty() && stored.size() != length)
    Log::Warning("DailyMission: the stored \"", what, "\" has ", stored.size(), " entries for ", length, " missions");
  // Entries keep their position: for five missions a stored {2, 4, 1} becomes {2, 4, 1, 0, 0}.
  // Progress therefore follows the row number, not the content of the row.
  stored.resize(length, 0);
  return stored;
}

}  // namespace

void DailyMissionCheckManager::Init() {
  DailyMissionData& table = DailyMissionData::Instance();
  missionList.clear();
  const int rows = table.GetDataRow();
  for (int id = 1; id <= rows; ++id) {
    DailyMissionDataStruct mission;
    mission.id = id;
    mission.missionName = table.GetMissionName(id);
    mission.missionDes = table.GetMissionDes(id);
    const std::optional<DailyMissionType> type = ParseEnum<DailyMissionType>(table.GetMissionType(id));
    if (!type) Log::Error(table.FileName, " row ", id, ": \"", table.GetMissionType(id), "\" is no mission type; it counts props");
    mission.missionType = type.value_or(DailyMissionType::UseProp);
    mission.missionTarget = table.GetMissionTarget(id);
    const std::string& reward = table.GetMissionReward(id);
    const std::size_t star = reward.find('*');
    // A reward of "2*5" gives code 2 and amount 5. Without a star the whole text is tried as the
    // code and the amount stays empty; the test is needed because npos + 1 wraps to 0 and would
    // read the same text again as the amount.
    const std::optional<int> code = ConvertTool::Parse<int>(std::string_view(reward).substr(0, star));
    const std::optional<int> amount =
        star == std::string::npos ? std::nullopt : ConvertTool::Parse<int>(std::string_view(reward).substr(star + 1));
    if (!code || !amount) Log::Error(table.FileName, " row ", id, ": the reward \"", reward, "\" is not code*amount; it pays nothing");
    mission.missionRewardType = code.value_or(1);
    mission.missionRewardCount = amount.value_or(0);
    mission.icon = table.GetMissionIcon(id);
    missionList.push_back(mission);
  }
  // Only starting values: the stored progress and slots come in with the first InitData.
  CurNum.assign(missionList.size(), 0);
  GetState.assign(missionList.size(), 0);
  CurMissionId = GetRandomId();
}

void DailyMissionCheckManager::InitData() {
  PlayerData& profile = PlayerData::Instance();
  const std::string stored = profile.GetDailyMissionDateTime();
  const std::optional<LocalTime> day = TimeTool::TextToDateTime(stored);
  const LocalTime now = Device::Now();
  if (day && !IsLaterDay(now, *day)) {
    LoadNum();
    std::vector<int> ids = profile.GetDailMissionCurMissionId();
    // A stored slot list of any other length is ignored, and the slots keep what they already hold
    // in memory.
    if (ids.size() == static_cast<std::size_t>(dailyMissionCount)) CurMissionId = ids;
    return;
  }
  if (!stored.empty() && !day) Log::Warning("DailyMission: the stored day \"", stored, "\" does not read; a new day starts");
  // Storing the new date makes later calls on the same day take the loading branch above. Rewards
  // reached but not collected the day before are lost when the counters are cleared.
  CurMissionId = GetRandomId();
  profile.SetDailyMissionCurMissionId(CurMissionId);
  profile.SetDailyMissionDateTime(TimeTool::DateTimeToText(now));
  RreshNum();
}

// Clears both copies of the progress. Check adds to missionCurCount and copies the result to
// CurNum, so an old value left in missionList would return to the stored list.
void DailyMissionCheckManager::RreshNum() {
  CurNum.assign(missionList.size(), 0);
  GetState.assign(missionList.size(), 0);
  for (DailyMissionDataStruct& mission : missionList) {
    mission.missionCurCount = 0;
    mission.isGetReward = false;
  }
  SaveState();
}

// Replaces the progress in memory with the stored one. Any change not yet saved is lost here, so
// whatever changes the progress must call SaveState before the next InitData.
void DailyMissionCheckManager::LoadNum() {
  PlayerData& profile = PlayerData::Instance();
  CurNum = Fitted(profile.GetDailyMissionCurNum(), missionList.size(), "CurNum");
  GetState = Fitted(profile.GetDailyMissionState(), missionList.size(), "State");
  for (std::size_t i = 0; i < missionList.size(); ++i) {
    missionList[i].missionCurCount = CurNum[i];
    missionList[i].isGetReward = GetState[i] != 0;
  }
}

void DailyMissionCheckManager::SaveState() {
  PlayerData& profile = PlayerData::Instance();
  profile.SetDailyMissionCurNum(CurNum);
  profile.SetDailyMissionState(GetState);
}

void DailyMissionCheckManager::Check(DailyMissionType type, int num) {
  InitData();
  for (std::size_t i = 0; i < missionList.size(); ++i) {
    if (missionList[i].missionType != type) continue;
    // The count is not capped at the target and goes on after the reward is collected; isGetReward
    // is what prevents a second payment.
    missionList[i].missionCurCount += num;
    CurNum[i] = missionList[i].missionCurCount;
  }
  SaveState();
}

const DailyMissionDataStruct* DailyMissionCheckManager::Mission(int id) const {
  if (id < 1 || id > static_cast<int>(missionList.size())) return nullptr;
  return &missionList[id - 1];
}

// Judges by the progress in memory, so InitData has to run first, as it does in Collect and
// ClaimableCount.
bool DailyMissionCheckManager::IsCollectable(int id) const {
  const DailyMissionDataStruct* mission = Mission(id);
  return mission && !mission->isGetReward && mission->missionCurCount >= mission->missionTarget;
}

// A chain is a run of neighbouring rows of one type: if rows 1 and 2 share a type and row 3 has
// another, 1 leads to 2 and 2 is the end. The slot must be a valid index, which Collect checks
// beforehand.
bool DailyMissionCheckManager::ChangeToNextLevelMission(int slot, int missionId) {
  const DailyMissionDataStruct* current = Mission(missionId);
  const DailyMissionDataStruct* next = Mission(missionId + 1);
  if (!current || !next || next->missionType != current->missionType) return false;
  CurMissionId[slot] = missionId + 1;
  PlayerData::Instance().SetDailyMissionCurMissionId(CurMissionId);
  return true;
}

bool DailyMissionCheckManager::Collect(int slot) {
  InitData();
  if (slot < 0 || slot >= static_cast<int>(CurMissionId.size())) return false;
  const int id = CurMissionId[slot];
  if (!IsCollectable(id)) return false;
  // IsCollectable has already shown that the id lies within the list, so id - 1 is a valid index.
  DailyMissionDataStruct& mission = missionList[id - 1];
  mission.isGetReward = true;
  GetState[id - 1] = 1;
  SaveState();
  PlayerData::Instance().AddItemNum(mission.missionRewardType == 1 ? PlayerData::ItemType::Coin : PlayerData::ItemType::Jewel,
                                    mission.missionRewardCount);
  // At the end of a chain the slot keeps the collected mission, which IsCollectable then refuses
  // for the rest of the day.
  ChangeToNextLevelMission(slot, id);
  return true;
}

int DailyMissionCheckManager::ClaimableCount() {
  InitData();
  int count = 0;
  for (int id : CurMissionId) count += IsCollectable(id) ? 1 : 0;
  return count;
}

int DailyMissionBadgeCount() { return DailyMissionCheckManager::Instance().ClaimableCount(); }
