#include "ui/modules/FocusPoint.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UISprite.h"
#include "platform/World.h"

using namespace orvik;

namespace {
// How far the frame reaches beyond the button on each side.
constexpr float kMargin = 10.0f;
}  // namespace

void FocusPoint::Create(World& target) {
  world = &target;
  if (world->IsAlive(focusPointTrans)) return;
  Node& marker = world->CreateNode("AndroidTVPoint");
  world->DontDestroyOnLoad(marker);
  auto& frame = marker.AddComponent<UISprite>("focus_point");
  frame.type = UISprite::Type::Sliced;
  frame.depth = kFrameDepth;
  marker.SetActive(false);
  focusPointTrans = marker.Handle();
}

UIButton* FocusPoint::Focused() const {
  Node* node = world ? world->Get(curFocusItem) : nullptr;
  return node ? node->GetComponent<UIButton>() : nullptr;
}

bool FocusPoint::IsShown() const {
  const Node* marker = world ? world->Get(focusPointTrans) : nullptr;
  return marker && marker->ActiveInHierarchy();
}

void FocusPoint::SetCurrentFocusItem(UIButton& button) {
  Node& item = button.GetNode();
  curFocusItem = item.Handle();
  // A scene change may have taken the frame with the button it hung under.
  if (!world || !world->IsAlive(focusPointTrans)) Create(item.GetWorld());
  Node* marker = world->Get(focusPointTrans);
  marker->SetParent(&item);
  marker->layer = item.layer;
  marker->localPosition = glm::vec3(0.0f);
  marker->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  marker->localScale = glm::vec3(1.0f);
  UISprite* frame = marker->GetComponent<UISprite>();
  if (const UIWidget* widget = item.GetComponent<UIWidget>()) {
    frame->size = widget->size + glm::vec2(2.0f * kMargin);
    frame->pivot = widget->pivot;
    // Centred on the button whatever its pivot.
    marker->localPosition = glm::vec3(kMargin * (2.0f * widget->pivot - glm::vec2(1.0f)), 0.0f);
  }
  marker->SetActive(true);
}

void FocusPoint::Hide() {
  if (Node* marker = world ? world->Get(focusPointTrans) : nullptr) {
    marker->SetActive(false);
    // Back to the persistent scene, so that the frame outlives the screen it marked.
    marker->SetParent(nullptr);
    world->DontDestroyOnLoad(*marker);
  }
}

void FocusPoint::RemoveFocusItem() {
  curFocusItem = {};
  Hide();
}

bool FocusPoint::OnClick() {
  UIButton* button = Focused();
  return button && button->Click();
}
