#include "platform/Settings.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

namespace orvik {

void Settings::ResetToDefaults() {
  Prefs::DeleteKeysStartingWith(kKeyPrefix);
  Log::Info("Settings: every setting is back at its default");
}

bool DisplaySettings::SizeFits(int width, int height) {
  return width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide;
}

DisplaySettings DisplaySettings::Load() {
  DisplaySettings settings;
  settings.fullscreen = Prefs::GetInt(kFullscreenKey, 0) != 0;
  const int width = Prefs::GetInt(kWidthKey, settings.width);
  const int height = Prefs::GetInt(kHeightKey, settings.height);
  if (SizeFits(width, height)) {
    settings.width = width;
    settings.height = height;
  } else {
    Log::Warning("Settings: the window size ", width, "x", height, " is out of range; using ", settings.width,
                 "x", settings.height);
  }
  return settings;
}

void DisplaySettings::Save() const {
  Prefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  Prefs::SetInt(kWidthKey, width);
  Prefs::SetInt(kHeightKey, height);
}

}  // namespace orvik
