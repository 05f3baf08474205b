#include <benchmark/benchmark.h>

#include "platform/GameLoop.h"
#include "platform/headless/HeadlessBackend.h"

using namespace orvik;

namespace {
struct Mover : Component {
  float x = 0.0f;
  void FixedUpdate() override { x += 0.02f; }
  void Update() override { GetNode().localPosition.x = x; }
};
}  // namespace

// The loop's own cost per frame with a race-sized scene: components stepped in phase order,
// frame updates, routines, tweens and the destroy flush.
static void BM_GameLoopFrame(benchmark::State& state) {
  World world;
  HeadlessBackend backend;
  backend.SetFrameSeconds(0.02f);  // one fixed step per frame
  GameLoop loop(world, backend);
  for (int i = 0; i < state.range(0); ++i) world.CreateNode("Mover").AddComponent<Mover>();
  for (auto _ : state) loop.Frame();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GameLoopFrame)->Arg(100)->Arg(300)->Arg(1000);
