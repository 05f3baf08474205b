/*
 * Holds the analytics sink in use and supplies the default one, which writes each report to the
 * log. Current falls back to that default whenever no sink is installed. The three event methods
 * share one formatter, LogEvent.
 */
#include "services/analytics/RaceAnalytics.h"

#include "platform/Log.h"

using namespace orvik;

namespace {

// Returns a reference to the pointer so that SetCurrent can replace it.
RaceAnalytics*& Installed() {
  static RaceAnalytics* sink = nullptr;
  return sink;
}

}  // namespace

void RaceAnalytics::LogLevel(LogLevelType type, int level) {
  Log::Info("Level log ", static_cast<int>(type), " for level ", level);
}

void RaceAnalytics::StartLevel(int level) { Log::Info("Start the level: ", level); }
void RaceAnalytics::FailLevel(int level) { Log::Info("Failure level: ", level); }
void RaceAnalytics::FinishLevel(int level) { Log::Info("Complete the level: ", level); }

namespace {

// One log line, written part by part into the log's kept line: nothing is put together first.
void LogEvent(std::string_view eventType, std::string_view extra, int number, RaceAnalytics::EventParams eventParams) {
  // Tested before the line is begun, so a disabled log costs no formatting.
  if (!Log::IsEnabled()) return;
  std::ostream& line = Log::BeginLine();
  line << "Analytics event: " << eventType;
  if (!extra.empty()) line << " (" << extra << ")";
  // A negative number means there is none. Zero is a real gift kind and must print, as in
  // "Gift_Coin (0)".
  if (number >= 0) line << " (" << number << ")";
  for (const std::string_view param : eventParams) line << " " << param;
  Log::EndLine(LogLevel::Info);
}

}  // namespace

void RaceAnalytics::SendEvent(std::string_view eventType, EventParams eventParams) {
  LogEvent(eventType, {}, -1, eventParams);
}

void RaceAnalytics::SendEventWithCount(std::string_view eventType, std::string_view count, EventParams eventParams) {
  LogEvent(eventType, count, -1, eventParams);
}

void RaceAnalytics::SendGiftEvent(std::string_view eventType, int giftEventType, EventParams eventParams) {
  LogEvent(eventType, {}, giftEventType, eventParams);
}

RaceAnalytics& RaceAnalytics::Current() {
  static RaceAnalytics fallback;
  RaceAnalytics* sink = Installed();
  return sink ? *sink : fallback;
}

// Takes no ownership: the caller keeps the sink alive while it is installed, and can pass the
// returned pointer back to restore the previous state.
RaceAnalytics* RaceAnalytics::SetCurrent(RaceAnalytics* sink) {
  RaceAnalytics* previous = Installed();
  Installed() = sink;
  return previous;
}
