#pragma once
#include <memory>

#include "app/CommandLine.h"
#include "platform/Backend.h"
#include "platform/GameLoop.h"
#include "platform/World.h"

// The running game: the data folder, the backend, the world with its scenes and the loop,
// and the save points that keep a player's progress when the game stops.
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
  // Writes everything that must survive the game stopping here.
  void SaveAll();

  LaunchOptions options;
  std::unique_ptr<orvik::Backend> backend;
  std::unique_ptr<orvik::World> world;
  std::unique_ptr<orvik::GameLoop> loop;
};
