/*
 * Tracks progress through tiered achievements, one slot per type, holding the id of the tier the
 * player is working on. Init has to run first: it loads targets and stored state, then hooks Check
 * into the profile, and Check records progress through UpdateState. StateOf compares progress with
 * the target, and Collect pays out and moves the slot on. The ids and the finished set in memory
 * mirror the profile, so a change has to be made to both.
 */
#include "data/daily/AchievementCheckManager.h"

#include <algorithm>

#include "data/IDTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/AchievementData.h"
#include "data/tables/RewardData.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

constexpr int kTiers = AchievementCheckManager::AchiecementLevelMax;

// The stored list at the slots' length; a list of another length starts those slots afresh.
template <typename T>
std::vector<T> Slots(std::vector<T> stored) {
  stored.resize(AchievementCheckManager::AchievementCount, T{});
  return stored;
}

}  // namespace

void AchievementCheckManager::Init() {
  PlayerData& profile = PlayerData::Instance();
  const std::vector<int> ids = profile.GetAchievementIds();
  if (ids.size() != static_cast<std::size_t>(AchievementCount)) {
    if (!ids.empty()) Log::Warning("Achievement: the stored \"Ids\" has ", ids.size(), " entries; every achievement starts again");
    // Has to come before RefreshIds, which copies the ids stored here.
    CreateAchievement();
  }
  RefreshIds();
  AchievementData& table = AchievementData::Instance();
  DataCount = table.GetDataRow();
  // -1 marks a tier without a table row; TargetOf and Check rely on it.
  for (auto& targets : AchiecementArray) targets.fill(-1);
  for (int id = 1; id <= DataCount; ++id) {
    const int type = table.GetCheckType(id);
    const int tier = table.GetLevel(id);
    if (type < 1 || type > AchievementCount || tier < 1 || tier > kTiers) {
      Log::Error(table.FileName, " row ", id, ": type ", type, " tier ", tier, " is outside the 12 × 3 achievements");
      continue;
    }
    // The cell comes from the type and tier columns, but TargetOf finds it from the id, so rows
    // must run type by type and tier by tier: type 2, tier 3 has to be row 6, since 5 / 3 = 1 and
    // 5 % 3 = 2.
    AchiecementArray[type - 1][tier - 1] = table.GetTargetNum(id);
  }
  RefreshAlreadyDone();
  profile.achievementChecker = [](AchievementType type, int num) { AchievementCheckManager::Instance().Check(type, num); };
}

void AchievementCheckManager::CreateAchievement() {
  PlayerData& profile = PlayerData::Instance();
  std::vector<int> ids(AchievementCount);
  for (int slot = 0; slot < AchievementCount; ++slot) ids[slot] = slot * kTiers + 1;
  profile.SetAchievementIds(ids);
  profile.SetAchievementCurrentNum(std::vector<float>(AchievementCount, 0.0f));
  profile.SetAchievementState(std::vector<int>(AchievementCount, 0));
  profile.SetAchievementAreadyIsGet(std::vector<int>(AchievementCount, 0));
}

void AchievementCheckManager::RefreshIds() {
  const std::vector<int> ids = Slots(PlayerData::Instance().GetAchievementIds());
  std::copy(ids.begin(), ids.end(), AchievementIds.begin());
}

void AchievementCheckManager::RefreshAlreadyDone() {
  AchievementAlreadyDone.clear();
  for (int id : Slots(PlayerData::Instance().GetAchievementAreadyIsGet()))
    if (id != 0) AchievementAlreadyDone.insert(id);
}

int AchievementCheckManager::TargetOf(int id) const {
  const int type = (id - 1) / kTiers;
  const int tier = (id - 1) % kTiers;
  if (id < 1 || type >= AchievementCount) return -1;
  return AchiecementArray[type][tier];
}

