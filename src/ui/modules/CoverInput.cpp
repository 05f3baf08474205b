/*
 * Takes the pointer and the keys from the screens beneath a cover and hands them back when it
 * goes. Hold can run every frame and adds new cameras to savedMasks; Release restores the masks at
 * once and leaves the keys to a routine, which gives up if another cover is still counted in
 * `holders`.
 */
#include "ui/modules/CoverInput.h"

#include <algorithm>

#include "platform/Routine.h"
#include "platform/UIInputCamera.h"
#include "platform/World.h"
#include "ui/modules/PublicSceneObject.h"

using namespace orvik;

namespace {

// Takes its value as a copy and touches no member, since the cover may be destroyed by the time it
// resumes.
Routine GiveKeysBack(bool receive) {
  co_await NextFrame{};
  if (CoverInput::Holders() > 0) co_return;
  if (PublicSceneObject* keys = PublicSceneObject::Existing()) keys->SetReceiveAndroidBackKeyEvent(receive);
}

}  // namespace

void CoverInput::Hold() {
  for (UIInputCamera* camera : UIInputCamera::Active()) {
    // A camera already on kMask is passed over, or the cover's own mask would be saved as the one
    // to restore.
    if (camera->eventMask == kMask) continue;
    // A screen beneath changed its layer while covered: that is the layer to go back to.
    auto saved = std::find_if(savedMasks.begin(), savedMasks.end(), [camera](const auto& entry) { return entry.first == camera; });
    if (saved != savedMasks.end()) saved->second = camera->eventMask;
    else savedMasks.emplace_back(camera, camera->eventMask);
    camera->eventMask = kMask;
  }
  if (PublicSceneObject* keys = PublicSceneObject::Existing()) {
    if (!holding || keys->IsReceiveAndroidBackKeyEvent()) savedKeys = keys->IsReceiveAndroidBackKeyEvent();
    keys->SetReceiveAndroidBackKeyEvent(false);
  }
  if (!holding) ++holders;
  holding = true;
}

void CoverInput::Release() {
  if (!holding) return;
  holding = false;
  --holders;
  const std::vector<UIInputCamera*>& active = UIInputCamera::Active();
  // A saved camera may be gone after a scene change, so its pointer is looked up among the active
  // ones before it is read.
  for (const auto& [camera, mask] : savedMasks)
    if (std::find(active.begin(), active.end(), camera) != active.end() && camera->eventMask == kMask)
      camera->eventMask = mask;
  savedMasks.clear();
  if (World* world = World::Current()) world->GetRoutines().Start({}, "CoverInput.GiveKeysBack", GiveKeysBack(savedKeys));
}
