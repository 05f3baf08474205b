/*
 * Decides at each laying whether an egg shows, and on pick-up adds it to the race's count, plays a
 * sound and notifies the drop display.
 */
#include "props/pickups/ColorEggProp.h"

#include "data/ExchangeActivityData.h"
#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Node.h"
#include "props/drops/DropItemManage.h"
#include "race/session/GameData.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

void ColorEggProp::Init() {
  PropsBase::Init();
  const ExchangeActivityData& activity = ExchangeActivityData::Instance();
  // The draw is last, so a failed earlier test spends none. At a probability of 0.3, a draw of 0.2
  // shows the egg.
  const bool shows = PlayerData::Instance().GetPayVersionType() != PayVersionItemType::ShenHe &&
                     activity.GetActivityEnable() &&
                     Device::Rules().Value() <= activity.GetProbability();
  if (!shows) Hide();
}

void ColorEggProp::GetItem(PropControl* propCon) {
  PropsBase::GetItem(propCon);
  if (GameData* data = GameData::Instance()) ++data->curEggCount;
  AudioManger::Instance().PlaySound(SoundName::GetCoin);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->ShowGetColorEgg();
}
