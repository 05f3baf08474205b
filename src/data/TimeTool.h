#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

// Conversions between local dates and the texts and numbers the profile stores.
class TimeTool {
 public:
  // The text is whole seconds since 1970-01-01 00:00 local time; the result is that local date
  // and time. Text that is not such a number (or too large to count in 100-nanosecond ticks)
  // is logged and gives 1970-01-01 00:00.
  static orvik::LocalTime TimestampToDateTime(std::string_view timeStamp);
  // Whole seconds from 1970-01-01 00:00 local time to `time`.
  static std::int64_t DateTimeToTimestamp(const orvik::LocalTime& time);

  // The stored form of a date in the profile ("2024-05-01 13:45:00") and back. Nothing for
  // text in any other form or naming no real date.
  static std::string DateTimeToText(const orvik::LocalTime& time);
  static std::optional<orvik::LocalTime> TextToDateTime(std::string_view text);
};
