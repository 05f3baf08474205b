/*
 * Sends each log line to the installed sink, or to stderr when there is none. BeginLine hands out
 * a stream, the caller fills it and EndLine passes the text to Write. The two calls must pair up,
 * because they move the thread's depth counter in opposite directions.
 */
#include "platform/Log.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace orvik::Log {
namespace {
bool enabled = true;
Sink sink;

// The kept line streams, by nesting depth, with room made for a long line.
constexpr std::size_t kLineRoom = 512;
struct LineStreams {
  std::vector<std::unique_ptr<std::ostringstream>> byDepth;
  std::size_t depth = 0;
};
thread_local LineStreams lines;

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
  // The precision is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

std::ostream& BeginLine() {
  if (lines.depth == lines.byDepth.size()) {
    auto stream = std::make_unique<std::ostringstream>(std::string(kLineRoom, ' '));
    lines.byDepth.push_back(std::move(stream));
  }
  std::ostringstream& out = *lines.byDepth[lines.depth++];
  // Emptied, not shrunk: the buffer keeps the room it has.
  out.str(std::string());
  // str() leaves error flags set, and one failed insertion would otherwise silence later lines at
  // this depth.
  out.clear();
  return out;
}

void EndLine(LogLevel level) {
  std::ostringstream& out = *lines.byDepth[--lines.depth];
  Write(level, out.view());
}

void SetEnabled(bool on) { enabled = on; }
bool IsEnabled() { return enabled; }

Sink SetSink(Sink next) {
  Sink previous = std::move(sink);
  sink = std::move(next);
  return previous;
}

}  // namespace orvik::Log
