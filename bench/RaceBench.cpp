#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "BotRace.h"
#include "WholeRaces.h"
#include "platform/Log.h"

using namespace orvik;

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
  const double raceSeconds = RunWholeRaces(state, 1);
  state.counters["race_s_per_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
  Log::SetEnabled(true);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);
