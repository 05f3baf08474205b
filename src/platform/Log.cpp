#include "platform/Log.h"

#include <cstdio>

namespace orvik::Log {
namespace {
bool enabled = true;
Sink sink;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Write(LogLevel level, std::string_view line) {
  if (!enabled) return;
  if (sink) {
    sink(level, line);
    return;
  }
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

void SetEnabled(bool on) { enabled = on; }
bool IsEnabled() { return enabled; }

Sink SetSink(Sink next) {
  Sink previous = std::move(sink);
  sink = std::move(next);
  return previous;
}

}  // namespace orvik::Log
