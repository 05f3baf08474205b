#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace orvik {

enum class LogLevel { Info, Warning, Error };

// The one report channel of the game. Lines go to stderr unless a sink is installed (tests
// install one to read what was logged); device builds switch the whole channel off.
namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view line);
void SetEnabled(bool enabled);
bool IsEnabled();
// Returns the previous sink so that a scope can put it back.
Sink SetSink(Sink sink);

template <typename... Parts>
std::string Join(const Parts&... parts) {
  std::ostringstream out;
  (out << ... << parts);
  return out.str();
}

template <typename... Parts>
void Info(const Parts&... parts) {
  if (IsEnabled()) Write(LogLevel::Info, Join(parts...));
}
template <typename... Parts>
void Warning(const Parts&... parts) {
  if (IsEnabled()) Write(LogLevel::Warning, Join(parts...));
}
template <typename... Parts>
void Error(const Parts&... parts) {
  if (IsEnabled()) Write(LogLevel::Error, Join(parts...));
}

}  // namespace Log
}  // namespace orvik
