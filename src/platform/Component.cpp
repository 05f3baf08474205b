/*
 * Turns a component's own switch into its live state, telling the world before the matching hook
 * runs.
 */
#include "platform/Component.h"

#include "platform/Node.h"
#include "platform/World.h"

namespace orvik {

NodeHandle Component::Handle() const { return node->Handle(); }
World& Component::GetWorld() const { return node->GetWorld(); }
void Component::SetEnabled(bool on) {
  if (enabled == on) return;
  enabled = on;
  const bool shouldLive = on && !destroyed && node->ActiveInHierarchy();
  if (shouldLive && !live) {
    // Set before the hook, so a SetEnabled call inside OnEnable sees the new state.
    live = true;
    node->GetWorld().BecameLive(*this);
    OnEnable();
  } else if (!shouldLive && live) {
    live = false;
    node->GetWorld().StoppedLive(*this);
    OnDisable();
  }
}

}  // namespace orvik
