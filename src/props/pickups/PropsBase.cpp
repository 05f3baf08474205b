/*
 * Moves a pulled item in fixed steps. UseAbsorbAnim only arms the pull; StepAbsorb waits out the
 * delay, closes in on the magnet and ends in the virtual GetItem with no car. absorbPending marks
 * the wait and isUseAbsorbing the flight, so a further contact during either is ignored.
 */
#include "props/pickups/PropsBase.h"

#include <glm/geometric.hpp>

#include "data/tables/PropConfigData.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "race/session/GameData.h"

using namespace orvik;

void PropsBase::Init() {
  ItemBase::Init();
  pool = &GetWorld().GetPools().Get(kPoolName);
}

void PropsBase::GetItem(PropControl*) { Hide(); }

void PropsBase::Hide() {
  if (GetNode().ActiveSelf()) GetNode().SetActive(false);
}

void PropsBase::AddValueByID() {
  if (id == 0) return;
  GameData* data = GameData::Instance();
  if (!data) return;
  data->SetCurCoin(data->curCoin() + data->curMulti * PropConfigData::Instance().GetAddCoin(id));
}

void PropsBase::UseAbsorbAnim(NodeHandle target, float delay, float) {
  if (!isCanBeAbsorb || !GetNode().ActiveInHierarchy() || absorbPending || isUseAbsorbing) return;
  absorbTarget = target;
  absorbDelay = delay;
  absorbTimer = 0.0f;
  absorbPending = true;
}

// Hiding the item lands here too, so an item shown again does not resume an old flight.
void PropsBase::OnDisable() {
  absorbPending = false;
  isUseAbsorbing = false;
}

void PropsBase::FixedUpdate() {
  if (absorbPending || isUseAbsorbing) StepAbsorb(GetWorld().time.fixedDeltaTime);
}

void PropsBase::StepAbsorb(float dt) {
  if (absorbPending) {
    absorbDelay -= dt;
    // A delay of 0 passes at once, and the item already moves in this step.
    if (absorbDelay > 0.0f) return;
    absorbPending = false;
    isUseAbsorbing = true;
  }
  // The car may be gone (eliminated, or its race torn down) while the item flies: the item
  // then stays where it got to, still there to be taken.
  const Node* magnet = GetWorld().Get(absorbTarget);
  if (!magnet || !magnet->ActiveInHierarchy()) {
    isUseAbsorbing = false;
    return;
  }
  const glm::vec3 aim = magnet->WorldPosition() + glm::vec3(0.0f, kAbsorbLift, kAbsorbAhead);
  Node& self = GetNode();
  const glm::vec3 position = self.WorldPosition();
  // With a dt of 0.02 the item covers a fifth of the remaining gap, so it slows as it nears; the
  // clamp prevents overshoot once dt exceeds 0.1.
  self.SetWorldPosition(position + (aim - position) * glm::min(1.0f, kAbsorbRate * dt));
  absorbTimer += dt;
  if (glm::distance(self.WorldPosition(), aim) < kAbsorbReach || absorbTimer > kAbsorbTime) {
    isUseAbsorbing = false;
    GetItem(nullptr);
  }
}
