#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvik {
class World;
}
class GameController;
class GameData;
class GameUIManager;
struct ReplayFile;

// How a race scene is run from the command line.
struct RaceSceneOptions {
  bool autoplay = false;
  // The race is shown in a window: the track items get their models.
  bool drawn = false;
  // The bot's answer to a revive offer: take it, or give up (every headless race then ends).
  bool revive = false;
  // Called once with the summary line when the race has reached its results.
  std::function<void(const std::string& summary)> onFinished;
  // Called instead when the race cannot start, with the reason.
  std::function<void(const std::string& reason)> onRefused;
  // A recorded race to play again: its presses are the only hands, and it says when the race
  // runs past the recording without reaching its results. It outlives the scene.
  const ReplayFile* replay = nullptr;
  std::function<void()> onReplayOver;
  // Otherwise the race is written down (last.replay, and here when given) with this seed.
  std::optional<std::filesystem::path> recordTo;
  std::uint64_t seed = 1;
};

// Builds the race scene: the session, the race screens, the track, the field of cars, the
// chase camera and the steering, as the level or endless race in the profile asks.
void BuildRaceScene(orvik::World& world, const RaceSceneOptions& options);

// Registers what every race spawns by name (karts, robots, effects, road and scenery models,
// the race screens).
void RegisterRaceContent(orvik::World& world);
// Registers the race screens alone, as templates of the module pool.
void RegisterRaceScreens(orvik::World& world);

// The session part of the race scene, the first thing it builds: the race record, the race's
// module manager and the session controller, in that order.
struct RaceSession {
  GameData* data = nullptr;
  GameUIManager* screens = nullptr;
  GameController* controller = nullptr;
};
RaceSession BuildRaceSession(orvik::World& world);
