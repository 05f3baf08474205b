#include "services/analytics/RaceAnalytics.h"

#include "platform/Log.h"

using namespace orvik;

namespace {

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

void LogEvent(std::string_view eventType, std::string_view extra, const std::vector<std::string>& eventParams) {
  std::string line(eventType);
  if (!extra.empty()) line += " (" + std::string(extra) + ")";
  for (const std::string& param : eventParams) line += " " + param;
  Log::Info("Analytics event: ", line);
}

}  // namespace

void RaceAnalytics::SendEvent(std::string_view eventType,
                              const std::vector<std::string>& eventParams) {
  LogEvent(eventType, {}, eventParams);
}

void RaceAnalytics::SendEventWithCount(std::string_view eventType, std::string_view count,
                                       const std::vector<std::string>& eventParams) {
  LogEvent(eventType, count, eventParams);
}

void RaceAnalytics::SendGiftEvent(std::string_view eventType, int giftEventType,
                                  const std::vector<std::string>& eventParams) {
  LogEvent(eventType, std::to_string(giftEventType), eventParams);
}

RaceAnalytics& RaceAnalytics::Current() {
  static RaceAnalytics fallback;
  RaceAnalytics* sink = Installed();
  return sink ? *sink : fallback;
}

RaceAnalytics* RaceAnalytics::SetCurrent(RaceAnalytics* sink) {
  RaceAnalytics* previous = Installed();
  Installed() = sink;
  return previous;
}
