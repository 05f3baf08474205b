/*
 * Turns presses of the skill and prop buttons into calls on the player's PropControl. A skill
 * press passes the cool-down and race tests, is paid for, starts its effect and then cools down;
 * FixedUpdate runs the cool-downs. The held prop has neither price nor cool-down. A broken shield
 * reports back through an event, which clears the shield's cool-down.
 */
#include "props/effects/PlayerSkills.h"

#include <string>

#include "data/profile/PlayerData.h"
#include "data/tables/BuySkillData.h"
#include "data/tables/PropConfigData.h"
#include "platform/World.h"
#include "props/effects/PropControl.h"
#include "props/placement/CreatePropManager.h"
#include "race/session/GameData.h"
#include "race/session/RaceStepOrder.h"
#include "services/analytics/CollectInfoEvent.h"
#include "shared/PayVersionItemType.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {
// A race without GameData counts as not running, so presses do nothing and the cool-downs stand
// still.
bool RaceRunning() {
  const GameData* data = GameData::Instance();
  return data && !data->IsPause();
}
}  // namespace

void PlayerSkills::Awake() {
  RegisterInstance(this);
  PropConfigData& props = PropConfigData::Instance();
  for (Skill* skill : {&speedUp, &flyBomb, &shield})
    skill->skillTime = props.GetSkillTime(static_cast<int>(skill->prop));
}

int PlayerSkills::FixedPhase() const { return RaceStepOrder::Props; }

void PlayerSkills::FixedUpdate() {
  if (!RaceRunning()) return;
  const float dt = GetWorld().time.fixedDeltaTime;
  for (Skill* skill : {&speedUp, &flyBomb, &shield}) {
    if (!skill->coolFlag) continue;
    skill->coolTime -= dt;
    if (skill->coolTime <= 0.0f) skill->coolFlag = false;
  }
  FindPlayer();
}

void PlayerSkills::FindPlayer() {
  // The stored pointer also guards the subscription: without this test the listener would be added
  // again on each step.
  if (player) return;
  player = PropControl::PlayerProps();
  if (player) player->ShieldBrokenEvent.Add([this](const bool&) { ResetShieldCooling(); });
}

void PlayerSkills::StartCooling(Skill& skill) {
  skill.coolTime = skill.skillTime;
  // A skill with no configured time is ready again at once.
  skill.coolFlag = skill.coolTime > 0.0f;
}

void PlayerSkills::StartCoolingAll() {
  for (Skill* skill : {&speedUp, &flyBomb, &shield}) StartCooling(*skill);
}

// Sets the remaining time to zero, so the shield can be used again right away. A shield that
// simply runs out raises no event and keeps its cool-down.
void PlayerSkills::ResetShieldCooling() {
  shield.coolTime = 0.0f;
  shield.coolFlag = false;
}

int PlayerSkills::Stock(const Skill& skill) const {
  return PlayerData::Instance().GetItemNum(skill.stock);
}

int PlayerSkills::Price(const Skill& skill) const {
  // Elsewhere an empty shield stock opens the shop's offer, which a race does not have.
  if (skill.stock == PlayerDataItemType::ProtectShield &&
      PlayerData::Instance().GetPayVersionType() != PayVersionItemType::GuangDian)
    return 0;
  return BuySkillData::Instance().GetJewelCost(static_cast<int>(skill.stock));
}

bool PlayerSkills::Pay(const Skill& skill) const {
  PlayerData& profile = PlayerData::Instance();
  // Stock goes before jewels. With empty stock, a price of 20 and 25 jewels, 5 are left; with 15
  // jewels nothing is taken and the press fails. A price of 0 means not for sale, not free.
  if (Stock(skill) >= 1) {
    profile.ReduceItemNum(skill.stock, 1);
    return true;
  }
  const int price = Price(skill);
  // Without the offer screens, a skill nobody can pay for simply does nothing.
  if (price <= 0 || profile.GetItemNum(PlayerDataItemType::Jewel) < price) return false;
  profile.ReduceItemNum(PlayerDataItemType::Jewel, price);
  return true;
}

bool PlayerSkills::UseSkill(Skill& skill, bool alreadyRunning) {
  PropControl* props = PropControl::PlayerProps();
  if (skill.coolFlag || !props || !RaceRunning()) return false;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // The click has sounded by now, even for a press that achieves nothing. The running test comes
  // before Pay, so a skill still in effect costs nothing.
  if (alreadyRunning || !Pay(skill)) return false;
  props->UsePropByType(skill.prop);
  StartCooling(skill);
  PlayerData& profile = PlayerData::Instance();
  CollectInfoEvent::SendEvent(skill.analyticsEvent, {"选择模式", profile.GetGameMode(), "选择关卡",
                                                            std::to_string(profile.GetSelectedLevel())});
  return true;
}

bool PlayerSkills::UseSpeedUpProp() {
  const PropControl* props = PropControl::PlayerProps();
  if (!UseSkill(speedUp, props && props->isSpeedUp)) return false;
  // Reached after a paid use, so a refused press inserts nothing.
  if (CreatePropManager* placement = CreatePropManager::Instance()) placement->InsertGruop();
  return true;
}

bool PlayerSkills::UseFlyBmobProp() { return UseSkill(flyBomb, false); }

bool PlayerSkills::UseShieldProp() {
  const PropControl* props = PropControl::PlayerProps();
  return UseSkill(shield, props && props->isShield);
}

void PlayerSkills::UseFreeFlyBmobProp() {
  PropControl* props = PropControl::PlayerProps();
  if (!props) return;
  props->UsePropByType(PropType::FlyBmob);
  // The gift also starts the button's cool-down, replacing what was left of an earlier one.
  StartCooling(flyBomb);
}

bool PlayerSkills::UsePropOnClick() {
  PropControl* props = PropControl::PlayerProps();
  // An id of 0 means the player holds no prop.
  if (!props || props->IsPropLocked() || props->curHavePropId == 0 || !RaceRunning()) return false;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  props->UseCurProp();
  return true;
}
