#pragma once
#include <memory>
#include <string>

#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"

// The race scene the player runs, from the shipped content, with the bot at the wheel.
class BotRace {
 public:
  // The level, or the endless race.
  explicit BotRace(int level, bool endless = false) {
    PlayerData& player = PlayerData::Instance();
    player.SetGameMode(endless ? "WuJin" : "Level");
    if (!endless) player.SetSelectedLevel(level);
    orvik::Device::SeedAll(1);
    GameSessionOptions options;
    options.autoplay = true;
    game = std::make_unique<HeadlessGame>(options);
    Session().LoadFirstScene(SceneType::GameScene);
  }
  GameSession& Session() { return game->Session(); }

  // Frames until the countdown has let the race go.
  void RunToStart() {
    for (int frame = 0; frame < 60 * 30; ++frame) {
      const GameData* data = Session().GetWorld().FindComponent<GameData>(true);
      if (data && !data->IsPause()) return;
      Session().Run(1);
    }
  }
  // Frames until the race has reached its results; the race seconds it ran.
  double RunToResults() {
    for (int frame = 0; frame < 60 * 60 * 16 && Session().RaceSummary().empty(); ++frame) Session().Run(1);
    const std::string& summary = Session().RaceSummary();
    const std::size_t at = summary.find("\"raceTime\":");
    return at == std::string::npos ? 0.0 : std::stod(summary.substr(at + 11));
  }

 private:
  std::unique_ptr<HeadlessGame> game;
};

