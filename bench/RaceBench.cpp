#include <benchmark/benchmark.h>

#include "../tests/race/RaceTestScene.h"
#include "platform/Log.h"

using namespace orvik;

// One fixed step of a full race: the player and four opponents driving, their drivers looking
// ahead, the referee ranking and pacing, the wheels, and the contact pass over the cars.
static void BM_RaceFixedStep(benchmark::State& state) {
  Log::SetEnabled(false);
  {
    racetest::Scene scene;
    scene.Start(GameLevelModel::Rank);
    scene.Step(100);  // past the start, cars spread out
    for (auto _ : state) scene.world.RunFixedStep();
    state.SetItemsProcessed(state.iterations());
  }
  Log::SetEnabled(true);
}
BENCHMARK(BM_RaceFixedStep);
