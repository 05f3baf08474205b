/*
 * Keeps the values one race shares: counters that notify listeners, the planned fruit drops and
 * the prop and stun durations. Init reads the selected character first, because its level and type
 * decide the bonus that InitPlayerSelfSkill applies last. A missing table row goes through
 * FailStart, which does not stop Init; GameController reads the kept reason later and refuses to
 * start. The counters, the rank and the pause flag change through setters, which is what raises
 * their notifications.
 */
#include "race/session/GameData.h"

#include <string>

#include "data/IDTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "data/tables/ModelData.h"
#include "data/tables/PropConfigData.h"
#include "data/tables/RewardData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "shared/PropType.h"

using namespace orvik;

void GameData::Awake() { RegisterInstance(this); }

// The screens that listen to these belong to the scene being left; the other notifications'
// listeners are dropped with their own objects.
void GameData::OnDisable() {
  CoinChangeEvnet.Clear();
  IsPauseChangeEvent.Clear();
  KillCountChangeEvent.Clear();
}

void GameData::OnDestroy() { UnregisterInstance(this); }

void GameData::FailStart(std::string reason) {
  Log::Error("GameData: the race cannot start: ", reason);
  // Each reason is logged but only the first is kept. The log line has to come before this move,
  // which may leave the string empty.
  if (startFailure.empty()) startFailure = std::move(reason);
}

void GameData::Init() {
  // A new run starts with no failure, and the durations are read from the tables again, so bonuses
  // do not pile up over repeated runs.
  startFailure.clear();
  PlayerData& player = PlayerData::Instance();
  selectedModelId = player.GetSelectedModel();
  selectedModelLevel = IDTool::GetModelLevel(selectedModelId);
  selectedModelType = IDTool::GetModelType(selectedModelId);
  // A profile value of 0 gives a multiplier of 1, and a value of 1 gives 2.
  curMulti = 1 + player.GetForeverDoubleCoin();
  InitDropProps();
  InitPlayerSelfSkill();
}

void GameData::InitDropProps() {
  RewardDic.clear();
  // These kinds get an entry of 0 even when the level drops none of them; a reward of another kind
  // adds its own entry below.
  for (ItemType kind : {ItemType::Apple, ItemType::Banana, ItemType::Ganoderma, ItemType::Ginseng,
                        ItemType::Pear, ItemType::Grape})
    RewardDic[kind] = 0;

  const int level = PlayerData::Instance().GetSelectedLevel();
  LevelData& levels = LevelData::Instance();
  const std::vector<int> rewardIds = levels.GetDropItemRewardIdList(level);
  const std::vector<int> counts = levels.GetDropItemRewardIdListCount(level);
  if (counts.size() < rewardIds.size())
    Log::Warning("GameData: level ", level, " of ", levels.FileName, " lists ", rewardIds.size(),
                 " drop rewards but ", counts.size(), " counts; the rest drop one each");

  // Each accepted reward takes a draw from this stream, so adding, removing or reordering draws
  // changes what its later users get.
  RandomStream& random = Device::Rules();
  for (std::size_t i = 0; i < rewardIds.size(); ++i) {
    const ItemType kind = RewardData::Instance().GetItemType(rewardIds[i]);
    if (EnumName(kind).empty()) {
      Log::Warning("GameData: drop reward ", rewardIds[i], " of level ", level,
                   " names no item kind; it is not dropped");
      continue;
    }
    // From 1 up to, but not including, the count: a count of 1 or less plans one.
    const int count = i < counts.size() ? counts[i] : 1;
    // A count of 4 plans 1, 2 or 3. The value is assigned, not added: when two rewards name the
    // same kind, the later draw replaces the earlier one.
    RewardDic[kind] = random.Range(1, count);
  }
}

