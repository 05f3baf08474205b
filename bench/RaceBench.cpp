#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "race/session/GameData.h"
#include "scenes/HeadlessGame.h"

using namespace orvik;

namespace {

// The race scene the player runs, from the shipped content, with the bot at the wheel.
class BotRace {
 public:
  explicit BotRace(int level) {
    PlayerData& player = PlayerData::Instance();
    player.SetGameMode("Level");
    player.SetSelectedLevel(level);
    Device::SeedAll(1);
    GameSessionOptions options;
    options.autoplay = true;
    game = std::make_unique<HeadlessGame>(options);
    Session().LoadFirstScene(false);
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

}  // namespace

// One fixed step of a full race: the player and four opponents driving, their drivers looking
// ahead, the referee ranking and pacing, the wheels, and the contact pass over the cars. The
// steps stay inside the race (level 40 runs for about 235 race seconds).
static void BM_RaceFixedStep(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BenchFolder folder;
    BotRace race(40);
    race.RunToStart();
    race.Session().Run(100);  // past the start, cars spread out
    World& world = race.Session().GetWorld();
    for (auto _ : state) world.RunFixedStep();
    state.SetItemsProcessed(state.iterations());
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_RaceFixedStep)->Iterations(5000);

// A whole level-1 race as a player starts it, from building the scene to the results, in
// race seconds per second.
static void BM_WholeRace(benchmark::State& state) {
  Log::SetEnabled(false);
  double raceSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<BenchFolder>();
    state.ResumeTiming();
    {
      BotRace race(1);
      raceSeconds += race.RunToResults();
    }
    state.PauseTiming();
    folder.reset();
    state.ResumeTiming();
  }
  state.counters["race_s_per_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
  Log::SetEnabled(true);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);
