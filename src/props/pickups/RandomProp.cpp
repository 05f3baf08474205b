/*
 * Empties and refills a box by switching its child nodes, while its own node stays active so that
 * FixedUpdate can count the refill. The refilling flag blocks GetItem until then.
 */
#include "props/pickups/RandomProp.h"

#include "platform/Node.h"
#include "platform/World.h"
#include "props/drops/DropItemManage.h"
#include "props/effects/PropControl.h"
#include "race/car/CarParticleControl.h"
#include "race/session/GameData.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void RandomProp::ShowChildren(bool shown) {
  Node& node = GetNode();
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) child->SetActive(shown);
}

void RandomProp::Init() {
  PropsBase::Init();
  ShowChildren(true);
  refilling = false;
}

void RandomProp::GetItem(PropControl* propCon) {
  if (!propCon || refilling) return;
  // PropsBase::GetItem is not called, as it would deactivate the whole node and stop the refill.
  ShowChildren(false);
  DropItemManage* drops = DropItemManage::Instance();
  // A fixed propId wins over the draw. Without a drop manager the id is 0: no prop is given, yet
  // the box still empties.
  id = propId != 0 ? propId : (drops ? drops->GetRandomPropId(propCon->isPlayer) : 0);
  if (id != 0) propCon->GetProp(id);
  carParticleCon = propCon->carParticleControl;
  if (carParticleCon) carParticleCon->PlayParticle(CarParticleType::RandomProp, true, kTakenEffectTime);
  if (propCon->isPlayer) {
    AudioManger::Instance().PlaySound(SoundName::GetScore);
    if (GameData* data = GameData::Instance()) ++data->curBoxCount;
  }
  refilling = true;
  refillTime = 0.0f;
}

void RandomProp::FixedUpdate() {
  PropsBase::FixedUpdate();
  if (!refilling) return;
  const GameData* data = GameData::Instance();
  // A pause holds refillTime where it is.
  if (data && data->IsPause()) return;
  refillTime += GetWorld().time.fixedDeltaTime;
  if (refillTime < kRefillTime) return;
  refilling = false;
  ShowChildren(true);
}
