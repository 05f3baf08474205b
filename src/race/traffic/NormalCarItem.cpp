/*
 * Runs a traffic car as a reusable track item: Awake notes the template's speed and listens for
 * the smash, InitNormalCarPos resets the CarMove and sends it off, and a smash pays out through
 * AddCoinByID. Awake has to come before the first InitNormalCarPos, because until then startSpeed
 * is 0 and the car would be given no speed.
 */
#include "race/traffic/NormalCarItem.h"

#include "data/tables/PropConfigData.h"
#include "platform/Node.h"
#include "props/drops/DropItemManage.h"
#include "race/car/CarMove.h"
#include "race/session/GameData.h"

using namespace orvik;

void NormalCarItem::Awake() {
  carMove = GetComponent<CarMove>();
  if (!carMove) return;
  startSpeed = carMove->speed;
  smashListener = carMove->SmashedByPlayerEvent.Add([this](CarMove* const&) { AddCoinByID(); });
}

void NormalCarItem::OnDestroy() {
  if (carMove) carMove->SmashedByPlayerEvent.Remove(smashListener);
}

void NormalCarItem::GetItem(PropControl*) {}

void NormalCarItem::Init() {
  ItemBase::Init();
  // With id 0 no row is looked up and addCoin keeps the value it had.
  if (id != 0) addCoin = PropConfigData::Instance().GetAddCoin(id);
}

void NormalCarItem::InitNormalCarPos(float moveLen, float xOffset) {
  carMove = GetComponent<CarMove>();
  if (!carMove) return;
  carMove->startPosLen = moveLen;
  carMove->xOffset = xOffset;
  // A pooled car comes back as its template made it: at its own speed, in its own lane, with
  // no shove or drift left from its last use.
  carMove->speed = startSpeed;
  carMove->isChangeXOffset = carMove->isLockChange = carMove->isChangeSpeedUp = false;
  carMove->isLefting = carMove->isRighting = false;
  carMove->changeSpeed = carMove->changeAngle = 0.0f;
  carMove->StartRun();
  GetNode().SetActive(true);
}

void NormalCarItem::AddCoinByID() {
  GameData* data = GameData::Instance();
  // The balance gains addCoin times curMulti while the drop is passed the plain addCoin: 5 coins
  // at a multiplier of 2 credit 10 and drop with 5.
  if (data) data->SetCurCoin(data->curCoin() + data->curMulti * addCoin);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->DropCoin(GetNode().WorldPosition(), addCoin);
}
