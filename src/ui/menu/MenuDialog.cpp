/*
 * Gives the menu's dialogs one way to close and a common frame. The frame's close button calls
 * Back, which plays the overridable sound and then Hide, and Hide also tells the module manager
 * under the dialog's own type.
 */
#include "ui/menu/MenuDialog.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "ui/modules/UIModuleManager.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void MenuDialog::Hide() {
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(moduleType);
}

void MenuDialog::PlayCloseSound() { AudioManger::Instance().PlaySound(SoundName::CloseBtClick); }

void MenuDialog::Back() {
  PlayCloseSound();
  Hide();
}

UIButton& MenuDialog::Frame(Node& root, MenuDialog& dialog, glm::vec2 size, std::string_view title) {
  UIFactory::Panel(root, "Shadow", {0, -8}, size + glm::vec2(40), Color(1), "shadow");
  UIFactory::Panel(root, "Panel", {0, 0}, size, MenuColors::kPanel);
  UIFactory::Label(root, "Title", {0, size.y / 2 - 40}, {size.x - 120, 50}, title, 34.0f, MenuColors::kInk);
  // On a 520 by 300 dialog the centre is (224, 114), which leaves 10 to the panel's edges.
  UIButton& close = UIFactory::Button(root, "CloseButton", {size.x / 2 - 36, size.y / 2 - 36}, {52, 52}, "", MenuColors::kRed);
  UIFactory::Icon(close.GetNode(), "Cross", {0, 2}, {30, 30}, "close").depth = 1;
  close.onClick.push_back([&dialog] { dialog.Back(); });
  return close;
}
