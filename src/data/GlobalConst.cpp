/*
 * Works out level limits and guide conditions from the level table and the player's profile on
 * each call, keeping nothing. The three guides ask for challenge levels 1, 3 and 4, so at most one
 * applies at a time.
 */
#include "data/GlobalConst.h"

#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"

int GlobalConst::MaxLevel() { return LevelData::Instance().GetDataRow(); }

int GlobalConst::UnlockWujinLevel() {
  switch (PlayerData::Instance().GetPayVersionType()) {
    case PayVersionItemType::ShenHe:
    case PayVersionItemType::ChangWan:
    case PayVersionItemType::GuangDian:
      return 1;
    default:
      return 8;
  }
}

bool GlobalConst::StartGameGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  return profile.GetNewPlayerState() && profile.GetCurrentChallengeLevel() == 1;
}

bool GlobalConst::CharaterDetailGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  // IsSignIn is a static flag that starts false, so this guide waits until something sets it.
  return IsSignIn && profile.GetCurrentChallengeLevel() == 3 &&
         profile.GetUIGuideState(UIGuideType::CharaterDetailGuide);
}

bool GlobalConst::LeftRoleGuideEnabled() {
  PlayerData& profile = PlayerData::Instance();
  return profile.GetUIGuideState(UIGuideType::LeftRoleGuide) && profile.GetCurrentChallengeLevel() == 4;
}
