#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"
#include "scenes/KeyScript.h"
#include "shared/SceneType.h"

struct ReplayFile;

class HouseAds;

struct GameSessionOptions {
  // The bot drives the player's car instead of the steering keys.
  bool autoplay = false;
  // The bot's answer to a revive offer: take it, or give up.
  bool revive = false;
  // Called once with the summary line when a race has reached its results.
  std::function<void(const std::string& summary)> onRaceFinished;
  // Called instead when the race cannot start, with the reason; the loop stops.
  std::function<void(const std::string& reason)> onRaceRefused;
  // Key presses played into the input, and what runs when they are over (with the reason
  // when the script stopped early, else empty).
  std::optional<KeyScript> script;
  std::function<void(const std::string& failure)> onScriptDone;
  // The race to play again instead (see RaceSceneOptions), or where each race is written down
  // besides last.replay, and the seed the run was started with.
  const ReplayFile* replay = nullptr;
  std::function<void()> onReplayOver;
  std::optional<std::filesystem::path> recordTo;
  std::uint64_t seed = 1;
  // Each frame's draw lists, the scene's and the interface's, are built and handed to the
  // renderer. A run that nobody watches or points at may go without: drawing only reads the
  // world, so the race is the same (RaceSceneTest holds it to that), for over a quarter less
  // work.
  bool drawFrames = true;
};

// The game running on a backend: the world with its two scenes, the game loop, input, the
// interface, the sound clock and the save points. The app runs one in a window or headless;
// the tests and the benchmarks run the same one on the headless backend, so they race the
// scene the player runs. The data folder and the sound card are set up before it.
class GameSession {
 public:
  GameSession(orvik::Backend& backend, orvik::Renderer& renderer, GameSessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // The menu, or straight into the race the profile has selected.
  void LoadFirstScene(SceneType scene);
  // Runs frames until quit, or `frames` frames when it is positive. Returns the frames run.
  long long Run(long long frames = 0);
  void Quit() { loop->Quit(); }
  // Writes everything that must survive the game stopping here. A save that fails is logged
  // once (see SaveFailures), and a player with a window also reads it on the screen.
  void SaveAll();

  orvik::World& GetWorld() { return *world; }
  orvik::GameLoop& Loop() { return *loop; }
  orvik::UI& Interface() { return *ui; }
  // The summary line of the finished race; empty until a race has reached its results.
  const std::string& RaceSummary() const { return raceSummary; }
  bool RaceRefused() const { return raceRefused; }
  // The summary of the race as it stands, finished or not; empty outside a race.
  std::string CurrentRaceSummary() const;

 private:
  void RegisterScenes();
  void PlayScript(orvik::InputEventQueue& events);
  // The backend's calls of a player who switches away, with the clock moved on meanwhile.
  void GoAway(std::int64_t seconds);
  void DrawFrame();
  void TellPlayerSaveFailed();
  // A player who looks away finds the race paused and the game silent until they come back.
  void FocusChanged(bool focused);
  // Keeps the sound off while the window is away. A scene that loads meanwhile sets the
  // player's volumes again: those are the ones to give back.
  void StayMuted();
  static constexpr float kSaveNoticeSeconds = 6.0f;

  orvik::Backend& backend;
  orvik::Renderer& renderer;
  GameSessionOptions options;
  std::unique_ptr<orvik::World> world;
  std::unique_ptr<orvik::GameLoop> loop;
  orvik::Input input;
  std::unique_ptr<orvik::UI> ui;
  orvik::DrawList drawList;
  std::unique_ptr<KeyScriptPlayer> scriptPlayer;
  std::unique_ptr<HouseAds> houseAds;
  std::string raceSummary;
  bool raceRefused = false;
  bool focused = true;
  float soundVolumeBeforeMute = 1.0f;
  float musicVolumeBeforeMute = 1.0f;
};
