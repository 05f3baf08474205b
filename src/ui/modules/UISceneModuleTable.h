#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "shared/UISceneModuleType.h"

// The input layers a module can select, with the touch mask each stands for.
enum class EventLayer : std::int32_t {
  Nothing = 0,
  EveryThing = 1,
  UI = 2,            // render layer 5
  FirstDialog = 3,   // 11
  SecondDialog = 4,  // 12
  ThirdDialog = 5,   // 13
  FourthDialog = 6,  // 14
  Guide = 7,         // 17
};

// Which of the backdrop's two pictures a module shows behind it.
enum class MaskType : std::int32_t { BlackBG = 0, ImageBG = 1, Both = 2 };

// The interface's canvases from back to front: full-screen pages, then three dialog tiers.
enum class ModuleCanvas : std::int32_t { None = -1, UICanvas = 0, FirstCanvas, SecondCanvas, ThirdCanvas };

// A manager's box for a module: its place in the creation order (from 1) and its canvas.
struct ModuleBox {
  int order = 0;
  ModuleCanvas canvas = ModuleCanvas::None;
  bool Exists() const { return order > 0; }
};

// One row of the module table.
struct UISceneModuleInfo {
  UISceneModuleType type;
  ModuleBox menu;
  ModuleBox race;
  std::optional<EventLayer> eventLayer;  // none: the input layer stays as it was
  std::optional<MaskType> backdrop;      // none: the backdrop stays as it was
  int backdropTier = 0;                  // 0: transparent; 1 to 4: the dialog tiers
};

namespace UISceneModuleTable {

constexpr int kModuleCount = 62;

// The row of a type; a value outside the enumeration logs and gets a row that has no boxes and
// changes nothing.
const UISceneModuleInfo& Get(UISceneModuleType type);
std::string_view Name(UISceneModuleType type);
// The types a scene's manager builds, in creation order.
std::span<const UISceneModuleType> CreationOrder(bool raceScene);

std::uint32_t Mask(EventLayer layer);
std::string_view LayerName(EventLayer layer);
// The render layer a module's content is on: its tier's (5 for pages, 11 to 14 for the
// dialog tiers, 17 for the guide).
int ContentLayer(UISceneModuleType type);
// The backdrop of a dialog tier: render layer 10 + tier, sorting order 20 x tier.
inline int TierLayer(int tier) { return 10 + tier; }
inline int TierSortingOrder(int tier) { return 20 * tier; }
// A module draws just above its tier's backdrop, and modules of one tier by canvas from back
// to front.
int ModuleSortingOrder(UISceneModuleType type, ModuleCanvas canvas);

}  // namespace UISceneModuleTable
