/*
 * Raises the bolt from height 0 to kRiseHeight and then recycles it.
 */
#include "props/projectiles/LightingBehaviour.h"

#include <algorithm>

#include "platform/Node.h"

using namespace orvik;

void LightingBehaviour::Show() {
  GetNode().localPosition.y = 0.0f;
  rising = true;
}

void LightingBehaviour::FixedUpdate() {
  if (!rising || EndedWithRace() || RacePaused()) return;
  Node& self = GetNode();
  // 15 over 0.5 seconds is 30 a second, so a 0.02 second step adds 0.6; the cap makes the end test
  // below exact.
  self.localPosition.y = std::min(kRiseHeight, self.localPosition.y + kRiseHeight / kRiseTime * StepTime());
  if (self.localPosition.y < kRiseHeight) return;
  rising = false;
  Recycle();
}
