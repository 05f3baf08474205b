#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "race/replay/ReplayFile.h"

class PlayerCommands;

// Writes the race down as it is played (see ReplayFile): where it began, taken before the
// race scene draws its first number, and the presses PlayerCommands kept. The file is
// written once, in the data folder as ReplayFile::kLastRaceName and where --record asked:
// at the results with the summary line, or when the scene ends first (a race left, a restart)
// as far as it went.
class RaceRecorder : public orvik::Component {
 public:
  // `start` holds the seed, the rules stream, the character and the profile's race values.
  void Begin(ReplayFile start, PlayerCommands& commands, std::optional<std::filesystem::path> recordTo);
  // The race reached its results.
  void Finish(const std::string& summary);

  void Update() override;
  void OnDestroy() override;

 private:
  void Write();

  ReplayFile file;
  // The scene's own queue: a scene frees its components only after every one has been told
  // it ends, so it is still there in OnDestroy.
  PlayerCommands* commands = nullptr;
  std::optional<std::filesystem::path> recordTo;
  bool finished = false;
  bool written = false;
};
