// Opens one of the character and stamina screens over the counter bar in a window, with the
// profile set as asked, and writes a screenshot: a way to look at each screen's states before
// the menus lead there.
//
//   orvik-screen-gallery --module CharacterDetail|TalivenZhaohuan|Strength|PropertyDisplay
//       [--own 101,203] [--show TYPE] [--coins N] [--jewels N] [--strength N]
//       [--recovered-ago SECONDS] [--seconds S] --out shot.png
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Component.h"
#include "platform/Device.h"
#include "platform/Files.h"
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
#include "ui/modules/UIManager.h"

using namespace orvik;

namespace {

struct Options {
  std::string module = "CharacterDetail";
  std::vector<int> own{101};
  int show = 1;
  int coins = 2000, jewels = 20, strength = 10;
  long long recoveredAgo = 0;
  float seconds = 1.0f;
  std::string out = "screen.png";
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--module") options.module = value;
    else if (key == "--own") {
      options.own.clear();
      std::stringstream list(value);
      for (std::string id; std::getline(list, id, ',');) options.own.push_back(std::atoi(id.c_str()));
    } else if (key == "--show") options.show = std::atoi(value.c_str());
    else if (key == "--coins") options.coins = std::atoi(value.c_str());
    else if (key == "--jewels") options.jewels = std::atoi(value.c_str());
    else if (key == "--strength") options.strength = std::atoi(value.c_str());
    else if (key == "--recovered-ago") options.recoveredAgo = std::atoll(value.c_str());
    else if (key == "--seconds") options.seconds = static_cast<float>(std::atof(value.c_str()));
    else if (key == "--out") options.out = value;
    else return false;
  }
  return (argc % 2) == 1 && ParseEnum<UISceneModuleType>(options.module).has_value();
}

// Opens the bar and the asked module once the manager has built them.
class Opener : public Component {
 public:
  Options options;
  void Update() override {
    UIManager* manager = UIManager::Instance();
    if (opened || !manager || manager->IsCreating()) return;
    opened = true;
    manager->ShowModule(UISceneModuleType::PropertyDisplay);
    const UISceneModuleType type = *ParseEnum<UISceneModuleType>(options.module);
    if (type == UISceneModuleType::CharacterDetail)
      if (auto* detail = CharacterDetailControllor::Instance()) detail->SetModelIndex(options.show - 1);
    if (type == UISceneModuleType::TalivenZhaohuan)
      if (auto* summon = static_cast<TalivenZhaohuanControllor*>(manager->GetBox(type))) summon->InitData(options.show * 100);
    if (type != UISceneModuleType::PropertyDisplay) manager->ShowModule(type);
  }

 private:
  bool opened = false;
};

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: orvik-screen-gallery --module CharacterDetail|TalivenZhaohuan|Strength|PropertyDisplay "
                 "[--own 101,203] [--show TYPE] [--coins N] [--jewels N] [--strength N] [--recovered-ago S] "
                 "[--seconds S] --out PNG\n");
    return 2;
  }
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "orvik-screen-gallery";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  Files::SetDataFolder(data);
  Prefs::Load();
  PlayerData& player = PlayerData::Instance();
  player.SetModelState(options.own);
  player.SetSelectedModel(options.own.front());
  player.SetItemNum(PlayerData::ItemType::Coin, options.coins);
  player.SetItemNum(PlayerData::ItemType::Jewel, options.jewels);
  player.SetItemNum(PlayerData::ItemType::Strength, options.strength);
  player.SetStrengthRecoverLT(Device::NowTicks() - options.recoveredAgo * Device::kTicksPerSecond);

  std::string error;
  auto backend = SdlBackend::Create(SdlWindowOptions{}, error);
  if (!backend) {
    std::fprintf(stderr, "orvik-screen-gallery: no window: %s\n", error.c_str());
    return 1;
  }
  Renderer& renderer = backend->GetRenderer();
  SetCurrentRenderer(&renderer);
  int result = 0;
  {
    GameSession session(*backend, renderer, GameSessionOptions{});
    World& world = session.GetWorld();
    world.RegisterScene("ScreenGallery", [&options](World& w) {
      Node& scene = w.CreateNode("UIScene");
      scene.AddComponent<UIManager>();
      w.CreateNode("BGManager", &scene).AddComponent<BGManager>();
      scene.AddComponent<Opener>().options = options;
    });
    GlobalConst::SceneName = SceneType::UIScene;
    world.LoadSceneNow("ScreenGallery");
    session.Run(static_cast<long long>(options.seconds * 60.0f) + 90);
    if (!renderer.Screenshot(options.out)) result = 1;
  }
  SetCurrentRenderer(nullptr);
  return result;
}