void AchievementCheckManager::Check(AchievementType type, int num) {
  const int slot = static_cast<int>(type) - 1;
  if (slot < 0 || slot >= AchievementCount || AchiecementArray[slot][0] == -1) return;
  const int id = AchievementIds[slot];
  if (AchievementAlreadyDone.count(id) || (id - 1) / kTiers != slot) return;
  const float current = PlayerData::Instance().GetAchievementCurrentNum(slot);
  const bool cumulative = AchievementData::Instance().GetIsCumulative(id);
  UpdateState(id, slot, cumulative ? current + static_cast<float>(num) : static_cast<float>(num));
}

void AchievementCheckManager::UpdateState(int id, int index, float num) {
  PlayerData& profile = PlayerData::Instance();
  // Progress freezes once the target is reached, so a later, lower value cannot take back a reward
  // waiting to be collected. With a target of -1, progress of 0 already counts as reached and
  // nothing is written.
  if (profile.GetAchievementCurrentNum(index) >= static_cast<float>(TargetOf(id))) return;
  profile.SetAchievementCurrentNum(index, num);
}

GetState AchievementCheckManager::StateOf(int slot) {
  PlayerData& profile = PlayerData::Instance();
  // Asked first, because progress stays at or above the target after the last tier is collected.
  if (profile.GetAchievementAreadyIsGet(slot) != 0) return GetState::AfterGet;
  const int target = TargetOf(AchievementIds[slot]);
  // A tier the table lacks can never be reached.
  if (target < 0 || profile.GetAchievementCurrentNum(slot) < static_cast<float>(target)) return GetState::BeforeGet;
  return GetState::NowGet;
}

// Both types are measured on what the player already owns, so a new tier can be filled at once
// instead of waiting for the next event. The values are totals, so their rows must not be
// cumulative or Check would add them again.
void AchievementCheckManager::CheckAgainAfterGetReward(int id) {
  const std::vector<int> owned = PlayerData::Instance().GetModelState();
  const int slot = (id - 1) / kTiers;
  if (slot == static_cast<int>(AchievementType::AnyRole_Level) - 1) {
    int highest = 0;
    for (int model : owned) highest = std::max(highest, IDTool::GetModelLevel(model));
    Check(AchievementType::AnyRole_Level, highest);
  }
  if (slot == static_cast<int>(AchievementType::Role_Count_Total) - 1)
    Check(AchievementType::Role_Count_Total, static_cast<int>(owned.size()));
}

bool AchievementCheckManager::Collect(int slot) {
  if (slot < 0 || slot >= AchievementCount || StateOf(slot) != GetState::NowGet) return false;
  PlayerData& profile = PlayerData::Instance();
  AchievementData& table = AchievementData::Instance();
  const int id = AchievementIds[slot];
  if (table.GetLevel(id) < kTiers) {
    // Reset, advance, check again, in that order: Check reads the new id from AchievementIds, and
    // progress left over could already stop UpdateState. Cumulative progress carries over to the
    // next tier.
    if (!table.GetIsCumulative(id)) profile.SetAchievementCurrentNum(slot, 0.0f);
    AchievementIds[slot] = id + 1;
    profile.SetAchievementIds(slot, id + 1);
    CheckAgainAfterGetReward(id + 1);
  } else {
    profile.SetAchievementAreadyIsGet(slot, id);
    AchievementAlreadyDone.insert(id);
  }
  // id still names the tier just collected, so its rewards are the ones paid.
  const std::vector<int> rewards = table.GetRewardIdArr(id);
  const std::vector<int> counts = table.GetRewardCountArr(id);
  for (std::size_t i = 0; i < rewards.size() && i < counts.size(); ++i) {
    if (RewardData::Instance().GetName(rewards[i]).empty()) continue;
    profile.AddItemNum(RewardData::Instance().GetItemType(rewards[i]), counts[i]);
  }
  return true;
}

int AchievementCheckManager::ClaimableCount() {
  int count = 0;
  for (int slot = 0; slot < AchievementCount; ++slot) count += StateOf(slot) == GetState::NowGet ? 1 : 0;
  return count;
}

int AchievementBadgeCount() { return AchievementCheckManager::Instance().ClaimableCount(); }
