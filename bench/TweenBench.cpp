#include <benchmark/benchmark.h>

#include "platform/Tween.h"
#include "platform/World.h"

using namespace orvik;

// One frame of the tween engine with a screenful of interface animations: endless yoyo moves,
// so the count stays the same from frame to frame.
static void BM_TweensTick(benchmark::State& state) {
  World world;
  Tweens& tweens = world.GetTweens();
  for (int i = 0; i < state.range(0); ++i) {
    Node& node = world.CreateNode("Icon");
    tweens.LocalMove(node.Handle(), {0.0f, 10.0f, 0.0f}, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweensTick)->Arg(100)->Arg(1000);

// Sequences walk their timeline: the guide hand's kind, several steps each.
static void BM_SequencesTick(benchmark::State& state) {
  World world;
  Tweens& tweens = world.GetTweens();
  for (int i = 0; i < state.range(0); ++i) {
    const NodeHandle node = world.CreateNode("Hand").Handle();
    tweens.NewSequence()
        .Append(tweens.LocalMove(node, {0.0f, 4.0f, 0.0f}, 0.5f))
        .Append(tweens.Scale(node, glm::vec3(1.2f), 0.2f))
        .AppendInterval(0.3f)
        .AppendCallback([] {})
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) tweens.Tick(1.0f / 60.0f, 1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencesTick)->Arg(100)->Arg(1000);
