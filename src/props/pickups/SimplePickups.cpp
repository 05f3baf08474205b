/*
 * Both pick-ups ignore a call without a car. CommonProp hides through the base GetItem, which
 * SpeedUpProp skips to stay available.
 */
#include "props/pickups/SimplePickups.h"

#include "props/effects/PropControl.h"
#include "race/session/GameData.h"

void CommonProp::GetItem(PropControl* propCon) {
  if (!propCon) return;
  PropsBase::GetItem(propCon);
  propCon->GetProp(id);
}

void SpeedUpProp::Init() { PropsBase::Init(); }

void SpeedUpProp::GetItem(PropControl* propCon) {
  if (!propCon) return;
  propCon->StartSpeedAdd(kBoostTime);
  if (propCon->isPlayer)
    if (GameData* data = GameData::Instance()) ++data->curSpeedPadCount;
}
