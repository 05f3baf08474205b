#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "platform/Audio.h"
#include "platform/Backend.h"
#include "platform/GameLoop.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/UI.h"
#include "platform/World.h"

// The running game: the data folder, the backend with its renderer and sound, the world with
// its scenes and the loop, and the save points that keep a player's progress when it stops.
class App {
 public:
  explicit App(LaunchOptions options);
  ~App();

  // Exit status for main().
  int Run();

 private:
  bool OpenDataFolder();
  bool OpenBackend();
  void RegisterScenes();
  // Writes the race asked for on the command line into the profile.
  void ChooseRace();
  // False, with a message, for a level the game does not have.
  bool LevelExists() const;
  void DrawFrame();
  // Writes everything that must survive the game stopping here.
  void SaveAll();

  LaunchOptions options;
  std::unique_ptr<orvik::Backend> backend;
  std::unique_ptr<orvik::Renderer> headlessRenderer;
  orvik::Renderer* renderer = nullptr;
  std::unique_ptr<orvik::AudioDevice> audio;
  std::unique_ptr<orvik::World> world;
  std::unique_ptr<orvik::GameLoop> loop;
  orvik::Input input;
  std::unique_ptr<orvik::UI> ui;
  orvik::DrawList drawList;
  std::string raceSummary;
  bool raceRefused = false;
};
