#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/Render.h"
#include "platform/Web.h"
#include "race/replay/ReplayFile.h"
#include "scenes/GameSession.h"

// The game as the command line asks for it: the data folder, the backend with its renderer
// and sound card, and the game session running on them.
class App {
 public:
  explicit App(LaunchOptions options);
  ~App();

  // Exit status for main().
  int Run();

 private:
  bool OpenDataFolder();
  bool OpenBackend();
  // Writes the race asked for on the command line into the profile.
  void ChooseRace();
  // False, with a message, for a level the game does not have.
  bool LevelExists() const;
  // 3 when a save is still failing, 128 + N after stop signal N, else 0.
  int ExitStatus() const;
  // With --levels: starts the next level of the run; false when the run is over.
  bool RaceNextLevel();
  // A race on the command line goes straight into it; everything else opens the menu.
  bool StartsInRace() const;
  std::optional<std::string> ReadScript(std::string& problem) const;
  // --record and --replay name a file in the data folder unless they name a folder too.
  static std::filesystem::path InDataFolder(const std::filesystem::path& name);
  // Reads and checks the --replay file and makes the profile the replay's; false, with a
  // message, for a file that cannot be played.
  bool LoadReplay();
  // The replayed race's summary, told against the recorded one; then the game stops.
  void EndReplay(const std::string& summary);

  LaunchOptions options;
  std::unique_ptr<orvik::Backend> backend;
  std::unique_ptr<orvik::Renderer> headlessRenderer;
  orvik::Renderer* renderer = nullptr;
  std::unique_ptr<orvik::AudioDevice> audio;
  std::unique_ptr<orvik::Web> web;
  std::unique_ptr<GameSession> session;
  bool scriptFailed = false;
  std::optional<ReplayFile> replay;
  bool replayEnded = false;
  bool replayDiffered = false;
};
