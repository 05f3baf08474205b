/*
 * Builds and refreshes a settings page with two on/off rows and a row of sample props. A press on
 * a row goes through Change, which stores and saves the edited settings, and then through Refresh,
 * which redraws both rows and the samples from the current settings. Build makes only the layout;
 * Refresh, run from OnEnable, fills in the values.
 */
#include "ui/menu/AccessibilitySettingsPage.h"

#include <string>

#include "platform/Node.h"
#include "platform/Settings.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "props/PropPalette.h"
#include "ui/menu/MenuDialog.h"

using namespace orvik;

namespace {

std::string_view SymbolSprite(PropPalette::Symbol symbol) {
  using S = PropPalette::Symbol;
  switch (symbol) {
    case S::Cube: return "symbol_cube";
    case S::Rocket: return "symbol_rocket";
    case S::Crescent: return "symbol_crescent";
    case S::Mushroom: return "symbol_mushroom";
    case S::Flame: return "symbol_flame";
    case S::Spikes: return "symbol_spikes";
    case S::Fist: return "symbol_fist";
    case S::Blot: return "symbol_blot";
    case S::Dome: return "symbol_dome";
    case S::Target: return "symbol_target";
    case S::Bolt: return "symbol_bolt";
    case S::Chevron: return "symbol_chevron";
  }
  // A value that matches no case still gets a picture.
  return "symbol_cube";
}

// Edits a copy and hands it back whole, then saves it at once, so there is no separate apply step.
// The plain function pointer takes only lambdas without captures.
void Change(void (*edit)(AccessibilitySettings&)) {
  AccessibilitySettings settings = AccessibilitySettings::Current();
  edit(settings);
  AccessibilitySettings::SetCurrent(settings);
  settings.Save();
}

}  // namespace

AccessibilitySettingsPage& AccessibilitySettingsPage::Build(Node& page) {
  auto& self = page.AddComponent<AccessibilitySettingsPage>();
  self.palette = OptionRow::Build(page, "Palette", "Colour-blind safe colours", {-400, 105},
                                  [&self](int by) { self.StepPalette(by); }, 340.0f);
  self.shapes =
      OptionRow::Build(page, "Shapes", "Shapes on props", {-400, 50}, [&self](int by) { self.StepShapes(by); }, 340.0f);
  UIFactory::Label(page, "PreviewText", {0, -5}, {800, 34}, "The road props in a race:", 21.0f, MenuColors::kInk);
  for (int i = 0; i < kPreviewed; ++i) {
    // Centres 70 units apart: -385, -315, -245 and so on. The 60 unit ring reaches 2 units beyond
    // the 56 unit circle.
    const float x = -385.0f + 70.0f * static_cast<float>(i);
    UIFactory::Icon(page, "SwatchEdge" + std::to_string(i), {x, -65}, {60, 60}, "ring", MenuColors::kMutedInk);
    UISprite& swatch = UIFactory::Icon(page, "Swatch" + std::to_string(i), {x, -65}, {56, 56}, "circle");
    // The node's name matters: Refresh finds the symbol by it and swaps the cube for the prop's
    // own picture.
    UIFactory::Icon(swatch.GetNode(), "Symbol", {0, 0}, {44, 44}, "symbol_cube", Color(0.08f, 0.08f, 0.1f, 1.0f)).depth = 1;
    self.swatches[static_cast<std::size_t>(i)] = &swatch;
    self.symbols[static_cast<std::size_t>(i)] =
        &UIFactory::Label(page, "SwatchName" + std::to_string(i), {x, -110}, {86, 30}, "", 13.0f, MenuColors::kMutedInk);
  }
  UIFactory::Label(page, "AccessNote", {0, -175}, {820, 60},
                   "The pick-ups and the race display's markers take the same colours;\n"
                   "with shapes on, the player's marker on the track bar is a star.",
                   19.0f, MenuColors::kMutedInk);
  return self;
}

// The direction is ignored, because with two values a step either way is the same flip.
void AccessibilitySettingsPage::StepPalette(int) {
  Change([](AccessibilitySettings& settings) { settings.safePalette = !settings.safePalette; });
  Refresh();
}

void AccessibilitySettingsPage::StepShapes(int) {
  Change([](AccessibilitySettings& settings) { settings.shapes = !settings.shapes; });
  Refresh();
}

void AccessibilitySettingsPage::Refresh() {
  // Build fills the slots in order, so the last one stays null until the final swatch is made.
  if (!swatches.back()) return;  // still being built
  const AccessibilitySettings& settings = AccessibilitySettings::Current();
  palette.Show(settings.safePalette ? "On" : "Off");
  shapes.Show(settings.shapes ? "On" : "Off");
  for (int i = 0; i < kPreviewed; ++i) {
    const PropPalette::Look look = PropPalette::RoadProp(PropPalette::kFirstRoadProp + i);
    UISprite& swatch = *swatches[static_cast<std::size_t>(i)];
    swatch.color = look.colour;
    if (Node* symbol = swatch.GetNode().Find("Symbol")) {
      symbol->SetActive(settings.shapes);
      if (auto* picture = symbol->GetComponent<UISprite>()) {
        picture->SetSpriteName(SymbolSprite(look.symbol));
        // Dark on a light colour, light on a dark one.
        const float light = 0.3f * look.colour.r + 0.59f * look.colour.g + 0.11f * look.colour.b;
        picture->color = light < 0.45f ? Color(1.0f) : Color(0.08f, 0.08f, 0.1f, 1.0f);
      }
    }
    symbols[static_cast<std::size_t>(i)]->SetText(std::string(look.name));
  }
}
