#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BenchFolder.h"
#include "data/profile/PlayerData.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/SceneRenderer.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/sdl/SdlBackend.h"
#include "race/session/GameData.h"
#include "scenes/GameSession.h"

using namespace orvik;

// Frames a second of a five-car race (level 7) in a 1280x768 window with nothing holding
// frames back: no vsync, no cap. Measured in wall time, because the software renderer draws on
// threads of its own. Needs a display (run under xvfb-run).
static void BM_WindowRaceFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no DISPLAY: run under xvfb-run -s \"-screen 0 1280x768x24\"");
    return;
  }
  Log::SetEnabled(false);
  {
    BenchFolder folder;
    PlayerData::Instance().SetGameMode("Level");
    PlayerData::Instance().SetSelectedLevel(7);
    Device::SeedAll(1);
    std::string error;
    auto backend = SdlBackend::Create({.title = "window bench", .width = 1280, .height = 768, .vsync = false}, error);
    if (!backend) {
      state.SkipWithError(error.c_str());
      Log::SetEnabled(true);
      return;
    }
    SetCurrentRenderer(&backend->GetRenderer());
    HeadlessAudio audio;
    Audio::Set(&audio);
    GameSessionOptions options;
    options.autoplay = true;
    {
      GameSession session(*backend, backend->GetRenderer(), options);
      session.LoadFirstScene(SceneType::GameScene);
      // Past the opening flight and the countdown, with the cars under way.
      for (int frame = 0; frame < 60 * 30; ++frame) {
        const GameData* data = session.GetWorld().FindComponent<GameData>(true);
        if (data && !data->IsPause()) break;
        session.Run(1);
      }
      session.Run(120);
      for (auto _ : state) session.Run(1);
      state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
      state.counters["quads"] = backend->GetRenderer().LastCounters().quadsDrawn;
      state.counters["items"] = backend->GetRenderer().LastCounters().itemsDrawn;
    }
    Audio::Set(nullptr);
    SetCurrentRenderer(nullptr);
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_WindowRaceFrame)->Iterations(600)->UseRealTime()->Unit(benchmark::kMillisecond);
