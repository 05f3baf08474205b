/*
 * Init either claims the shared isShow flag for this bag or hides it. GetItem hides a taken bag,
 * reports the gift event and pays out through Complete in the same call.
 */
#include "props/pickups/LiBaoProp.h"

#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "props/effects/PropControl.h"
#include "services/analytics/CollectInfoEvent.h"

void LiBaoProp::Init() {
  PropsBase::Init();
  PlayerData& player = PlayerData::Instance();
  const int level = player.GetSelectedLevel();
  LevelData& levels = LevelData::Instance();
  const bool offered = levels.GetYizeGiftState(level) || levels.GetFreeYizeGiftState(level);
  // A later bag finds isShow already true and hides, even after the first was taken.
  if (player.IsWuJinGameMode() || !offered || isShow) {
    Hide();
    return;
  }
  isShow = true;
}

void LiBaoProp::GetItem(PropControl* propCon) {
  if (!propCon || !propCon->isPlayer) return;
  PropsBase::GetItem(propCon);
  CollectInfoEvent::SendGiftEvent(CollectInfoEvent::EventType::Gift_Light, CollectInfoEvent::GiftEventType::Auto, {});
  Complete(*propCon);
}

void LiBaoProp::Complete(PropControl& player) { player.UsePropByType(PropType::FlyBmob); }
