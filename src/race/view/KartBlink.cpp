/*
 * Switches the kart's renderers on and off while the PropControl above it reports invincibility,
 * and shows them again when that ends or the component is disabled. Renderers are collected once,
 * when the PropControl is first found.
 */
#include "race/view/KartBlink.h"

#include <cmath>

#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"

using namespace orvik;

void KartBlink::Show(bool shown) {
  hidden = !shown;
  for (MeshRenderer* renderer : renderers) renderer->SetEnabled(shown);
}

void KartBlink::OnDisable() {
  if (hidden) Show(true);
}

void KartBlink::LateUpdate() {
  if (!props) {
    props = GetNode().GetComponentInParent<PropControl>();
    if (!props) return;
    GetNode().GetComponentsInChildren(renderers, true);
  }
  if (!props->isInvincible) {
    if (hidden) Show(true);
    age = 0.0f;
    return;
  }
  age += GetWorld().time.deltaTime;
  const bool shown = std::fmod(age * kBlinksPerSecond, 1.0f) < 0.5f;
  // Equal flags mean the wanted state differs from the present one, so renderers are touched only
  // on a change, every twelfth of a second.
  if (shown == hidden) Show(shown);
}
