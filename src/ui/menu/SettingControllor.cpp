/*
 * Builds the settings dialog with its tabbed pages and does the sound page's work itself, while
 * the other pages are built by their own classes. Build creates the widgets and wires the clicks;
 * Init then sets the sliders from the profile and adds the listeners that send volume changes to
 * the mixer and back to the profile. Show turns on the page last shown and lays out the link
 * buttons again, since the platform and the consent on record decide which of them appear.
 */
#include "ui/menu/SettingControllor.h"

#include <algorithm>
#include <string>

#include "data/profile/PlayerData.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISlider.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "services/bridge/PlatformSetting.h"
#include "services/consent/GDPRController.h"
#include "services/rating/RatingController.h"
#include "services/remote/MoreGamesController.h"
#include "services/social/SocialServices.h"
#include "ui/menu/AccessibilitySettingsPage.h"
#include "ui/menu/ControlsSettingsPage.h"
#include "ui/menu/DisplaySettingsPage.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Adding 0.5 before the cast rounds to the nearest whole percent: 0.456 gives 46.1 and reads 46%,
// where the cast alone would show 45%.
std::string Percent(float value) { return std::to_string(static_cast<int>(value * 100.0f + 0.5f)) + "%"; }

// A volume row: its name, a slider with its percentage, and minus and plus keys, so that the
// keyboard and a gamepad reach the volume as a finger does.
UISlider& VolumeRow(Node& root, const std::string& name, const char* caption, float y, float value) {
  UIFactory::Label(root, name + "Text", {-215, y}, {120, 40}, caption, 26.0f, MenuColors::kInk, UIText::Align::Left);
  UISlider& slider = UIFactory::Slider(root, name + "ValueBar", {20, y}, {200, 18}, MenuColors::kBlue, value);
  UIText& percent = UIFactory::Label(root, name + "Value", {245, y}, {70, 40}, Percent(value), 22.0f, MenuColors::kInk);
  // The label is held by reference, so it must live as long as the slider; both hang under `root`.
  slider.onChange.push_back([&percent](float v) { percent.SetText(Percent(v)); });
  UIButton& down = UIFactory::Button(root, name + "DownButton", {-120, y}, {44, 44}, "-", MenuColors::kBlue, 30.0f);
  UIButton& up = UIFactory::Button(root, name + "UpButton", {170, y}, {44, 44}, "+", MenuColors::kBlue, 30.0f);
  // The keys move only the slider: nothing here knows of the mixer or the profile, which Init ties
  // to the slider's onChange.
  down.onClick.push_back([&slider] { slider.SetValue(slider.Value() - SettingControllor::kVolumeStep); });
  up.onClick.push_back([&slider] { slider.SetValue(slider.Value() + SettingControllor::kVolumeStep); });
  return slider;
}

}  // namespace

// The page nodes are created in the tab loop, before anything is put on them. Their order must
// match the Page enum, since a tab's index is cast to a Page and also picks the node to show.
Node& SettingControllor::Build(World& world) {
  Node& root = world.CreateNode("Setting");
  auto& dialog = root.AddComponent<SettingControllor>();
  auto& tween = root.AddComponent<UIBoxTween>();
  tween.ShowTweenMode = _ShowTweenMode::Enlarge;
  tween.HideTweenMode = _HideTweenMode::Shrink;
  dialog.goCloseButton = &MenuDialog::Frame(root, dialog, {930, 540}, "Settings");
  constexpr const char* kTabs[kPages][2] = {
      {"Sound", "Sound"}, {"Display", "Display"}, {"Controls", "Controls"}, {"Access", "Accessibility"}};
  for (int i = 0; i < kPages; ++i) {
    // The tabs stand 214 apart around the middle, at -321, -107, 107 and 321, which leaves 14
    // between keys 200 wide.
    UIButton& tab = UIFactory::Button(root, std::string(kTabs[i][0]) + "Tab", {-321.0f + 214.0f * i, 175},
                                      {200, 50}, kTabs[i][1], MenuColors::kBlue, 23.0f);
    tab.onClick.push_back([&dialog, i] {
      AudioManger::Instance().PlaySound(SoundName::ButtonClick);
      dialog.ShowPage(static_cast<Page>(i));
    });
    dialog.tabs[static_cast<std::size_t>(i)] = &tab;
    dialog.pages[static_cast<std::size_t>(i)] = &world.CreateNode(std::string(kTabs[i][0]) + "Page", &root);
  }
  Node& sound = *dialog.pages[0];
  PlayerData& player = PlayerData::Instance();
  dialog.MusicValueBar = &VolumeRow(sound, "Music", "Music", 70, player.GetMusicVolume());
  dialog.SoundValueBar = &VolumeRow(sound, "Sound", "Sound", -10, player.GetSoundVolume());
  dialog.goAboutButton = &UIFactory::Button(sound, "AboutButton", {-110, -85}, {190, 56}, "About", MenuColors::kOrange, 24.0f);
  dialog.goMoreButton = &UIFactory::Button(sound, "MoreButton", {110, -85}, {190, 56}, "More games", MenuColors::kOrange, 24.0f);
  dialog.goAboutButton->onClick.push_back([&dialog] { dialog.AboutOnClick(); });
  dialog.goMoreButton->onClick.push_back([&dialog] { dialog.MoreGameOnClick(); });
  dialog.goRateButton = &UIFactory::Button(sound, "RateButton", {-190, -155}, {170, 56}, "Rate us", MenuColors::kGreen, 24.0f);
  dialog.goShareButton = &UIFactory::Button(sound, "ShareButton", {0, -155}, {170, 56}, "Share", MenuColors::kBlue, 24.0f);
  dialog.goWithdrawButton =
      &UIFactory::Button(sound, "WithdrawButton", {190, -155}, {170, 56}, "Withdraw consent", MenuColors::kRed, 19.0f);
  dialog.goRateButton->onClick.push_back([&dialog] { dialog.RateOnClick(); });
  dialog.goShareButton->onClick.push_back([] {
    AudioManger::Instance().PlaySound(SoundName::ButtonClick);
    QuickShareAndRate::OnFbShareBtnClick();
  });
  dialog.goWithdrawButton->onClick.push_back([&dialog] { dialog.WithdrawOnClick(); });
  dialog.displayPage = &DisplaySettingsPage::Build(*dialog.pages[1]);
  dialog.controlsPage = &ControlsSettingsPage::Build(*dialog.pages[2]);
  dialog.accessibilityPage = &AccessibilitySettingsPage::Build(*dialog.pages[3]);
  return root;
}

