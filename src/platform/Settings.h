#pragma once
#include <string_view>

namespace orvik {

// The player's settings live in the preferences store under keys that start with
// "Settings.". Everything else in the store (the profile's password, the installation's id,
// the service flags) is not a setting: the player's progress needs it, so a reset keeps it.
namespace Settings {
inline constexpr std::string_view kKeyPrefix = "Settings.";
// Forgets every setting, so each reads its default again. Saved with the store.
void ResetToDefaults();
}  // namespace Settings

// How the window is shown. The settings page remembers the player's choice here; the command
// line overrides it for one run and writes nothing.
struct DisplaySettings {
  static constexpr std::string_view kFullscreenKey = "Settings.Fullscreen";
  static constexpr std::string_view kWidthKey = "Settings.WindowWidth";
  static constexpr std::string_view kHeightKey = "Settings.WindowHeight";
  static constexpr int kMinWidth = 160, kMinHeight = 96, kMaxSide = 16384;

  bool fullscreen = false;
  int width = 1280;
  int height = 768;

  // The stored choice; a size out of range reads as the default.
  static DisplaySettings Load();
  void Save() const;
  static bool SizeFits(int width, int height);
};

}  // namespace orvik
