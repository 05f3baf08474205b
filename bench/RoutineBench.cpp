#include <benchmark/benchmark.h>

#include "platform/Routine.h"
#include "platform/World.h"

using namespace orvik;

namespace {
struct Flasher : Component {
  int flashes = 0;
  Routine IEFlash() {
    for (;;) {
      ++flashes;
      co_await WaitForSeconds{0.05f};
    }
  }
};
}  // namespace

// One frame of the routine scheduler with many component routines, a few resuming each frame.
static void BM_RoutinesTick(benchmark::State& state) {
  World world;
  for (int i = 0; i < state.range(0); ++i) {
    Flasher& flasher = world.CreateNode("Item").AddComponent<Flasher>();
    flasher.StartRoutine("IEFlash", flasher.IEFlash());
  }
  for (auto _ : state) world.GetRoutines().Tick(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutinesTick)->Arg(100)->Arg(1000);
