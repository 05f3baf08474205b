#include "props/effects/PropControl.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/RestartRoutine.h"
#include "platform/World.h"
#include "props/pickups/ItemBase.h"
#include "race/car/AnimatorManager.h"
#include "race/car/CarMove.h"
#include "race/car/CarParticleControl.h"
#include "race/rules/CarManager.h"
#include "race/session/GameData.h"
#include "shared/EnumNames.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void PropControl::Init() {
  itemPool = &GetWorld().GetPools().Get("ItemPool");
  carMove = GetComponent<CarMove>();
  carParticleControl = GetComponent<CarParticleControl>();
}

void PropControl::OnTriggerEnter(Node& other) {
  if (ItemBase* touched = ItemBase::OfTrigger(other)) {
    item = touched;
    item->GetItem(this);
  }
}

void PropControl::UsePropByType(PropType propType) {
  if (propType == PropType::SpeedUp) {
    const GameData* data = GameData::Instance();
    StartSpeedUp(data ? data->SpeedUpTime : 0.0f);
  } else {
    Log::Warning("PropControl: the prop ", EnumName(propType), " has no effect in races yet");
  }
  if (isPlayer)
    if (GameData* data = GameData::Instance()) data->SetItemUseCount(data->itemUseCount() + 1);
}

void PropControl::StartSpeedUp(float lastTime) {
  speedUpTime = lastTime;
  if (isSpeedUp || !carMove) return;
  RestartRoutine(*this, "IEStartSpeedUp", IEStartSpeedUp());
  GameData* data = GameData::Instance();
  const float stun = data ? data->SpeedUpLightingVertigoTime : 0.0f;
  if (const CarManager* manager = CarManager::Instance())
    for (CarMove* other : manager->carMoveList)
      if (other != carMove) other->CarLighting(stun);
  if (isPlayer && data) data->SetSpeeedUpCount(data->speeedUpCount() + 1);
}

Routine PropControl::IEStartSpeedUp() {
  isSpeedUp = true;
  if (isPlayer) AudioManger::Instance().PlaySound(SoundName::SpeedUp);
  if (carParticleControl) carParticleControl->PlayParticle(CarParticleType::SpeedUp, false, 0.0f);
  if (carMove->animManager) carMove->animManager->SpeedUp();
  carMove->speed = carMove->SetMaxSpeed();
  while (speedUpTime > 0.0f) {
    co_await NextFrame{};
    const GameData* data = GameData::Instance();
    if (!data || !data->IsPause()) speedUpTime -= GetWorld().time.deltaTime;
  }
  isSpeedUp = false;
  carMove->SetMaxSpeed();
  if (carParticleControl) carParticleControl->StopParticle(CarParticleType::SpeedUp);
  if (carMove->animManager) carMove->animManager->SpeedUpBack();
}
