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
  // --fullscreen, --windowed and --size are for this run only; unset, the settings decide.
  std::optional<bool> fullscreen;
  std::optional<int> width;  // window size when windowed
  std::optional<int> height;
  bool resetSettings = false;  // put every setting back to its default; progress stays
  std::optional<std::filesystem::path> screenshot;  // the last frame, written as PNG at exit
  std::optional<int> level;  // race this level of the sequence
  std::optional<int> lastLevel;  // with --levels: race on up to this level, one after the other
  bool endless = false;      // race the endless mode
  bool autoplay = false;     // a bot steers; the race's summary is printed at its end
  bool noTutorial = false;  // the profile's tutorial steps are marked done at the start
  bool revive = false;       // the bot takes the revive a timed-out race offers (else gives up)
  std::optional<int> frameRate;  // headless: frames a second the loop is fed (default 60)
  std::optional<int> fpsCap;     // window: frames a second at most, 0 for none (default: vsync)
  // --clock: the local clock's reading at start (seconds since 1970 UTC). A window's clock runs
  // on from it in real time; a headless run's moves with its frames.
  std::optional<std::int64_t> clock;
  std::optional<std::filesystem::path> script;  // key presses to play (see scenes/KeyScript.h)
  // --record: where each race is written down as well as the data folder's last.replay;
  // --replay: the race to play again. A bare name is a file in the data folder.
  std::optional<std::filesystem::path> record;
  std::optional<std::filesystem::path> replay;
};

struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;  // empty when the line was understood
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv);
std::string UsageText();
