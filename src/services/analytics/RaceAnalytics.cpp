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

void RaceAnalytics::SendEvent(std::string_view eventType,
                              const std::vector<std::string>& eventParams) {
  std::string line(eventType);
  for (const std::string& param : eventParams) line += " " + param;
  Log::Info("Analytics event: ", line);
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
