#pragma once
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchFolder.h"
#include "BotRace.h"

// Races `level` once per iteration, from building the scene to the results, each in a fresh
// data folder made and removed outside the timing; the race seconds run in all.
inline double RunWholeRaces(benchmark::State& state, int level) {
  double raceSeconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    auto folder = std::make_unique<BenchFolder>();
    state.ResumeTiming();
    {
      BotRace race(level);
      raceSeconds += race.RunToResults();
    }
    state.PauseTiming();
    folder.reset();
    state.ResumeTiming();
  }
  return raceSeconds;
}
