/*
 * Moves the counter bar along as a shop dialog opens or closes; on closing, the manager hides the
 * module first, so the bar follows whatever is current afterwards.
 */
#include "ui/property/ShopDialog.h"

#include "ui/modules/UIModuleManager.h"
#include "ui/property/PropertyDisplayControllor.h"

void ShopDialog::Show() {
  UIBoxBase::Show();
  PropertyDisplayControllor::FollowCurrentModule();
}

void ShopDialog::Hide() {
  UIBoxBase::Hide();
  if (UIModuleManager* manager = CurrentUIManager()) manager->HideModule(own);
  PropertyDisplayControllor::FollowCurrentModule();
}
