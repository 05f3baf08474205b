/*
 * Times single draws from a RandomStream seeded with 1, through the integer and float forms of
 * Range over the same bounds.
 */
#include <benchmark/benchmark.h>

#include "platform/Device.h"

using namespace orvik;

static void BM_RandomIntRange(benchmark::State& state) {
  RandomStream random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(-18, 18));
}
BENCHMARK(BM_RandomIntRange);

static void BM_RandomFloatRange(benchmark::State& state) {
  RandomStream random(1);
  for (auto _ : state) benchmark::DoNotOptimize(random.Range(-18.0f, 18.0f));
}
BENCHMARK(BM_RandomFloatRange);
