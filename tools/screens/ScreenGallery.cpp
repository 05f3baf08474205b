// Opens one of the menu screens over the counter bar in a window, with the profile and the
// clock set as asked, presses keys on it if told to, and writes a screenshot: a way to look at
// each screen's states before the menus lead there.
//
//   orvik-screen-gallery --module CharacterDetail|TalivenZhaohuan|Strength|PropertyDisplay|SignIn|Turnplate|
//                                 DailyMission|Achievement|ConvertCenter
//       [--own 101,203] [--show TYPE] [--coins N] [--jewels N] [--strength N] [--score N]
//       [--items Apple=7,Pear=2] [--missions UseProp=5,LevelModel=2] [--gain-coins N]
//       [--recovered-ago SECONDS] [--clock YYYY-MM-DDTHH:MM:SS] [--signed-in DAYS@HOURS_AGO]
//       [--spins-used N] [--spun-ago SECONDS] [--keys Down,Enter,Escape] [--seconds S] --out shot.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/GlobalConst.h"
#include "data/TimeTool.h"
#include "data/daily/AchievementCheckManager.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "data/profile/PlayerData.h"
#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/InputEvents.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/Prefs.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/GameSession.h"
#include "ui/character/CharacterDetailControllor.h"
#include "ui/character/TalivenZhaohuanControllor.h"
#include "ui/menu/BGManager.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIManager.h"

using namespace orvik;

namespace {

// The defaults give a usable profile when only --module and --out are passed. Parse overwrites
// single fields, and the Opener gets its own copy of the result.
struct Options {
  std::string module = "CharacterDetail";
  std::vector<int> own{101};
  int show = 1;
  int coins = 2000, jewels = 20, strength = 10;
  long long recoveredAgo = 0;
  std::string clock;
  int signedInDays = 0;
  long long signedInHoursAgo = 0;
  int score = 0, spinsUsed = 0;
  long long spunAgo = 0;
  std::vector<Key> keys;
  std::vector<std::pair<std::string, int>> items, missions;
  int gainCoins = 0;
  float seconds = 1.0f;
  std::string out = "screen.png";
};

// Names must match exactly, including case. An unknown one yields nothing, which makes Parse
// reject the whole command line.
std::optional<Key> KeyNamed(const std::string& name) {
  const struct {
    const char* name;
    Key key;
  } keys[] = {{"Left", Key::Left}, {"Right", Key::Right}, {"Up", Key::Up}, {"Down", Key::Down},
              {"Enter", Key::Enter}, {"Escape", Key::Escape}};
  for (const auto& entry : keys)
    if (name == entry.name) return entry.key;
  return std::nullopt;
}

// Reads the arguments as key and value pairs. The loop stops before a key without a value, and the
// parity test at the end rejects it: three arguments make argc 4, which is even, so the result is
// false.
bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--module") options.module = value;
    else if (key == "--own") {
      // The list replaces the default character 101 instead of adding to it.
      options.own.clear();
      std::stringstream list(value);
      for (std::string id; std::getline(list, id, ',');) options.own.push_back(std::atoi(id.c_str()));
    } else if (key == "--show") options.show = std::atoi(value.c_str());
    else if (key == "--coins") options.coins = std::atoi(value.c_str());
    else if (key == "--jewels") options.jewels = std::atoi(value.c_str());
    else if (key == "--strength") options.strength = std::atoi(value.c_str());
    else if (key == "--recovered-ago") options.recoveredAgo = std::atoll(value.c_str());
    else if (key == "--score") options.score = std::atoi(value.c_str());
    else if (key == "--clock") options.clock = value;
    else if (key == "--signed-in") {
      // Conversion stops at the @, so 3@20 gives 3 days here and 20 hours below; without an @ the
      // hours are 0.
      options.signedInDays = std::atoi(value.c_str());
      const std::size_t at = value.find('@');
      options.signedInHoursAgo = at == std::string::npos ? 0 : std::atoll(value.c_str() + at + 1);
    } else if (key == "--items" || key == "--missions") {
      std::stringstream list(value);
      for (std::string pair; std::getline(list, pair, ',');) {
        // For Apple=7 the sign is at index 5, so the name is the first 5 characters and the count
        // is read from the one after the sign.
        const std::size_t equals = pair.find('=');
        if (equals == std::string::npos) return false;
        (key == "--items" ? options.items : options.missions)
            .emplace_back(pair.substr(0, equals), std::atoi(pair.c_str() + equals + 1));
      }
    } else if (key == "--gain-coins") options.gainCoins = std::atoi(value.c_str());
    else if (key == "--spins-used") options.spinsUsed = std::atoi(value.c_str());
    else if (key == "--spun-ago") options.spunAgo = std::atoll(value.c_str());
    else if (key == "--keys") {
      std::stringstream list(value);
      for (std::string name; std::getline(list, name, ',');) {
        const std::optional<Key> pressed = KeyNamed(name);
        if (!pressed) return false;
        options.keys.push_back(*pressed);
      }
    } else if (key == "--seconds") options.seconds = static_cast<float>(std::atof(value.c_str()));
    else if (key == "--out") options.out = value;
    else return false;
  }
  // Checking the module name here is what lets the Opener dereference its own ParseEnum result
  // without a test.
  return (argc % 2) == 1 && ParseEnum<UISceneModuleType>(options.module).has_value();
}

