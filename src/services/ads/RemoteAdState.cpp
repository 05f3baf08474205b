/*
 * Turns a text of fields separated by semicolons into a checked ad state. The version is read
 * first and returned even when a later field is refused, so the caller can still tell an old state
 * from a new one. The state itself is filled in after its identifiers and frequency have passed,
 * and otherwise the problem text says which check failed.
 */
#include "services/ads/RemoteAdState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Empty fields are kept: "4;;true" gives "4", "" and "true". An empty text gives one empty field,
// so the result has at least one element and fields[0] can be read.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = text.find(';');
    fields.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return fields;
    text.remove_prefix(end + 1);
  }
}

std::optional<int> ParseVersion(std::string_view field) {
  // std::from_chars does not accept a leading plus, so it is removed first.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  int value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The end check refuses trailing characters such as "12a", and the error check a number too
  // large for int.
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

AdSwitch ParseSwitch(std::string_view field) {
  if (field == "true") return AdSwitch::On;
  if (field == "false") return AdSwitch::Off;
  // The match is exact, so "True" or an empty field also means Unchanged rather than an error.
  return AdSwitch::Unchanged;
}

bool IsSoundId(std::string_view field) {
  // An empty identifier passes, since all_of is true for an empty range.
  return field.size() <= kMaxAdIdLength && std::all_of(field.begin(), field.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.' || c == ':' || c == '/' || c == '~';
         });
}

// A plain decimal number ("3", "2.9", "-1"), truncated towards zero; no exponents, no names.
std::optional<int> ParseFrequency(std::string_view field) {
  std::string_view digits = field;
  if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // At least one digit is required before the point and, if there is a point, after it: "0.5"
  // passes, ".5" and "3." do not.
  if (whole.empty() || whole.size() > 9 || !std::all_of(whole.begin(), whole.end(), isDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), isDigit) || (point != std::string_view::npos && fraction.empty()))
    return std::nullopt;
  // The view need not end in a null character, which strtod requires, hence the string copy.
  const double value = std::strtod(std::string(field).c_str(), nullptr);
  const double truncated = std::trunc(value);
  // Truncation comes before the range check: "2.9" gives 2, "-0.5" gives 0 and is accepted, and
  // "-1" is refused.
  if (truncated < 0.0 || truncated > kMaxAdFrequency) return std::nullopt;
  return static_cast<int>(truncated);
}

}  // namespace

RemoteAdStateText ParseRemoteAdState(std::string_view text) {
  RemoteAdStateText parsed;
  // A file saved by hand ends with a line break; it is not part of the last field.
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const std::vector<std::string_view> fields = SplitFields(text);
  parsed.version = ParseVersion(fields[0]);
  if (!parsed.version) {
    parsed.problem = "the version is not a whole number";
    return parsed;
  }
  // Fields after the eighth are ignored, so a longer text is still read.
  if (fields.size() < 8) {
    parsed.problem = "it has " + std::to_string(fields.size()) + " fields, not 8";
    return parsed;
  }
  // The positions count from 0, as does the number in the message: 3 to 5 are the interstitial
  // network's identifiers and 6 is the video game's.
  for (std::size_t field : {3, 4, 5, 6}) {
    if (!IsSoundId(fields[field])) {
      parsed.problem = "field " + std::to_string(field) + " is not an identifier";
      return parsed;
    }
  }
  const std::optional<int> frequency = ParseFrequency(fields[7]);
  if (!frequency) {
    parsed.problem = "the frequency is not a number from 0 to " + std::to_string(kMaxAdFrequency);
    return parsed;
  }
  RemoteAdState state;
  state.version = *parsed.version;
  state.interstitialNetwork = ParseSwitch(fields[1]);
  state.videoNetwork = ParseSwitch(fields[2]);
  state.bannerId = fields[3];
  state.interstitialId = fields[4];
  state.rewardedId = fields[5];
  state.videoGameId = fields[6];
  state.frequency = *frequency;
  parsed.state = std::move(state);
  return parsed;
}
