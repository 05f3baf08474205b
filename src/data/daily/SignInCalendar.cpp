/*
 * Works out where the player stands in the sign-in cycle and pays the day's rewards. Read turns
 * the stored count and date into a snapshot; TodayDay and Collect go by that snapshot and not by
 * the profile, so Collect belongs after a fresh Read. Collect stores the day and hands its number
 * to Grant, which pays the table's entries one by one. Read and Collect also copy the collected
 * flag to GlobalConst::IsSignIn.
 */
#include "data/daily/SignInCalendar.h"

#include <optional>
#include <utility>

#include "data/ConvertTool.h"
#include "data/GlobalConst.h"
#include "data/IDTool.h"
#include "data/TimeTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "data/tables/RewardData.h"
#include "data/tables/SignInData.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

constexpr int kCycleDays = 7;
constexpr double kSecondsPerDay = 86400.0;

std::optional<SignInGrant> GrantReward(int rewardId, int count) {
  RewardData& rewards = RewardData::Instance();
  const std::string& name = rewards.GetName(rewardId);
  // An empty name is taken as no such reward: nothing is added, and Grant logs the entry.
  if (name.empty()) return std::nullopt;
  PlayerData::Instance().AddItemNum(rewards.GetItemType(rewardId), count);
  return SignInGrant{rewards.GetIconName(rewardId), name, count};
}

}  // namespace

SignInCalendar SignInCalendar::Read() {
  SignInCalendar calendar;
  PlayerData& profile = PlayerData::Instance();
  calendar.nowTime = Device::Now();
  calendar.SignInCount = profile.GetSignInTimes();
  const std::string stored = profile.GetLastSignInDate();
  const std::optional<LocalTime> last = TimeTool::TextToDateTime(stored);
  if (!stored.empty() && !last) Log::Warning("SignIn: the last sign-in date \"", stored, "\" does not read; the cycle starts again");
  // DeltaDay stays 0 on this path, so Collect starts the count at 1.
  if (!last || calendar.SignInCount <= 0) {
    calendar.SignInCount = 0;
    calendar.IsSignIn = false;
  } else {
    calendar.DeltaDay = static_cast<double>(TimeTool::DateTimeToTimestamp(calendar.nowTime) -
                                            TimeTool::DateTimeToTimestamp(*last)) / kSecondsPerDay;
    // After a collection on Monday at 20:00, Tuesday 08:00 gives 0.5 and still counts as
    // collected, Wednesday 08:00 gives 1.5 and opens the next day, and Thursday 08:00 gives 2.5
    // and ends the streak.
    if (calendar.DeltaDay < 1.0) {
      calendar.IsSignIn = true;
    } else if (calendar.DeltaDay < 2.0) {
      calendar.IsSignIn = false;
      // A full cycle goes back to 0 only once the next day opens; until then the count stays at 7,
      // so the card still shows day 7.
      if (calendar.SignInCount >= kCycleDays) calendar.SignInCount = 0;
    } else {
      calendar.SignInCount = 0;
      calendar.IsSignIn = false;
    }
  }
  GlobalConst::IsSignIn = calendar.IsSignIn;
  return calendar;
}

int SignInCalendar::TodayDay() const {
  // Once today is collected the count includes it, so one is taken off: a count of 3 shows day 3
  // when collected and day 4 when still open. The added cycle length keeps a negative remainder
  // within 1 to 7.
  const int collected = IsSignIn ? SignInCount - 1 : SignInCount;
  return ((collected % kCycleDays) + kCycleDays) % kCycleDays + 1;
}

int SignInCalendar::Collect(std::vector<SignInGrant>* granted) {
  if (IsSignIn) return 0;
  // A count of 4 at a DeltaDay of 1.5 becomes 5. At exactly 2.0 Read has already set the count to
  // 0, so both branches give 1.
  SignInCount = DeltaDay >= 1.0 && DeltaDay <= 2.0 ? SignInCount + 1 : 1;
  // Stored before the grant, and the grant made on every platform: a day marked collected
  // has always paid out.
  PlayerData& profile = PlayerData::Instance();
  profile.SetSignInTimes(SignInCount);
  // Stores the time of the Read, not of this call, so the next 24 hours run from when the calendar
  // was read.
  profile.SetLastSignInDate(TimeTool::DateTimeToText(nowTime));
  IsSignIn = true;
  GlobalConst::IsSignIn = true;
  std::vector<SignInGrant> grants = SignInRewards::Grant(SignInCount);
  if (granted) *granted = std::move(grants);
  return SignInCount;
}

bool SignInRewards::OffersCharacter(int modelId) {
  for (int owned : PlayerData::Instance().GetModelState())
    if (IDTool::GetModelType(owned) == IDTool::GetModelType(modelId)) return false;
  return true;
}

std::vector<SignInGrant> SignInRewards::Grant(int day) {
  SignInData& table = SignInData::Instance();
  const std::vector<std::string> entries = table.GetRewardIdArr(day);
  const std::vector<int> counts = table.GetRewardCountArr(day);
  std::vector<SignInGrant> grants;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i >= counts.size()) {
      Log::Error(table.FileName, " row ", day, ": reward entry ", i + 1, " has no count; it is skipped");
      continue;
    }
    const std::string& entry = entries[i];
    // An entry "12" is reward id 12; "101^12" offers character 101 with reward 12 as the fallback.
    // A part that is not a number leaves `grant` empty, which leads to the log line at the end of
    // the loop.
    const std::size_t caret = entry.find('^');
    std::optional<SignInGrant> grant;
    if (caret == std::string::npos) {
      if (const auto rewardId = ConvertTool::Parse<int>(entry)) grant = GrantReward(*rewardId, counts[i]);
    } else {
      const auto modelId = ConvertTool::Parse<int>(std::string_view(entry).substr(0, caret));
      const auto fallback = ConvertTool::Parse<int>(std::string_view(entry).substr(caret + 1));
      if (modelId && fallback) {
        if (!OffersCharacter(*modelId)) {
          grant = GrantReward(*fallback, counts[i]);
        } else {
          PlayerData::Instance().UpdateModelState(*modelId);
          // The character is listed as one whatever the table's count says; the count applies to
          // the fallback reward.
          grant = SignInGrant{ModelData::Instance().GetPlayerIcon(*modelId), ModelData::Instance().GetName(*modelId), 1};
        }
      }
    }
    if (grant)
      grants.push_back(*grant);
    else
      Log::Error(table.FileName, " row ", day, ": reward entry \"", entry, "\" names no reward; it is skipped");
  }
  return grants;
}

std::string SignInRewards::Summary(const std::vector<SignInGrant>& grants) {
  std::string text = "Congratulations：";
  for (std::size_t i = 0; i < grants.size(); ++i) {
    if (i > 0) text += "、";
    text += grants[i].name + "x" + std::to_string(grants[i].count);
  }
  return text;
}

int SignInBadgeCount() { return SignInCalendar::Read().IsSignIn ? 0 : 1; }
