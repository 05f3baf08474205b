#pragma once
#include "ui/menu/MenuDialog.h"

namespace orvik {
class Node;
class UIButton;
class UISlider;
class UIText;
class World;
}  // namespace orvik

// The settings dialog: music and sound volumes (kept in the profile), and the about and
// more-games links where the edition offers them.
class SettingControllor : public MenuDialog {
 public:
  // Music below this would read as "off" to the mixer, which the slider does not mean.
  static constexpr float kMinMusicVolume = 0.001f;
  // One press of a slider's minus or plus key.
  static constexpr float kVolumeStep = 0.1f;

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

  SettingControllor() : MenuDialog(UISceneModuleType::Setting) {}

  void Init() override;
  void Show() override;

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
};
