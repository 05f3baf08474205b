// Races a level in a window, hands one prop to the player or to the opponent nearest to it,
// has it used, and writes a screenshot a few frames later: a way to look at every prop in
// flight at racing speed. --prop 0 uses none; --hold left|right takes the steering from the bot
// and holds that button from then on (a hard drift shows the camera's speed lines); --shots N
// writes N pictures a frame apart (shot-1.png … shot-N.png), to follow a shake or a flash.
// --keep 1 leaves the prop in the player's hand (the race display's prop button); --skill 1|2|3
// presses the display's speed-up, fly-bomb or shield button; --frontier N races a profile that
// has reached level N (the skill buttons show from level 3).
//
//   orvik-prop-gallery --prop 15 --by player|opponent [--level N] [--start F] [--after F]
//                      [--hold left|right] [--shots N] [--keep 1] [--skill K] [--frontier N]
//                      --out shot.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/profile/PlayerData.h"
#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/display/UIItemData.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/SceneRenderer.h"
#include "platform/UIButton.h"
#include "platform/sdl/SdlBackend.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/drivers/AutoplayDriver.h"
#include "race/drivers/AutoplayProps.h"
#include "race/drivers/PlayerCarControl.h"
#include "race/rules/CarManager.h"
#include "scenes/GameSession.h"

using namespace orvik;

namespace {

struct Options {
  int prop = 15;
  bool byPlayer = true;
  int level = 1;
  long long start = 420;
  long long after = 25;
  std::string hold;
  int shots = 1;
  bool keep = false;
  int skill = 0;
  int frontier = 1;
  std::string out = "prop.png";
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--prop") options.prop = std::atoi(value.c_str());
    else if (key == "--by") options.byPlayer = value != "opponent";
    else if (key == "--level") options.level = std::atoi(value.c_str());
    else if (key == "--start") options.start = std::atoll(value.c_str());
    else if (key == "--after") options.after = std::atoll(value.c_str());
    else if (key == "--hold" && (value == "left" || value == "right")) options.hold = value;
    else if (key == "--shots") options.shots = std::atoi(value.c_str());
    else if (key == "--out") options.out = value;
    else if (key == "--keep") options.keep = value != "0";
    else if (key == "--skill") options.skill = std::atoi(value.c_str());
    else if (key == "--frontier") options.frontier = std::atoi(value.c_str());
    else return false;
  }
  return (argc % 2) == 1 && options.prop >= 0 && options.shots >= 1;
}

// The opponent closest to the player along the track, so the camera sees what it does.
PropControl* NearestOpponent(const CarManager& cars) {
  PropControl* nearest = nullptr;
  float gap = 0.0f;
  const CarMove* player = cars.playerCarMove;
  for (std::size_t i = 1; i < cars.carMoveList.size(); ++i) {
    const float g = std::abs(cars.carMoveList[i]->moveLen - player->moveLen);
    if (nearest && g >= gap) continue;
    nearest = cars.propConList[i];
    gap = g;
  }
  return nearest;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: orvik-prop-gallery --prop ID|0 --by player|opponent [--level N] [--start F] [--after F] [--hold left|right] [--shots N]\n"
                         "                          [--keep 1] [--skill K] [--frontier N] --out PNG\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "orvik-prop-gallery";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  Files::SetDataFolder(data);
  Prefs::Load();
  PlayerData::Instance().SetGameMode("Level");
  PlayerData::Instance().SetSelectedLevel(options.level);
  PlayerData::Instance().SetCurrentChallengeLevel(options.frontier);
  std::string error;
  auto backend = SdlBackend::Create(SdlWindowOptions{}, error);
  if (!backend) {
    std::fprintf(stderr, "orvik-prop-gallery: no window: %s\n", error.c_str());
    return 1;
  }
  Renderer& renderer = backend->GetRenderer();
  SetCurrentRenderer(&renderer);
  renderer.KeepFramesForScreenshots(true);
  Device::SeedAll(1);
  int result = 0;
  {
    GameSessionOptions game;
    game.autoplay = true;
    GameSession session(*backend, renderer, game);
    session.LoadFirstScene(SceneType::GameScene);
    // The bot steers, but the props in the picture are only the one under test.
    session.Run(1);
    if (AutoplayProps* bot = session.GetWorld().FindComponent<AutoplayProps>()) bot->SetEnabled(false);
    session.Run(options.start);
    CarManager* cars = CarManager::Instance();
    PropControl* user = cars ? (options.byPlayer ? PropControl::PlayerProps() : NearestOpponent(*cars)) : nullptr;
    if (!user) {
      std::fprintf(stderr, "orvik-prop-gallery: no race to fire in\n");
      return 1;
    }
    // The opponent is brought just ahead of the player, in sight of the camera.
    if (!options.byPlayer && user->carMove) {
      user->carMove->moveLen = cars->playerCarMove->moveLen + 30.0f;
      user->carMove->xOffset = cars->playerCarMove->xOffset + 4.0f;
      user->GetNode().SetWorldPosition(user->carMove->PointAt(user->carMove->moveLen, user->carMove->xOffset));
    }
    if (options.prop > 0) {
      user->GetProp(options.prop);
      if (!options.keep) user->UseCurProp();
    }
    if (const GamePlayerUIControllor* display = GamePlayerUIControllor::Instance();
        display && options.skill >= 1 && options.skill <= 3) {
      UIItemData* const skills[] = {display->SpeedUpItemData, display->FlyBombItemData, display->ShieldItemData};
      if (UIItemData* item = skills[options.skill - 1]) item->button->Click();
    }
    PlayerCarControl* steering = PlayerCarControl::Instance();
    if (!options.hold.empty() && steering) {
      if (AutoplayDriver* bot = session.GetWorld().FindComponent<AutoplayDriver>()) bot->SetEnabled(false);
      options.hold == "left" ? steering->LeftDown() : steering->RightDown();
    }
    session.Run(options.after);
    const std::filesystem::path out = options.out;
    for (int shot = 1; shot <= options.shots; ++shot) {
      if (shot > 1) session.Run(1);
      const std::filesystem::path path = options.shots == 1
          ? out
          : out.parent_path() / (out.stem().string() + "-" + std::to_string(shot) + out.extension().string());
      if (!renderer.Screenshot(path)) result = 1;
    }
  }
  SetCurrentRenderer(nullptr);
  return result;
}