// The sliders are set before the volume listeners are added, so both volumes are applied by hand
// here. Listeners are only ever added, so a second run on the same dialog would have each change
// applied twice.
void SettingControllor::Init() {
  MenuDialog::Init();
  PlayerData& player = PlayerData::Instance();
  MusicValueBar->SetValue(player.GetMusicVolume());
  SoundValueBar->SetValue(player.GetSoundVolume());
  ApplyMusic(MusicValueBar->Value());
  ApplySound(SoundValueBar->Value());
  MusicValueBar->onChange.push_back([this](float value) { ApplyMusic(value); });
  SoundValueBar->onChange.push_back([this](float value) { ApplySound(value); });
  MusicValueBar->onPress.push_back([this](bool down) { down ? MusicVolumeBtDown() : MusicVolumeBtUp(); });
  SoundValueBar->onPress.push_back([this](bool down) { down ? SoundVolumeBtDown() : SoundVolumeBtUp(); });
}

void SettingControllor::ShowPage(Page page) {
  shown = page;
  for (int i = 0; i < kPages; ++i) {
    const bool on = static_cast<int>(page) == i;
    pages[static_cast<std::size_t>(i)]->SetActive(on);
    if (auto* face = tabs[static_cast<std::size_t>(i)]->GetComponent<UISprite>())
      face->color = on ? MenuColors::kOrange : MenuColors::kBlue;
  }
  // The focus list takes only active buttons, so it is made again after the pages have switched;
  // the shown page's tab is passed as the button to keep in focus.
  if (PublicSceneObject* service = PublicSceneObject::Existing())
    service->RefreshFocusList(tabs[static_cast<std::size_t>(page)]);
}

void SettingControllor::Show() {
  MenuDialog::Show();
  // `shown` is kept between calls, so the dialog opens on the page it last showed, Sound at first.
  ShowPage(shown);
  const PlatformSetting& platform = PlatformSetting::Instance();
  const bool about = platform.ShowAboutInfo();
  const bool more = platform.ShowMoreGame();
  goAboutButton->GetNode().SetActive(about);
  goMoreButton->GetNode().SetActive(more);
  // A single link sits in the middle.
  goAboutButton->GetNode().localPosition.x = more ? -110.0f : 0.0f;
  goMoreButton->GetNode().localPosition.x = about ? 110.0f : 0.0f;
  const bool consented = GDPRController::HasConsent();
  goWithdrawButton->GetNode().SetActive(consented);
  // With the withdraw button the three stand at -190, 0 and 190; without it the other two close up
  // to -95 and 95.
  goRateButton->GetNode().localPosition.x = consented ? -190.0f : -95.0f;
  goShareButton->GetNode().localPosition.x = consented ? 0.0f : 95.0f;
}

void SettingControllor::RateOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  QuickShareAndRate::RateUs();
}

void SettingControllor::WithdrawOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Without a consent controller the click makes its sound and does nothing else.
  if (GDPRController* consent = GDPRController::Instance()) consent->WithdrawConsent();
}

// The raised volume goes to both the mixer and the profile, so a slider at 0 is stored as 0.001;
// the next Init applies that again, and it still reads as 0%.
void SettingControllor::ApplyMusic(float value) {
  const float volume = std::max(value, kMinMusicVolume);
  AudioManger::Instance().MusicVolume(volume);
  PlayerData::Instance().SetMusicVolume(volume);
}

void SettingControllor::ApplySound(float value) {
  AudioManger::Instance().SoundVolume(value);
  PlayerData::Instance().SetSoundVolume(value);
}

// Release applies the slider's final value once more, so the stored volume matches where the bar
// was left even if no change was reported on the way.
void SettingControllor::MusicVolumeBtUp() {
  IsChangingMusicVolume = false;
  ApplyMusic(MusicValueBar->Value());
}

void SettingControllor::SoundVolumeBtUp() {
  IsChangingSoundVolume = false;
  ApplySound(SoundValueBar->Value());
}

void SettingControllor::AboutOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  PlatformSetting::Instance().AboutInfo();
}

void SettingControllor::MoreGameOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // The host hears of it; the page of our own shows the games.
  PlatformSetting::Instance().MoreGame();
  MoreGamesController::Of(GetWorld()).moreGamesButtonClicked2();
}
