#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Settings.h"
#include "ui/menu/SettingRows.h"

namespace orvik {
class Backend;
}

// The settings page of the window: fullscreen or windowed, the window's size from the
// display's own modes, vsync, the frame cap and the interface scale. Each change applies at
// once and is kept; the command line's --fullscreen, --windowed and --size choose for one run
// and are kept only when chosen here.
class DisplaySettingsPage : public orvik::Component {
 public:
  static DisplaySettingsPage& Build(orvik::Node& page);

  void OnEnable() override;
  void StepWindow(int by);
  void StepResolution(int by);
  void StepVsync(int by);
  void StepFrameCap(int by);
  void StepInterfaceScale(int by);

  OptionRow window, resolution, vsync, frameCap, interfaceScale;

 private:
  // The sizes on offer: the display's modes and the window's own, largest first.
  std::vector<glm::ivec2> Sizes() const;
  // Stores what `copy` takes from the page, and nothing else: a size the command line chose
  // for this run is not kept because the player switched vsync.
  template <typename Copy>
  void Keep(Copy copy);
  void Refresh();

  orvik::DisplaySettings chosen;
};
