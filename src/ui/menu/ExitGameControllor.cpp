/*
 * Builds the dialog that asks before leaving and handles its two answers: leaving saves the
 * profile and calls the quit function handed to Build, staying plays the click sound and hides the
 * dialog.
 */
#include "ui/menu/ExitGameControllor.h"

#include "data/profile/PlayerData.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/World.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

Node& ExitGameControllor::Build(World& world, std::function<void()> quit) {
  Node& root = world.CreateNode("ExitGame");
  auto& dialog = root.AddComponent<ExitGameControllor>();
  dialog.quitApplication = std::move(quit);
  root.AddComponent<UIBoxTween>().ShowTweenMode = _ShowTweenMode::TopToBottom;
  MenuDialog::Frame(root, dialog, {500, 290}, "Leave the game?");
  UIFactory::Label(root, "Hint", {0, 20}, {440, 40}, "Your progress is saved.", 24.0f, MenuColors::kMutedInk);
  UIButton& sure = UIFactory::Button(root, "SureButton", {-110, -70}, {180, 64}, "Leave", MenuColors::kRed);
  sure.onClick.push_back([&dialog] { dialog.SureOnClick(); });
  UIButton& cancel = UIFactory::Button(root, "CancelButton", {110, -70}, {180, 64}, "Stay", MenuColors::kGreen);
  cancel.onClick.push_back([&dialog] { dialog.CancelOnClick(); });
  return root;
}

void ExitGameControllor::SureOnClick() {
  // Saved before quitting, since the program may not come back from the call below.
  PlayerData::Instance().SaveData();
  // Calling an empty std::function would throw; without one the profile is saved and the dialog
  // stays open.
  if (quitApplication) quitApplication();
}

void ExitGameControllor::CancelOnClick() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Hide();
}
