/*
 * Times UI::Draw on a fixed screen that is built once, before the timed loop. The widgets hang
 * under two canvas nodes in one World, and each pass clears the same DrawList and lets the UI fill
 * it again. Nothing changes between passes, so the figure is for an unchanging screen without
 * input or animation.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/UI.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/World.h"
#include "platform/headless/CountingRenderer.h"

namespace orvik {
namespace {

// One interface frame's draw list with 200 widgets: 60 buttons (face and caption), 40
// icons, 40 labels and a panel on two canvases, as a busy screen has them.
void BM_InterfaceDrawList200Widgets(benchmark::State& state) {
  World world;
  CountingRenderer renderer({1920, 1080});
  Input input;
  UI ui(world, renderer, input);
  Node& back = world.CreateNode("Back");
  back.AddComponent<UICanvas>();
  Node& front = world.CreateNode("Front");
  front.AddComponent<UICanvas>().sortingOrder = 20;
  UIFactory::Panel(back, "Panel", {0, 0}, {900, 560}, Color(1));
  // Starts at 1 for the panel; 60 buttons add two each, then 40 icons and 39 labels bring it to
  // 200.
  int widgets = 1;
  for (int i = 0; i < 60; ++i, widgets += 2)
    UIFactory::Button(front, "Button" + std::to_string(i), {-450.0f + (i % 10) * 100.0f, 250.0f - (i / 10) * 80.0f},
                      {90, 60}, "Go " + std::to_string(i), Color(0.3f, 0.6f, 1.0f, 1.0f), 20.0f);
  for (int i = 0; i < 40; ++i, ++widgets)
    UIFactory::Icon(back, "Icon" + std::to_string(i), {-450.0f + (i % 20) * 45.0f, -200.0f - (i / 20) * 45.0f},
                    {40, 40}, i % 2 ? "coin_1" : "star");
  // Three columns, with rows 10 apart though each label is 30 high, so neighbouring rows overlap.
  for (int i = 0; i < 39; ++i, ++widgets)
    UIFactory::Label(back, "Label" + std::to_string(i), {-400.0f + (i % 3) * 300.0f, -150.0f + (i / 3) * 10.0f},
                     {280, 30}, "Race champion " + std::to_string(i), 18.0f);
  DrawList list;
  ui.Draw(list);  // warm up: glyphs baked, arrays grown
  for (auto _ : state) {
    list.Clear();
    ui.Draw(list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["widgets"] = widgets;
  // The list is cleared before each draw, so this is one frame's quads, not a sum over the passes.
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_InterfaceDrawList200Widgets);

}  // namespace
}  // namespace orvik
