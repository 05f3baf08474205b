#pragma once
#include <array>
#include <string_view>

namespace orvik {

class Backend;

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
  static constexpr std::string_view kVsyncKey = "Settings.Vsync";
  static constexpr std::string_view kFrameCapKey = "Settings.FrameCap";
  static constexpr std::string_view kInterfaceScaleKey = "Settings.InterfaceScale";
  static constexpr int kMinWidth = 160, kMinHeight = 96, kMaxSide = 16384;
  // The frame caps offered, 0 for none.
  static constexpr std::array<int, 4> kFrameCaps{30, 60, 120, 0};
  // The interface drawn at this share of the largest size that fits the window, in percent.
  static constexpr int kMinInterfaceScale = 70, kMaxInterfaceScale = 100, kInterfaceScaleStep = 10;

  bool fullscreen = false;
  int width = 1280;
  int height = 768;
  bool vsync = true;
  int frameCap = 0;
  int interfaceScale = kMaxInterfaceScale;

  // The stored choice; an entry that is damaged or out of range reads as its default, with a
  // log line.
  static DisplaySettings Load();
  void Save() const;
  static bool SizeFits(int width, int height);
  static bool OfferedFrameCap(int cap);
  static bool OfferedInterfaceScale(int percent);
  // The interface scale for the drawing and the pointer (see InterfaceSpace).
  void ApplyInterfaceScale() const;
};

// What makes the race readable without telling colours apart: a palette a colour-blind player
// can tell apart (for pick-ups, props and the race display's markers), and shapes that tell
// the items apart without any colour at all. The race's pieces read it as they are built.
struct AccessibilitySettings {
  static constexpr std::string_view kSafePaletteKey = "Settings.ColourBlindPalette";
  static constexpr std::string_view kShapesKey = "Settings.ItemShapes";

  bool safePalette = false;
  bool shapes = false;

  static AccessibilitySettings Load();
  void Save() const;
  // What the game goes by: loaded when the game starts, changed by the settings page.
  static const AccessibilitySettings& Current();
  static void SetCurrent(const AccessibilitySettings& settings);
  bool operator==(const AccessibilitySettings&) const = default;
};

}  // namespace orvik
