/*
 * Builds a hidden canvas with a shade behind it and, while the panel is open, moves input to the
 * panels' own layer. A derived class builds the root, fills the panel, passes it to AttachPanel
 * and then uses Open and Close. TakeInput saves the service's mask and the camera's mask before
 * replacing them, Update repeats that when another layer takes over, and Close writes the saved
 * values back.
 */
#include "services/ServicePanel.h"

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UIInputCamera.h"
#include "platform/World.h"
#include "ui/modules/PublicSceneObject.h"

using namespace orvik;

namespace {

constexpr std::uint32_t kMask = 1u << ServicePanel::kLayer;

UIInputCamera* InputCamera(World& world) {
  for (UIInputCamera* camera : UIInputCamera::Active())
    if (&camera->GetWorld() == &world) return camera;
  return nullptr;
}

}  // namespace

void PutOnServiceLayer(Node& node) {
  node.layer = ServicePanel::kLayer;
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) PutOnServiceLayer(*child);
}

Node& ServicePanel::BuildRoot(World& world, std::string_view name) {
  Node& root = world.CreateNode(name);
  Node& shown = world.CreateNode("Panel", &root);
  shown.AddComponent<UICanvas>().sortingOrder = kSortingOrder;
  // The shade is a button without a handler: it takes the taps that miss the panel.
  UIFactory::Button(shown, "Shade", {0, 0}, {4000, 4000}, "", Color(0.05f, 0.07f, 0.12f, 0.72f));
  shown.SetActive(false);
  return root;
}

// The root must hold a node named "Panel", as BuildRoot makes it: the result of Find is
// dereferenced.
Node& ServicePanel::PanelOf(Node& root) { return *root.Find("Panel"); }

void ServicePanel::AttachPanel(Node& shown) {
  panel = shown.Handle();
  PutOnServiceLayer(shown);
  std::vector<UIButton*> buttons;
  shown.GetComponentsInChildren<UIButton>(buttons, true);
  // The shade is there to swallow taps, so it is left out of the buttons registered with the
  // service.
  std::erase_if(buttons, [](const UIButton* button) { return button->GetNode().Name() == "Shade"; });
  PublicSceneObject::Instance().RegisterBoxAllButton(buttons, kMask);
}

bool ServicePanel::IsOpen() const { return open; }

void ServicePanel::OnDestroy() {
  // A panel that goes with its scene while open must not be asked about the next back key.
  if (PublicSceneObject* service = PublicSceneObject::Existing(); open && service)
    service->backKeyInterceptor = nullptr;
}

void ServicePanel::Open() {
  if (Node* shown = GetWorld().Get(panel)) shown->SetActive(true);
  // A second Open stops here: another TakeInput would save kMask as the mask to return to, and
  // Close would then leave the input on this layer.
  if (open) return;
  open = true;
  TakeInput();
  PublicSceneObject::Instance().backKeyInterceptor = [this] {
    Back();
    return true;
  };
}

void ServicePanel::TakeInput() {
  PublicSceneObject& service = PublicSceneObject::Instance();
  maskBefore = service.CurrentMask();
  if (UIInputCamera* camera = InputCamera(GetWorld())) {
    cameraMaskBefore = camera->eventMask;
    camera->eventMask = kMask;
  }
  service.ChangeLayerEvent(kMask);
}

void ServicePanel::Update() {
  if (open && PublicSceneObject::Instance().CurrentMask() != kMask) TakeInput();
}

void ServicePanel::Close() {
  if (Node* shown = GetWorld().Get(panel)) shown->SetActive(false);
  // A panel that is not open has no mask to give back: maskBefore may still be its initial 0.
  if (!open) return;
  open = false;
  PublicSceneObject& service = PublicSceneObject::Instance();
  service.backKeyInterceptor = nullptr;
  if (UIInputCamera* camera = InputCamera(GetWorld())) camera->eventMask = cameraMaskBefore;
  service.ChangeLayerEvent(maskBefore);
}
