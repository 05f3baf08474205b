/*
 * Gives tests a throwaway folder and a log recorder, both undone by their destructors.
 */
#include "TestSupport.h"

#include <atomic>
#include <random>

namespace orvik::test {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  std::random_device entropy;
  // The random number keeps test processes apart, the counter folders within one process.
  path = std::filesystem::temp_directory_path() /
         ("orvik-test-" + std::to_string(entropy()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so nested captures must end in reverse order.
  previous = Log::SetSink([this](LogLevel level, std::string_view line) {
    lines.emplace_back(level, std::string(line));
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous)); }

bool LogCapture::Contains(std::string_view fragment) const {
  for (const auto& [level, line] : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int count = 0;
  for (const auto& entry : lines) count += entry.first == level;
  return count;
}

std::filesystem::path SourceDir() { return ORVIK_SOURCE_DIR; }

}  // namespace orvik::test
