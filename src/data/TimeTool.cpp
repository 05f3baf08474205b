/*
 * Converts between second counts, date texts and LocalTime by calendar arithmetic on local time.
 * Both readers check their text and then go through FromLocalSeconds, which also works out the
 * weekday and the universal time. DateTimeToTimestamp uses the local fields alone, so a round trip
 * gives the same count whatever the time zone or daylight saving.
 */
#include "data/TimeTool.h"

#include <cstdio>
#include <ctime>

#include "data/ConvertTool.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// The largest second count whose 100-nanosecond tick count still fits 64 bits.
constexpr std::int64_t kMaximumSeconds = INT64_MAX / 10'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Years are counted from March, so a leap day falls at the end of the year: January and February
  // belong to the year before.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01 the era is 4 and dayOfEra is 135080, so
  // 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // 0 is March, so 10 and 11 are January and February; those also need the year raised by one
  // again below.
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
}

// The local wall-clock fields of `localSeconds` (seconds since the local epoch), with the
// matching universal time for the platform clock's field.
LocalTime FromLocalSeconds(std::int64_t localSeconds) {
  LocalTime time{};
  std::int64_t days = localSeconds / kSecondsPerDay;
  std::int64_t rest = localSeconds % kSecondsPerDay;
  // Division rounds towards zero, so -1 gives day 0 and rest -1; the correction makes it day -1
  // and 86399, which is 1969-12-31 23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  CivilFromDays(days, time.year, time.month, time.day);
  time.hour = static_cast<int>(rest / 3600);
  time.minute = static_cast<int>(rest / 60 % 60);
  time.second = static_cast<int>(rest % 60);
  // Sunday is 0. Adding 11, which is 4 + 7, keeps the sum positive for negative days: -1 gives 10
  // % 7 = 3, a Wednesday.
  time.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  std::tm fields{};
  fields.tm_year = time.year - 1900;
  fields.tm_mon = time.month - 1;
  fields.tm_mday = time.day;
  fields.tm_hour = time.hour;
  fields.tm_min = time.minute;
  fields.tm_sec = time.second;
  // -1 lets mktime decide from the time zone rules whether daylight saving applies.
  fields.tm_isdst = -1;
  time.unixSeconds = static_cast<std::int64_t>(std::mktime(&fields));
  return time;
}

}  // namespace

LocalTime TimeTool::TimestampToDateTime(std::string_view timeStamp) {
  std::optional<std::int64_t> seconds = ConvertTool::Parse<std::int64_t>(timeStamp);
  if (!seconds || *seconds > kMaximumSeconds || *seconds < -kMaximumSeconds) {
    Log::Error("Time stamp \"", timeStamp, "\" is not a count of seconds");
    return FromLocalSeconds(0);
  }
  return FromLocalSeconds(*seconds);
}

std::int64_t TimeTool::DateTimeToTimestamp(const LocalTime& time) {
  return DaysFromCivil(time.year, time.month, time.day) * kSecondsPerDay + time.hour * 3600 +
         time.minute * 60 + time.second;
}

std::string TimeTool::DateTimeToText(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year, time.month,
                time.day, time.hour, time.minute, time.second);
  return text;
}

std::optional<LocalTime> TimeTool::TextToDateTime(std::string_view text) {
  // Exactly "yyyy-MM-dd HH:mm:ss".
  static constexpr std::string_view kPattern = "0000-00-00 00:00:00";
  if (text.size() != kPattern.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kPattern[i] == '0' ? !digit : text[i] != kPattern[i]) return std::nullopt;
  }
  auto number = [text](std::size_t at, std::size_t length) {
    return ConvertTool::Parse<int>(text.substr(at, length)).value_or(-1);
  };
  int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  // DaysFromCivil needs a month from 1 to 12. A day too large passes here and is caught by the
  // comparison below: 2023-02-30 becomes 2 March, and 2 is not 30.
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  LocalTime time = FromLocalSeconds(DaysFromCivil(year, month, day) * kSecondsPerDay +
                                    hour * 3600 + minute * 60 + second);
  if (time.day != day) return std::nullopt;  // 31 April and the like roll over
  return time;
}
