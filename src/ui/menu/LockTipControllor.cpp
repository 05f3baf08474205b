/*
 * Builds the endless mode's small dialog and fills it for one of two states, still locked or just
 * opened. Build lays out the nodes with the locked line and an empty hint, so InitData has to
 * choose the state before the module manager shows the box. Its OK button closes through
 * CloseOnClick, while the frame's close button goes through the inherited Back.
 */
#include "ui/menu/LockTipControllor.h"

#include <string>

#include "data/GlobalConst.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

Node& LockTipControllor::Build(World& world) {
  Node& root = world.CreateNode("LockTip");
  auto& dialog = root.AddComponent<LockTipControllor>();
  auto& tween = root.AddComponent<UIBoxTween>();
  tween.ShowTweenMode = _ShowTweenMode::Enlarge;
  tween.HideTweenMode = _HideTweenMode::Shrink;
  MenuDialog::Frame(root, dialog, {520, 300}, "Endless mode");
  dialog.tipText = &UIFactory::Label(root, "TipText", {0, 22}, {460, 90}, dialog.tipStr1, 28.0f, MenuColors::kInk);
  // Plain words beside the game's own line, so the lock reads at once.
  dialog.hintText = &UIFactory::Label(root, "HintText", {0, -40}, {460, 30}, "", 20.0f, MenuColors::kMutedInk);
  UIButton& ok = UIFactory::Button(root, "SureButton", {0, -95}, {200, 64}, "OK", MenuColors::kGreen);
  ok.onClick.push_back([&dialog] { dialog.CloseOnClick(); });
  return root;
}

LockTipControllor* LockTipControllor::Instance() {
  return MenuModule<LockTipControllor>(UISceneModuleType::LockTip);
}

// The mode opens once the challenge level reaches UnlockWujinLevel(), so the level to win is the
// one before it: were that 8, the hint would name level 7.
void LockTipControllor::InitData(LockTipType type) {
  if (tipText) tipText->SetText(type == LockTipType::LockTip ? tipStr1 : tipStr2);
  if (hintText)
    hintText->SetText(type == LockTipType::LockTip
                          ? "Win level " + std::to_string(GlobalConst::UnlockWujinLevel() - 1) + " to open it."
                          : "Race it from the main screen.");
}

// Calls Hide and not Back, because Back would add PlayCloseSound's click to the sound played here.
void LockTipControllor::CloseOnClick() {
  AudioManger::Instance().PlaySound(SoundName::CloseBtClick);
  Hide();
}

void LockTipControllor::PlayCloseSound() { AudioManger::Instance().PlaySound(SoundName::ButtonClick); }
