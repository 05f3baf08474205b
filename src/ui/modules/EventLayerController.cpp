/*
 * Sends the pointer and the keyboard focus to one input layer together: a module type is looked up
 * for its layer, and the layer's mask goes to both the camera and PublicSceneObject.
 */
#include "ui/modules/EventLayerController.h"

#include "platform/Log.h"
#include "platform/UIInputCamera.h"
#include "ui/modules/PublicSceneObject.h"

using namespace orvik;

void EventLayerController::Init() {
  RegisterInstance(this);
  if (!UICamera) UICamera = GetComponent<UIInputCamera>();
  if (!UICamera) Log::Warning("EventLayerController: no interface camera on ", GetNode().Name());
}

void EventLayerController::SetEventLayer(UISceneModuleType boxType) {
  if (const auto layer = UISceneModuleTable::Get(boxType).eventLayer) SetEventLayer(*layer);
}

void EventLayerController::SetEventLayer(EventLayer layer) {
  const std::uint32_t mask = UISceneModuleTable::Mask(layer);
  // Without a camera the keyboard focus still changes layer.
  if (UICamera) UICamera->eventMask = mask;
  PublicSceneObject::Instance().ChangeLayerEvent(mask);
}