// Needs selectedModelId, selectedModelLevel and selectedModelType, which Init sets before the
// call.
void GameData::InitPlayerSelfSkill() {
  PropConfigData& props = PropConfigData::Instance();
  // A prop row the race uses must be there: a missing one would leave that prop without
  // effect for the whole race.
  auto present = [&](const char* column, PropType prop) {
    const int id = static_cast<int>(prop);
    if (props.HasKey(column, std::to_string(id))) return true;
    FailStart(Log::Join(props.FileName, " has no ", column, " for prop ", EnumName(prop), " (",
                        id, ")"));
    return false;
  };
  // A missing row gives 0 and the reading goes on, so one run logs all the gaps and not just the
  // first.
  auto skill = [&](PropType prop) {
    return present("SkillTime", prop) ? props.GetSkillTime(static_cast<int>(prop)) : 0.0f;
  };
  auto stun = [&](PropType prop) {
    return present("VertigoTime", prop) ? props.GetVertigoTime(static_cast<int>(prop)) : 0.0f;
  };

  SpeedUpTime = skill(PropType::SpeedUp);
  SpeedAddTime = skill(PropType::SpeedAdd);
  // The neutral factor; the field's default of 0 would make the multiplication for type 2 below
  // useless.
  AddCoinPecent = 1.0f;
  ShieldTime = skill(PropType::Shield);
  MissileVertigoTime = stun(PropType::Missile);
  MushroomVertigoTime = stun(PropType::Mushroom);
  GlovesVertigoTime = stun(PropType::Gloves);
  LightingVertigoTime = stun(PropType::Lighting);
  // SpeedUp needs both columns: SkillTime for its own duration above and VertigoTime for this
  // stun.
  SpeedUpLightingVertigoTime = stun(PropType::SpeedUp);
  TurtleShellVertigoTime = stun(PropType::GreenTurtleShell);
  MineVertigoTime = stun(PropType::Mine);
  MushroomTime = skill(PropType::Mushroom);
  FireBallTime = skill(PropType::FireBall);
  GloveTime = skill(PropType::Gloves);
  CuttleFishTime = skill(PropType::CuttleFish);

  ModelData& models = ModelData::Instance();
  const std::string modelRow = std::to_string(ModelData::GetValidId(selectedModelId));
  // Without the model's row the race is marked unfit, and the return below also skips the bonus.
  if (!models.HasKey("ShapeTime", modelRow) || !models.HasKey("SkillLevel", modelRow)) {
    FailStart(Log::Join(models.FileName, " has no row for the selected model ", selectedModelId));
    ShapeTime = 0.0f;
    return;
  }
  ShapeTime = models.GetShapeTime(selectedModelId);

  // The character's own bonus, once it has reached its skill level.
  if (selectedModelLevel < models.GetSkillLevel(selectedModelId)) return;
  // Comes after the table values are loaded, since a later load would overwrite the bonus. Type 1
  // turns 5 s into 5.5 s, type 3 turns 5 s into 6 s, and a type outside 1 to 5 keeps the table
  // values.
  switch (selectedModelType) {
    case 1: SpeedUpTime *= 1.1f; break;
    case 2: AddCoinPecent *= 1.1f; break;
    case 3: ShieldTime += 1.0f; break;
    case 4: ShapeTime *= 1.2f; break;
    case 5: MissileVertigoTime += 1.0f; break;
    default: break;
  }
}

// The value is stored first, so a listener that asks IsPause() sees the new state. Setting the
// same value again still notifies.
void GameData::SetIsPause(bool value) {
  _isPause = value;
  IsPauseChangeEvent.Invoke(value);
}

void GameData::SetCurCoin(int value) {
  _curCoin = value;
  CoinChangeEvnet.Invoke(value);
}

void GameData::SetCrashCount(int value) {
  _crashCount = value;
  CrashChangeEvent.Invoke(value);
}

void GameData::SetItemUseCount(int value) {
  _itemUseCount = value;
  ItemUseChangeEvent.Invoke(value);
}

void GameData::SetBeHitCount(int value) {
  _beHitCount = value;
  BeHitChangeEvent.Invoke(value);
}

void GameData::SetSpeeedUpCount(int value) {
  _speedUpCount = value;
  SpeedUpChangeEvent.Invoke(value);
}

void GameData::SetCrashCarCount(int value) {
  _crashCarCount = value;
  CrashCarChangeEvent.Invoke(value);
}

void GameData::SetRank(int value) {
  // After a win neither the value nor the notification goes through, so FinishGame must record the
  // final place before it sets IsWin.
  if (IsWin) return;
  _rank = value;
  RankChangeEvent.Invoke(value);
}
