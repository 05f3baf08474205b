#pragma once
#include <map>
#include <string>
#include <vector>

#include "data/profile/PlayerDataChangeHandler.h"
#include "platform/Component.h"
#include "platform/Singleton.h"
#include "shared/PlayerDataItemType.h"

// The record of one race: the global pause flag that freezes car motion, the player's race
// counters with a change notification each, the selected character, the coin multiplier,
// the fruit drops planned for the race and the prop and stun durations, computed once by
// Init from the prop table and the character. Built with the race scene, gone with it.
class GameData : public orvik::Component, public orvik::SceneInstance<GameData> {
 public:
  // One multicast callback per value, raised with the new value by the value's setter.
  template <typename T>
  using DataChangeHandle = PlayerDataChangeHandler<T>;
  using ItemType = PlayerDataItemType;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fills the per-race values; run once by GameController as the race scene starts. A table
  // row the race cannot do without is logged and leaves CanRaceStart() false.
  void Init();
  void InitDropProps();
  void InitPlayerSelfSkill();
  void InitAchiveData() {}

  // False when Init found the tables unfit for a race; StartFailure() says why.
  bool CanRaceStart() const { return startFailure.empty(); }
  const std::string& StartFailure() const { return startFailure; }

  // Each setter stores the value and then raises its notification with it.
  bool IsPause() const { return _isPause; }
  void SetIsPause(bool value);
  int curCoin() const { return _curCoin; }
  void SetCurCoin(int value);
  int crashCount() const { return _crashCount; }
  void SetCrashCount(int value);
  int itemUseCount() const { return _itemUseCount; }
  void SetItemUseCount(int value);
  int beHitCount() const { return _beHitCount; }
  void SetBeHitCount(int value);
  int speeedUpCount() const { return _speedUpCount; }
  void SetSpeeedUpCount(int value);
  int crashCarCount() const { return _crashCarCount; }
  void SetCrashCarCount(int value);
  int rank() const { return _rank; }
  // Ignored once the race is won: the position SetFinalRank recorded stays.
  void SetRank(int value);

  DataChangeHandle<int> CoinChangeEvnet;
  DataChangeHandle<bool> IsPauseChangeEvent;
  DataChangeHandle<int> CrashChangeEvent;
  DataChangeHandle<int> ItemUseChangeEvent;
  DataChangeHandle<int> BeHitChangeEvent;
  DataChangeHandle<int> SpeedUpChangeEvent;
  DataChangeHandle<int> CrashCarChangeEvent;
  DataChangeHandle<int> RankChangeEvent;
  // Subscribable, never raised.
  DataChangeHandle<int> KillCountChangeEvent;

  int StarCount = 0;
  int curMulti = 1;
  int selectedModelId = 0;
  int selectedModelLevel = 0;
  int selectedModelType = 0;
  // Fruit drops planned for this race: kind -> count.
  std::map<ItemType, int> RewardDic;
  std::vector<int> completeMissionIds;
  bool IsWin = false;
  // Set by the results once they have written this race to the profile: whatever shows them
  // again, a race pays out once.
  bool isOutcomeCredited = false;

  float SpeedUpTime = 0.0f;
  float SpeedAddTime = 0.0f;
  float AddCoinPecent = 0.0f;
  float ShieldTime = 0.0f;
  float ShapeTime = 0.0f;
  float MissileVertigoTime = 0.0f;
  float MushroomVertigoTime = 0.0f;
  float GlovesVertigoTime = 0.0f;
  float LightingVertigoTime = 0.0f;
  float SpeedUpLightingVertigoTime = 0.0f;
  float TurtleShellVertigoTime = 0.0f;
  float MineVertigoTime = 0.0f;
  float MushroomTime = 0.0f;
  float FireBallTime = 0.0f;
  float GloveTime = 0.0f;
  float CuttleFishTime = 0.0f;

  int curEggCount = 0;
  // Prop boxes and speed pads the player took in this race.
  int curBoxCount = 0;
  int curSpeedPadCount = 0;

 private:
  void FailStart(std::string reason);

  int _crashCount = 0;
  int _itemUseCount = 0;
  int _beHitCount = 0;
  int _speedUpCount = 0;
  int _crashCarCount = 0;
  int _rank = 1;
  int _curCoin = 0;
  // A race starts paused: nothing moves until the countdown ends.
  bool _isPause = true;
  std::string startFailure;
};
