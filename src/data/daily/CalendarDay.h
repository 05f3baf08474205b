#pragma once
#include <tuple>

#include "platform/Device.h"

// Whether `today` is a later calendar date than `stored`. Dates compare as dates, so New Year
// is a new day like any other, and a clock turned back to an earlier day starts none: the daily
// counters never renew from turning the clock back.
inline bool IsLaterDay(const orvik::LocalTime& today, const orvik::LocalTime& stored) {
  return std::tie(today.year, today.month, today.day) > std::tie(stored.year, stored.month, stored.day);
}
