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

// A line is written into a stream the channel keeps (one per nesting depth, should a part's
// output log in turn), so that logging from the fixed step allocates nothing once the stream
// has grown to the line's length.
std::ostream& BeginLine();
void EndLine(LogLevel level);

template <typename... Parts>
void Line(LogLevel level, const Parts&... parts) {
  std::ostream& out = BeginLine();
  (out << ... << parts);
  EndLine(level);
}

template <typename... Parts>
void Info(const Parts&... parts) {
  if (IsEnabled()) Line(LogLevel::Info, parts...);
}
template <typename... Parts>
void Warning(const Parts&... parts) {
  if (IsEnabled()) Line(LogLevel::Warning, parts...);
}
template <typename... Parts>
void Error(const Parts&... parts) {
  if (IsEnabled()) Line(LogLevel::Error, parts...);
}

}  // namespace Log
}  // namespace orvik
