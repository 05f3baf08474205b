#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "Barrage.h"
#include "BenchFolder.h"
#include "BotRace.h"
#include "WholeRaces.h"
#include "platform/Log.h"
#include "platform/World.h"

using namespace orvik;

namespace {
constexpr int kLiveProjectiles = 30;
}  // namespace

// One fixed step of the busiest race (level 40, five cars) with about 30 projectiles and
// hazards flying or lying on the road, topped up between steps. The pools are warmed first,
// so "allocs_per_step" counts what the step itself still allocates with everything in flight
// (compare BM_RaceFixedStepWithItems, the same race without the barrage: the difference is
// what the projectiles add); "live" is the projectiles out during the measured steps.
static void BM_RaceFixedStepWith30Projectiles(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    BenchFolder folder;
    BotRace race(40);
    race.RunToStart();
    race.Session().Run(100);
    World& world = race.Session().GetWorld();
    Barrage barrage(world, kLiveProjectiles);
    for (int warm = 0; warm < 600; ++warm) {
      barrage.TopUp();
      world.RunFixedStep();
    }
    std::uint64_t allocations = 0;
    double live = 0.0;
    for (auto _ : state) {
      state.PauseTiming();
      barrage.TopUp();
      live += barrage.Live();
      state.ResumeTiming();
      const std::uint64_t before = AllocationCount();
      world.RunFixedStep();
      allocations += AllocationCount() - before;
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["live"] = live / steps;
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_RaceFixedStepWith30Projectiles)->Iterations(2000);

// A whole level-7 elimination race (five cars, prop boxes on the road, the bot and the
// opponents firing what they pick up) from building the scene to the results, in race seconds
// per processor second.
static void BM_WholeRaceWithProps(benchmark::State& state) {
  Log::SetEnabled(false);
  const double raceSeconds = RunWholeRaces(state, 7);
  state.counters["race_s_per_cpu_s"] = benchmark::Counter(raceSeconds, benchmark::Counter::kIsRate);
  Log::SetEnabled(true);
}
BENCHMARK(BM_WholeRaceWithProps)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
