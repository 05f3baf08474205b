#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/headless/HeadlessBackend.h"

#if ORVIK_HAS_WINDOW
#include "platform/sdl/SdlPrefPath.h"
#endif

using namespace orvik;

App::App(LaunchOptions launch) : options(std::move(launch)) {}

App::~App() {
  // Nodes go first: their OnDestroy hooks may still reach the loop's services.
  loop.reset();
  world.reset();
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
  return true;
}

bool App::OpenBackend() {
  if (options.headless) {
    backend = std::make_unique<HeadlessBackend>();
    return true;
  }
  std::fprintf(stderr,
               "orvik-kart: no display is available. Run with --headless to play without a "
               "window (for example: orvik-kart --headless --frames 600).\n");
  return false;
}

void App::RegisterScenes() {
  world->RegisterScene("UIScene", [](World&) {});
}

void App::SaveAll() { Prefs::Save(); }

int App::Run() {
  if (!OpenDataFolder()) return 1;
  if (!OpenBackend()) return 1;
  Device::SeedAll(options.seed);

  world = std::make_unique<World>();
  World::SetCurrent(world.get());
  loop = std::make_unique<GameLoop>(*world, *backend);
  loop->AddHook(LoopPhase::FrameEnd, [] { Prefs::SaveIfDirty(); });
  backend->onApplicationPause = [this](bool paused) {
    if (paused) SaveAll();
  };

  RegisterScenes();
  world->LoadSceneNow("UIScene");
  const long long frames = loop->Run(options.frames);
  Log::Info("orvik-kart: stopped after ", frames, " frames");
  SaveAll();
  return 0;
}