// Opens the bar and the asked module once the manager has built them, then presses the keys,
// one every few frames.
class Opener : public Component {
 public:
  Options options;
  InputEventQueue* events = nullptr;
  // Runs in two stages. Until the manager exists and has finished creating, each frame returns and
  // tries again; the screens are then opened once, and later frames only feed keys.
  void Update() override {
    UIManager* manager = UIManager::Instance();
    if (opened) {
      PressNextKey();
      return;
    }
    if (!manager || manager->IsCreating()) return;
    opened = true;
    // The loading page that would switch the keys on at the end of a load is not run here.
    PublicSceneObject::Instance().SetReceiveAndroidBackKeyEvent(true);
    manager->ShowModule(UISceneModuleType::PropertyDisplay);
    // The type shown is set before the module opens. With --show 2 the detail screen gets the
    // zero-based index 1, while the summon screen gets the model id 200.
    const UISceneModuleType type = *ParseEnum<UISceneModuleType>(options.module);
    if (type == UISceneModuleType::CharacterDetail)
      if (auto* detail = CharacterDetailControllor::Instance()) detail->SetModelIndex(options.show - 1);
    if (type == UISceneModuleType::TalivenZhaohuan)
      if (auto* summon = static_cast<TalivenZhaohuanControllor*>(manager->GetBox(type))) summon->InitData(options.show * 100);
    // The bar was already shown above, so asking for it as the module must not show it a second
    // time.
    if (type != UISceneModuleType::PropertyDisplay) manager->ShowModule(type);
  }

 private:
  // The run length in main adds the same 20 frames for each key as a plain number, so the two must
  // change together.
  static constexpr int kFramesPerKey = 20;
  void PressNextKey() {
    // The frame counter comes last in the test, so it advances only while keys are left. The first
    // key goes out on the 20th call after opening, the second on the 40th.
    if (!events || nextKey >= options.keys.size() || ++frames % kFramesPerKey != 0) return;
    // Down and up are queued together, so a key is never left held between presses.
    events->Push(InputEvent::KeyEvent(InputEventType::KeyDown, options.keys[nextKey]));
    events->Push(InputEvent::KeyEvent(InputEventType::KeyUp, options.keys[nextKey]));
    ++nextKey;
  }

  // Set before the modules are shown, so the opening stage cannot run twice.
  bool opened = false;
  int frames = 0;
  std::size_t nextKey = 0;
};

}  // namespace

