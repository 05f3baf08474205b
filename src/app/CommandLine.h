#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the player or a script asked for on the command line.
struct LaunchOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 1;
  long long frames = 0;  // 0: run until the player quits
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
