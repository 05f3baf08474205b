/*
 * Gives modules their shared opening and closing: Init registers the pressable buttons for
 * keyboard focus, and Show and Hide drive the optional UIBoxTween.
 */
#include "ui/modules/UIBoxBase.h"

#include "platform/Node.h"
#include "platform/UIBoxCollider.h"
#include "platform/UIButton.h"
#include "ui/modules/PublicSceneObject.h"
#include "ui/modules/UIBoxTween.h"

using namespace orvik;

void UIBoxBase::Init() {
  BoxAllButtonList.clear();
  GetNode().GetComponentsInChildren<UIButton>(BoxAllButtonList, true);
  // Runs from the back, so an erase shifts only entries already checked.
  for (std::size_t i = BoxAllButtonList.size(); i-- > 0;) {
    const UIBoxCollider* collider = BoxAllButtonList[i]->GetComponent<UIBoxCollider>();
    if (!collider || !collider->IsEnabled())
      BoxAllButtonList.erase(BoxAllButtonList.begin() + static_cast<std::ptrdiff_t>(i));
  }
  const int layer = GetNode().layer;
  // Shifting a 32-bit value by a count outside 0 to 31 is undefined; layer 11 gives mask 2048.
  if (layer < 0 || layer > 31) return;
  PublicSceneObject::Instance().RegisterBoxAllButton(BoxAllButtonList, 1u << layer);
}

void UIBoxBase::Show() {
  GetNode().SetActive(true);
  if (UIBoxTween* tween = GetComponent<UIBoxTween>()) tween->Show();
}

void UIBoxBase::Hide() {
  hideUnderway = true;
  if (UIBoxTween* tween = GetComponent<UIBoxTween>()) tween->Hide();
}