// Prepares the profile, opens the window, runs the screen and saves the picture. Exit status: 0
// done; 1 no window or no picture written; 2 a bad command line or clock.
int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: orvik-screen-gallery --module CharacterDetail|TalivenZhaohuan|Strength|PropertyDisplay|SignIn|Turnplate|"
                 "DailyMission|Achievement|ConvertCenter [--items Apple=7] [--missions UseProp=5] [--gain-coins N] "
                 "[--own 101,203] [--show TYPE] [--coins N] [--jewels N] [--strength N] [--score N] [--recovered-ago S] "
                 "[--clock YYYY-MM-DDTHH:MM:SS] [--signed-in DAYS@HOURS_AGO] [--spins-used N] [--spun-ago S] "
                 "[--keys Down,Enter,Escape] [--seconds S] --out PNG\n");
    return 2;
  }
  // The folder is emptied on each run so that a profile left by an earlier one cannot show
  // through. This has to happen before Prefs::Load reads from it.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "orvik-screen-gallery";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  if (!options.clock.empty()) {
    std::string text = options.clock;
    if (const std::size_t t = text.find('T'); t != std::string::npos) text[t] = ' ';
    const std::optional<LocalTime> clock = TimeTool::TextToDateTime(text);
    if (!clock) {
      std::fprintf(stderr, "orvik-screen-gallery: --clock wants YYYY-MM-DDTHH:MM:SS\n");
      return 2;
    }
    // The clock must be set before the profile is filled, because the recovery, sign-in and spin
    // times below are counted back from the current time.
    Device::SetClock(clock->unixSeconds, false);
  }
  Files::SetDataFolder(data);
  Prefs::Load();
  PlayerData& player = PlayerData::Instance();
  player.SetModelState(options.own);
  // The first id in the list becomes the selected character: --own 203,101 selects 203.
  player.SetSelectedModel(options.own.front());
  player.SetItemNum(PlayerData::ItemType::Coin, options.coins);
  player.SetItemNum(PlayerData::ItemType::Jewel, options.jewels);
  player.SetItemNum(PlayerData::ItemType::Strength, options.strength);
  // Seconds are turned into ticks, so --recovered-ago 90 puts the last recovery 90 seconds before
  // the game's present time.
  player.SetStrengthRecoverLT(Device::NowTicks() - options.recoveredAgo * Device::kTicksPerSecond);
  player.SetItemNum(PlayerData::ItemType::Score, options.score);
  // With 3@20 the profile has 3 sign-ins, the last one 20 x 3600 = 72000 seconds ago. With 0 days
  // both fields stay untouched and the hours are ignored.
  if (options.signedInDays > 0) {
    player.SetSignInTimes(options.signedInDays);
    player.SetLastSignInDate(TimeTool::DateTimeToText(TimeTool::TimestampToDateTime(
        std::to_string(TimeTool::DateTimeToTimestamp(Device::Now()) - options.signedInHoursAgo * 3600))));
  }
  for (const auto& [name, count] : options.items) player.SetItemNum(name, count);
  // A name that is no mission type is passed over without a message, unlike an unknown key name,
  // which stops the program.
  for (const auto& [name, count] : options.missions)
    if (const std::optional<DailyMissionType> type = ParseEnum<DailyMissionType>(name))
      DailyMissionCheckManager::Instance().Check(*type, count);
  // The manager has to exist before the coins are added, so that it can count them as gained; the
  // --coins amount was set earlier as a starting balance.
  AchievementCheckManager::Instance();
  if (options.gainCoins > 0) player.AddItemNum(PlayerData::ItemType::Coin, options.gainCoins);
  player.SetLastTurnplateDate();
  player.SetUseTurnplateTime(options.spinsUsed);
  player.SetLastTurnplateRecoverLT(Device::NowTicks() - options.spunAgo * Device::kTicksPerSecond);

  std::string error;
  auto backend = SdlBackend::Create(SdlWindowOptions{}, error);
  if (!backend) {
    std::fprintf(stderr, "orvik-screen-gallery: no window: %s\n", error.c_str());
    return 1;
  }
  Renderer& renderer = backend->GetRenderer();
  // The picture is read after the frame is shown, which only a frame drawn off screen allows.
  renderer.KeepFramesForScreenshots(true);
  SetCurrentRenderer(&renderer);
  int result = 0;
  {
    // The inner block ends the session before the current renderer is cleared, while the backend
    // it draws through still exists.
    GameSession session(*backend, renderer, GameSessionOptions{});
    World& world = session.GetWorld();
    InputEventQueue* events = backend->Events();
    // The options are captured by reference, which holds because they live in main longer than the
    // session does; the event queue belongs to the backend.
    world.RegisterScene("ScreenGallery", [&options, events](World& w) {
      Node& scene = w.CreateNode("UIScene");
      scene.AddComponent<UIManager>();
      w.CreateNode("BGManager", &scene).AddComponent<BGManager>();
      Opener& opener = scene.AddComponent<Opener>();
      opener.options = options;
      opener.events = events;
    });
    // Set before the load, so that components built with the scene already find the menu scene as
    // the current one.
    GlobalConst::SceneName = SceneType::UIScene;
    world.LoadSceneNow("ScreenGallery");
    // One second without keys gives 60 + 90 = 150 frames; three keys add 60. The last key is thus
    // pressed before the picture as long as building and opening the screens fits in those 150.
    session.Run(static_cast<long long>(options.seconds * 60.0f) + 90 +
                static_cast<long long>(options.keys.size()) * 20);
    // A failed picture only changes the exit status, so the session and renderer are still taken
    // down in order.
    if (!renderer.Screenshot(options.out)) result = 1;
  }
  SetCurrentRenderer(nullptr);
  return result;
}
