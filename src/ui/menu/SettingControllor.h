#pragma once
#include <array>

#include "ui/menu/MenuDialog.h"

namespace orvik {
class Node;
class UIButton;
class UISlider;
class UIText;
class World;
}  // namespace orvik

class AccessibilitySettingsPage;
class ControlsSettingsPage;
class DisplaySettingsPage;

// The settings dialog, one page at a time: sound (music and sound volumes, kept in the
// profile; the about and more-games links where the edition offers them; rate, share and
// withdrawing consent), display, controls and accessibility (kept in the preferences). A row
// of tabs turns the pages.
class SettingControllor : public MenuDialog {
 public:
  // Music below this would read as "off" to the mixer, which the slider does not mean.
  static constexpr float kMinMusicVolume = 0.001f;
  // One press of a slider's minus or plus key.
  static constexpr float kVolumeStep = 0.1f;

  enum class Page { Sound, Display, Controls, Accessibility };
  static constexpr int kPages = 4;

  orvik::UIButton* goCloseButton = nullptr;
  orvik::UIButton* goAboutButton = nullptr;
  orvik::UIButton* goMoreButton = nullptr;
  orvik::UIButton* goRateButton = nullptr;
  orvik::UIButton* goShareButton = nullptr;
  // Shown while the player's consent is on record.
  orvik::UIButton* goWithdrawButton = nullptr;
  orvik::UISlider* MusicValueBar = nullptr;
  orvik::UISlider* SoundValueBar = nullptr;
  bool IsChangingMusicVolume = false;
  bool IsChangingSoundVolume = false;
  std::array<orvik::UIButton*, kPages> tabs{};
  std::array<orvik::Node*, kPages> pages{};
  DisplaySettingsPage* displayPage = nullptr;
  ControlsSettingsPage* controlsPage = nullptr;
  AccessibilitySettingsPage* accessibilityPage = nullptr;

  SettingControllor() : MenuDialog(UISceneModuleType::Setting) {}

  void Init() override;
  void Show() override;

  void ShowPage(Page page);
  Page ShownPage() const { return shown; }
  void AboutOnClick();
  void MoreGameOnClick();
  void RateOnClick();
  void WithdrawOnClick();
  void MusicVolumeBtDown() { IsChangingMusicVolume = true; }
  void MusicVolumeBtUp();
  void SoundVolumeBtDown() { IsChangingSoundVolume = true; }
  void SoundVolumeBtUp();
  void CloseOnClick() { Back(); }

  static orvik::Node& Build(orvik::World& world);

 private:
  void ApplyMusic(float value);
  void ApplySound(float value);

  Page shown = Page::Sound;
};
