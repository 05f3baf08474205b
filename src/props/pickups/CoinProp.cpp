#include "props/pickups/CoinProp.h"

#include "platform/Node.h"
#include "props/drops/DropItemManage.h"
#include "props/effects/PropControl.h"
#include "race/car/CarParticleControl.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void CoinProp::Init() { PropsBase::Init(); }

void CoinProp::GetItem(PropControl* propCon) {
  // A magnet flight ends without a car: the coin stays for the car's own volume to take.
  if (!propCon) return;
  PropsBase::GetItem(propCon);
  const Node& car = propCon->GetNode();
  if (propCon->carParticleControl)
    propCon->carParticleControl->PlaySceneEffect(kTakenEffect, car.WorldPosition() + kEffectAhead * car.Forward());
  if (!propCon->isPlayer) return;
  AddValueByID();
  if (DropItemManage* drops = DropItemManage::Instance()) drops->DropCoin(GetNode().WorldPosition(), 1);
  AudioManger::Instance().PlaySound(coinType == CoinType::Big ? SoundName::GetCoin : SoundName::Get);
}
