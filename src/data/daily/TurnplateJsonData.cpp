/*
 * Reads the wheel's settings from JSON properties and replaces values it cannot read with defaults
 * and a log line: no waits, no spins, or a weight of 0. LuckyWheel puts its own limits on the
 * results, such as on negative numbers.
 */
#include "data/daily/TurnplateJsonData.h"

#include <optional>
#include <string>

#include "data/ConvertTool.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

// A number written as text ("60") or as a number.
std::optional<int> ReadInteger(const Json& value) {
  if (value.is_string()) return ConvertTool::Parse<int>(value.get<std::string>());
  return JsonText::ToInt(value);
}

}  // namespace

std::vector<int> TurnplateJsonData::GetIntervalTime() {
  const Json& value = GetProperty("IntervalTime");
  if (!value.is_string()) {
    Log::Error("TurnplateJsonData: \"IntervalTime\" is not a text of seconds");
    return {};
  }
  // "0|60|120" gives 0, 60 and 120. A failed read gives an empty list, which WaitBefore treats as
  // no wait.
  std::optional<std::vector<int>> seconds = ConvertTool::StringToAnyTypeArray<int>(value.get<std::string>(), '|');
  if (!seconds) Log::Error("TurnplateJsonData: \"IntervalTime\" is not a list of seconds joined by \"|\"");
  return seconds.value_or(std::vector<int>{});
}

int TurnplateJsonData::GetTotalTime() {
  const std::optional<int> total = ReadInteger(GetProperty("TotalTime"));
  if (!total) Log::Error("TurnplateJsonData: \"TotalTime\" is not a number of spins; the wheel gives none");
  // With a total of 0 InitTimeRecover reports noTurnToday even before the first spin.
  return total.value_or(0);
}

std::vector<int> TurnplateJsonData::GetProbability() {
  const Json& list = GetProperty("NoMoneyProbability");
  std::vector<int> weights;
  if (!list.is_array()) {
    Log::Error("TurnplateJsonData: \"NoMoneyProbability\" is not a list of weights");
    return weights;
  }
  for (const Json& entry : list) {
    const std::optional<int> weight = ReadInteger(entry);
    if (!weight) Log::Error("TurnplateJsonData: a weight of \"NoMoneyProbability\" is not a number; it counts as 0");
    // An unreadable weight still takes its place, because the position is the sector number;
    // leaving it out would shift the later weights by one sector.
    weights.push_back(weight.value_or(0));
  }
  return weights;
}
