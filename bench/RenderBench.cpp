/*
 * Times two steps of preparing interface drawing: filling a DrawList with quads, and breaking a
 * paragraph into placed glyphs. Each benchmark refills one output object declared outside its
 * timed loop, and passing that object's array to DoNotOptimize keeps the compiler from dropping
 * the work.
 */
#include <benchmark/benchmark.h>

#include "platform/Font.h"
#include "platform/Render.h"

namespace {

using namespace orvik;

// A frame's interface: 200 sprites and glyphs in a grid, built into a list kept from the
// previous frame, as the game does it.
void BM_BuildDrawList200Quads(benchmark::State& state) {
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    for (int i = 0; i < 200; ++i) {
      // Twenty columns by ten rows: i = 47 is column 7, row 2, so its corner is (-150, -180).
      const glm::vec2 min(-500.0f + static_cast<float>(i % 20) * 50.0f,
                          -300.0f + static_cast<float>(i / 20) * 60.0f);
      InterfaceQuad quad = InterfaceQuad::Rect(min, min + glm::vec2(40.0f, 50.0f), Color(1.0f), 1 + i % 3);
      quad.sortOrder = i % 4;
      list.Add(quad);
    }
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_BuildDrawList200Quads);

void BM_FontLayoutParagraph(benchmark::State& state) {
  const auto font =
      Font::Load(std::filesystem::path(ORVIK_DEFAULT_RESOURCE_DIR) / "Fonts/DejaVuSans.ttf", 48.0f);
  if (!font) {
    state.SkipWithError("the interface font is missing");
    return;
  }
  // The literal breaks after \x9C because a hex escape takes every hex digit that follows, and the
  // next word starts with "be".
  const std::string paragraph =
      "Collect three stars on every level to open the next track. Coins buy upgrades for your "
      "kart; jewels revive you after a crash. Prop boxes hold missiles, banana peels, shields "
      "and more \xE2\x80\x94 fire them with the skill buttons before your rivals do. \xC3\x9C"
      "berholen Sie alle Gegner und gewinnen Sie den goldenen Pokal!";
  TextLayout layout;
  for (auto _ : state) {
    font->Layout(paragraph, {.size = 24.0f, .maxWidth = 600.0f}, layout);
    benchmark::DoNotOptimize(layout.glyphs.data());
  }
  // Counts UTF-8 bytes, not characters: the dash is three bytes and the umlaut two.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(paragraph.size()));
  state.counters["lines"] = static_cast<double>(layout.lines.size());
}
BENCHMARK(BM_FontLayoutParagraph);

}  // namespace
