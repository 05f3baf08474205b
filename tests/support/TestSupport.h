#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace orvik::test {

// A fresh, empty folder under the system's temporary folder, removed when the scope ends.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

// Collects every log line written while it lives, so a test can check what was reported.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;
  const std::vector<std::pair<LogLevel, std::string>>& Lines() const { return lines; }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines;
  Log::Sink previous;
};

std::filesystem::path SourceDir();

}  // namespace orvik::test
