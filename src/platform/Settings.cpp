/*
 * Moves display and accessibility settings between Prefs entries and plain structs. Load checks
 * what it reads and falls back to defaults, while Save writes the fields unchecked. Loading does
 * not apply anything: the interface scale and the shared accessibility settings are set by
 * separate calls.
 */
#include "platform/Settings.h"

#include <algorithm>
#include <climits>

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Render.h"

namespace orvik {
namespace {

// A stored whole number, or `fallback` with a log line when it is damaged or not one `valid`
// accepts; a missing entry is the default without a word.
template <typename Valid>
int ReadChecked(std::string_view key, int fallback, Valid valid) {
  if (!Prefs::HasKey(key)) return fallback;
  // INT_MIN marks a failed read, so it can never be a valid setting. A flag stored as 2 reads well
  // but fails IsFlag, and the fallback is returned. The entry itself is left alone, so the warning
  // returns at each load until it is rewritten or deleted.
  const int value = Prefs::GetInt(key, INT_MIN);
  if (value != INT_MIN && valid(value)) return value;
  Log::Warning("Settings: ", key, " is damaged or out of range; it stays ", fallback);
  return fallback;
}

bool IsFlag(int value) { return value == 0 || value == 1; }

AccessibilitySettings current;

}  // namespace

void Settings::ResetToDefaults() {
  // Only stored entries go; structs already loaded, and the current accessibility settings, keep
  // their values until they are loaded and set again.
  Prefs::DeleteKeysStartingWith(kKeyPrefix);
  Log::Info("Settings: every setting is back at its default");
}

bool DisplaySettings::SizeFits(int width, int height) {
  return width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide;
}

bool DisplaySettings::OfferedFrameCap(int cap) {
  return std::find(kFrameCaps.begin(), kFrameCaps.end(), cap) != kFrameCaps.end();
}

bool DisplaySettings::OfferedInterfaceScale(int percent) {
  // Steps count from the minimum, not from zero, so the minimum itself always fits.
  return percent >= kMinInterfaceScale && percent <= kMaxInterfaceScale &&
         (percent - kMinInterfaceScale) % kInterfaceScaleStep == 0;
}

void DisplaySettings::ApplyInterfaceScale() const {
  // Percent becomes a factor: 125 gives 1.25.
  InterfaceSpace::SetPlayerScale(static_cast<float>(interfaceScale) / 100.0f);
}

DisplaySettings DisplaySettings::Load() {
  DisplaySettings settings;
  settings.fullscreen = ReadChecked(kFullscreenKey, 0, IsFlag) != 0;
  settings.vsync = ReadChecked(kVsyncKey, 1, IsFlag) != 0;
  settings.frameCap = ReadChecked(kFrameCapKey, settings.frameCap, OfferedFrameCap);
  settings.interfaceScale = ReadChecked(kInterfaceScaleKey, settings.interfaceScale, OfferedInterfaceScale);
  const int width = Prefs::GetInt(kWidthKey, settings.width);
  const int height = Prefs::GetInt(kHeightKey, settings.height);
  // Width and height stand or fall together: a good width with a bad height leaves both at their
  // defaults.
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
  Prefs::SetInt(kVsyncKey, vsync ? 1 : 0);
  Prefs::SetInt(kFrameCapKey, frameCap);
  Prefs::SetInt(kInterfaceScaleKey, interfaceScale);
}

AccessibilitySettings AccessibilitySettings::Load() {
  AccessibilitySettings settings;
  settings.safePalette = ReadChecked(kSafePaletteKey, 0, IsFlag) != 0;
  settings.shapes = ReadChecked(kShapesKey, 0, IsFlag) != 0;
  return settings;
}

void AccessibilitySettings::Save() const {
  Prefs::SetInt(kSafePaletteKey, safePalette ? 1 : 0);
  Prefs::SetInt(kShapesKey, shapes ? 1 : 0);
}

const AccessibilitySettings& AccessibilitySettings::Current() { return current; }
// Assigns into the same object, so references from Current see the new values.
void AccessibilitySettings::SetCurrent(const AccessibilitySettings& settings) { current = settings; }

}  // namespace orvik
