/*
 * Stores display and accessibility choices through Prefs, reads them back after a simulated
 * restart, and checks how the player's scale changes the interface layout. The fixture sends the
 * data folder to a temporary one and clears the process-wide state around each test, so no test
 * sees another's entries.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

class StoredSettings : public testing::Test {
 protected:
  StoredSettings() {
    Files::SetDataFolder(temp.Path());
    Prefs::Reset();
  }
  // Preferences, data folder and player scale are shared by the whole process, so leaving one set
  // would leak into later tests.
  ~StoredSettings() override {
    Prefs::Reset();
    Files::SetDataFolder({});
    InterfaceSpace::SetPlayerScale(1.0f);
  }
  // Clears the values in memory between saving and loading, so whatever is read afterwards came
  // from storage. It returns void because ASSERT_TRUE needs that.
  static void Restart() {
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    Prefs::Load();
  }
  // Destroyed after the destructor body, by which time Files no longer points at it.
  test::TempFolder temp;
};

TEST_F(StoredSettings, TheWindowAndAccessibilityChoicesSurviveARestart) {
  DisplaySettings display;
  // Fullscreen, frame cap and scale differ from their defaults of off, 0 and 100, so an entry lost
  // on the way would show.
  display.fullscreen = true;
  display.width = 1680;
  display.height = 720;
  display.vsync = false;
  display.frameCap = 120;
  display.interfaceScale = 80;
  display.Save();
  AccessibilitySettings{.safePalette = true, .shapes = true}.Save();
  Restart();
  const DisplaySettings loaded = DisplaySettings::Load();
  EXPECT_TRUE(loaded.fullscreen);
  EXPECT_EQ(loaded.width, 1680);
  EXPECT_EQ(loaded.height, 720);
  EXPECT_FALSE(loaded.vsync);
  EXPECT_EQ(loaded.frameCap, 120);
  EXPECT_EQ(loaded.interfaceScale, 80);
  EXPECT_EQ(AccessibilitySettings::Load(), (AccessibilitySettings{.safePalette = true, .shapes = true}));
}

TEST_F(StoredSettings, ADamagedEntryReadsAsItsDefaultWithALogLineAndLeavesTheRest) {
  Prefs::SetInt(DisplaySettings::kVsyncKey, 0);
  Prefs::SetInt(DisplaySettings::kFrameCapKey, 45);                // not a cap on offer
  Prefs::SetString(DisplaySettings::kInterfaceScaleKey, "large");  // not a number
  // A flag accepts neither 7 nor, for shapes below, 0.5; both read as off.
  Prefs::SetInt(DisplaySettings::kFullscreenKey, 7);
  Prefs::SetFloat(AccessibilitySettings::kShapesKey, 0.5f);
  Prefs::SetInt(AccessibilitySettings::kSafePaletteKey, 1);
  Prefs::SetString("PlayerData", "progress");
  Restart();
  // Starts after the restart, so the lines it holds come from the two loads that follow.
  test::LogCapture log;
  const DisplaySettings display = DisplaySettings::Load();
  const AccessibilitySettings access = AccessibilitySettings::Load();
  EXPECT_FALSE(display.vsync) << "a good entry is read";
  EXPECT_EQ(display.frameCap, 0);
  EXPECT_EQ(display.interfaceScale, 100);
  EXPECT_FALSE(display.fullscreen);
  EXPECT_FALSE(access.shapes);
  EXPECT_TRUE(access.safePalette);
  for (std::string_view key : {DisplaySettings::kFrameCapKey, DisplaySettings::kInterfaceScaleKey,
                               DisplaySettings::kFullscreenKey, AccessibilitySettings::kShapesKey})
    EXPECT_TRUE(log.Contains(key)) << key;
  EXPECT_FALSE(log.Contains(DisplaySettings::kVsyncKey));
  EXPECT_EQ(Prefs::GetString("PlayerData"), "progress") << "progress is not touched";
}

TEST_F(StoredSettings, TheInterfaceScaleShrinksTheLayoutAndNeverGrowsItOutOfTheWindow) {
  // The scale with no player choice applied, used as the measure for the rest.
  const float fit = InterfaceSpace::ForScreen({1280, 768}).scale;
  DisplaySettings display;
  // The setting is a percentage: 70 multiplies the fitted scale by 0.7.
  display.interfaceScale = 70;
  display.ApplyInterfaceScale();
  EXPECT_FLOAT_EQ(InterfaceSpace::ForScreen({1280, 768}).scale, fit * 0.7f);
  // A player scale above 1 is held at 1, so the result is the plain fit and not three times it.
  InterfaceSpace::SetPlayerScale(3.0f);
  EXPECT_FLOAT_EQ(InterfaceSpace::ForScreen({1280, 768}).scale, fit);
}

}  // namespace
