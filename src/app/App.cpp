#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "app/RaceLauncher.h"
#include "app/RaceScene.h"
#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/CountingRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessBackend.h"
#include "ui/menu/DemoScene.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/sound/AudioManger.h"

#if ORVIK_HAS_WINDOW
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlPrefPath.h"
#endif

using namespace orvik;

App::App(LaunchOptions launch) : options(std::move(launch)) {}

App::~App() {
  // Nodes go first: their OnDestroy hooks may still reach the loop, the interface, the sound
  // and the renderer.
  loop.reset();
  world.reset();
  UI::SetCurrent(nullptr);
  ui.reset();
  Input::SetCurrent(nullptr);
  Audio::Set(nullptr);
  audio.reset();
  SetCurrentRenderer(nullptr);
  headlessRenderer.reset();
  backend.reset();
}

bool App::OpenDataFolder() {
  std::filesystem::path folder;
  if (options.dataDir) {
    folder = *options.dataDir;
  } else {
#if ORVIK_HAS_WINDOW
    folder = SdlPrefPath();
#endif
    if (folder.empty()) {
      const char* home = std::getenv("HOME");
      folder = std::filesystem::path(home ? home : ".") / ".local/share/orvik-kart";
    }
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "orvik-kart: cannot use the data folder %s: %s\n",
                 folder.string().c_str(), error ? error.message().c_str() : "not a folder");
    return false;
  }
  Files::SetDataFolder(folder);
  Prefs::Load();
  // The profile loads (or starts from its default document) before anything reads it.
  PlayerData::Instance();
  return true;
}

bool App::OpenBackend() {
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
    // The silent sound card of tests and bots still times its clips, so a headless run asks
    // for sounds exactly as a windowed one does.
    audio = std::make_unique<HeadlessAudio>();
    Audio::Set(audio.get());
    headlessRenderer = std::make_unique<CountingRenderer>(glm::ivec2(options.width, options.height));
    renderer = headlessRenderer.get();
    SetCurrentRenderer(renderer);
    return true;
  }
  std::string error = "this build has no window";
#if ORVIK_HAS_WINDOW
  SdlWindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.fullscreen = options.fullscreen;
  if (auto sdl = SdlBackend::Create(window, error)) {
    renderer = &sdl->GetRenderer();
    SetCurrentRenderer(renderer);
    backend = std::move(sdl);
    std::string audioError;
    if ((audio = SdlAudio::Create(audioError)))
      Audio::Set(audio.get());
    else
      Log::Warning("No sound: ", audioError);
    return true;
  }
#endif
  std::fprintf(stderr,
               "orvik-kart: no display is available (%s). Run with --headless to play without a "
               "window (for example: orvik-kart --headless --frames 600).\n",
               error.c_str());
  return false;
}

void App::DrawFrame() {
  drawList.Clear();
  BuildSceneDrawList(*world, drawList);
  ui->Draw(drawList);
  renderer->Draw(drawList);
}

void App::RegisterScenes() {
  world->RegisterScene("UIScene", [this](World& w) { BuildDemoScene(w, [this] { loop->Quit(); }); });
  RaceSceneOptions race;
  race.autoplay = options.autoplay;
  race.onFinished = [this](const std::string& summary) {
    raceSummary = summary;
    if (options.autoplay) {
      std::printf("%s\n", summary.c_str());
      std::fflush(stdout);
      loop->Quit();
    }
  };
  race.onRefused = [this](const std::string& reason) {
    std::fprintf(stderr, "orvik-kart: the race cannot start: %s\n", reason.c_str());
    raceRefused = true;
    loop->Quit();
  };
  world->RegisterScene("GameScene", [race](World& w) { BuildRaceScene(w, race); });
}

void App::ChooseRace() {
  PlayerData& player = PlayerData::Instance();
  if (options.endless) {
    player.SetGameMode("WuJin");
  } else if (options.level) {
    player.SetGameMode("Level");
    player.SetSelectedLevel(*options.level);
  }
}

bool App::LevelExists() const {
  if (!options.level) return true;
  const int levels = LevelData::Instance().GetDataRow();
  if (*options.level <= levels) return true;
  std::fprintf(stderr, "orvik-kart: there is no level %d; the levels are 1 to %d\n", *options.level, levels);
  return false;
}

void App::SaveAll() {
  if (!PlayerData::Instance().SaveData()) Log::Error("The profile could not be saved");
  Prefs::Save();
}

int App::Run() {
  // Checked before anything is written, so a mistyped level leaves no trace.
  if (!LevelExists()) return 2;
  if (!OpenDataFolder()) return 1;
  if (!OpenBackend()) return 1;
  Device::SeedAll(options.seed);

  world = std::make_unique<World>();
  World::SetCurrent(world.get());
  loop = std::make_unique<GameLoop>(*world, *backend);
  Input::SetCurrent(&input);
  ui = std::make_unique<UI>(*world, *renderer, input);
  UI::SetCurrent(ui.get());
  loop->AddHook(LoopPhase::Input, [this] {
    if (InputEventQueue* events = backend->Events()) input.Update(*events, world->time.unscaledDeltaTime);
    ui->Update();
  });
  loop->AddHook(LoopPhase::Render, [this] { DrawFrame(); });
  loop->AddHook(LoopPhase::FrameEnd, [this] {
    AudioManger::Instance().Update(world->time.unscaledDeltaTime);
    Audio::Get().Update(world->time.unscaledDeltaTime);
    Prefs::SaveIfDirty();
  });
  backend->onApplicationPause = [this](bool paused) {
    if (auto* service = PublicSceneObject::Existing()) service->OnApplicationPause(paused);
    if (paused) SaveAll();
  };

  RegisterScenes();
  ChooseRace();
  // Until the menus exist the game goes straight into the race the profile has selected.
  GlobalConst::SceneName = options.demo ? SceneType::UIScene : SceneType::GameScene;
  world->LoadSceneNow(options.demo ? "UIScene" : "GameScene");
  const long long frames = loop->Run(options.frames);
  Log::Info("orvik-kart: stopped after ", frames, " frames");
  SaveAll();
  if (raceRefused) return 1;
  if (options.autoplay && raceSummary.empty())
    if (const RaceLauncher* launcher = world->FindComponent<RaceLauncher>(true))
      std::printf("%s\n", launcher->Summary(false).c_str());
  if (options.screenshot && !renderer->Screenshot(*options.screenshot)) {
    std::fprintf(stderr, "orvik-kart: could not write the screenshot %s\n", options.screenshot->string().c_str());
    return 1;
  }
  return 0;
}
