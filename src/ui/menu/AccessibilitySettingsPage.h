#pragma once
#include <array>

#include "platform/Component.h"
#include "props/PropPalette.h"
#include "ui/menu/SettingRows.h"

namespace orvik {
class UISprite;
class UIText;
}  // namespace orvik

// The settings page of what makes a race readable without telling colours apart: the
// colour-blind safe palette and the items' shapes, with a preview of the road props as they
// will look. The race's items and markers take them when the race is built.
class AccessibilitySettingsPage : public orvik::Component {
 public:
  static constexpr int kPreviewed = PropPalette::kRoadProps;

  static AccessibilitySettingsPage& Build(orvik::Node& page);

  void OnEnable() override { Refresh(); }
  void StepPalette(int by);
  void StepShapes(int by);

  OptionRow palette, shapes;
  std::array<orvik::UISprite*, kPreviewed> swatches{};
  std::array<orvik::UIText*, kPreviewed> symbols{};

 private:
  void Refresh();
};
