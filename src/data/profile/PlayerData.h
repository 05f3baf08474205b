#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile/IJsonData.h"
#include "data/profile/PlayerDataChangeHandler.h"
#include "data/profile/ProfileStore.h"
#include "platform/Singleton.h"
#include "shared/AchievementType.h"
#include "shared/PayVersionItemType.h"
#include "shared/PlayerDataItemType.h"
#include "shared/UIGuideType.h"

// Everything the player owns and has done, as one JSON document: loaded on first use from the
// encoded file "PlayerData" in the data folder (or started from the default document
// "Data/PlayerData"), changed in memory through the accessors below and written whole by
// SaveData at the game's save points. A key missing from the file takes its value from the
// default document the first time it is read.
//
// Lists are stored as text joined by "|"; the per-level lists ("LevelStarState", "LevelCount",
// "EachLevelFailCount") keep level L at element L - 1. A setter for a level past the end
// appends, first filling any levels in between with 0; the per-level mission list fills them
// with empty entries.
class PlayerData : public IJsonData, public orvik::SingletonBase<PlayerData> {
 public:
  using ItemType = PlayerDataItemType;
  enum class GameMode { WuJin = 0, Level = 1 };
  template <typename T>
  using PlayerDataChangeHandler = ::PlayerDataChangeHandler<T>;

  static constexpr std::string_view DataFileName = "PlayerData";

  PlayerData();

  // Writes the whole live document (see ProfileStore). False, with the file untouched, when the
  // profile could not be encoded or written. A replay's profile is never written: true.
  bool SaveData();

  // The values of the profile a race reads (the race chosen, the character and its level, the
  // stocks and currencies it may spend, the frontier and stars the results judge by, the
  // edition and the tutorial's state), as the profile holds them: what a replay file keeps.
  static constexpr std::array<std::string_view, 15> kRaceValueKeys{
      "GameMode",      "SelectedLevel",     "CurrentChallengeLevel", "SelectedModel", "SelectModelIsTestDrive",
      "ModelState",    "Item",              "LevelStarState",        "LevelMissionState", "ForeverDoubleCoin",
      "FreeRebornTimes", "IsNewPlayer",     "UIGuide",               "IsUIGuideEnd",  "PayVersionType"};
  orvik::Json RaceValues();
  // From here on this is a replay's profile: the default document with the replay's race
  // values (keys not among them are ignored), read like any profile and never written, so a
  // replayed race pays nothing a second time and the player's own profile stays as it is.
  void TakeReplayValues(const orvik::Json& values);
  bool IsReplayProfile() const { return replayProfile; }

  // Items and currencies. A value outside the enumeration (or text naming no member) logs
  // "Error Type : " and the value, reads 0 and stores nothing. Counts are not clamped at 0;
  // sums beyond the 32-bit range stop at its ends.
  int GetItemNum(ItemType itemType);
  int GetItemNum(std::string_view itemTypeStr);
  void SetItemNum(ItemType itemType, int num);
  void SetItemNum(std::string_view itemTypeStr, int num);
  void AddItemNum(ItemType itemType, int num);
  void AddItemNum(std::string_view itemTypeStr, int num);
  void ReduceItemNum(ItemType itemType, int num);
  void ReduceItemNum(std::string_view itemTypeStr, int num);

  // "Level" or "WuJin"; any other text is ignored.
  std::string GetGameMode();
  void SetGameMode(std::string_view mode);
  bool IsWuJinGameMode();

  int GetSelectedLevel();
  void SetSelectedLevel(int level);
  int GetCurrentChallengeLevel();
  void SetCurrentChallengeLevel(int level);
  int GetSelectedModel();
  void SetSelectedModel(int modelId);
  void SetSelectModelIsTestDrive(bool isTestDrive);

  // Owned models, one id (type × 100 + level) per owned type.
  std::vector<int> GetModelState();
  void SetModelState(const std::vector<int>& modelIds);
  // Replaces the owned id of the same type, or appends a new type.
  void UpdateModelState(int modelId);

  std::vector<int> GetLevelStarState();
  int GetLevelStarState(int level);
  void SetLevelStarState(const std::vector<int>& stars);
  void SetLevelStarState(int level, int starNum);

  // One entry per level; an entry is the achieved mission ids joined by "*".
  std::vector<std::string> GetLevelMissionState();
  bool GetLevelMissionState(int level, int missionId);
  void SetLevelMissionState(const std::vector<std::string>& entries);
  void SetLevelMissionState(int level, const std::vector<int>& missionIds);

  // Races played and failures on the selected level. SetLevelPlayCount counts one more race;
  // SetEachLevelFailCount adds `count`.
  int GetLevePlayCount();
  void SetLevelPlayCount();
  int GetEachLevelFailCount();
  void SetEachLevelFailCount(int count);

  int GetForeverDoubleCoin();
  void SetForeverDoubleCoin(int value);
  int GetFreeRebornTimes();
  void SetFreeRebornTimes(int times);
  void AddFreeRebornTimes();
  // When stamina last recovered, in the local clock's 100-nanosecond ticks (Device::NowTicks).
  // A stored value below kUnsetStrengthRecoverLT means never; one in whole seconds since 1970
  // local time (as older profiles kept it) reads as the same moment in ticks.
  static constexpr std::int64_t kUnsetStrengthRecoverLT = 500;
  std::int64_t GetStrengthRecoverLT();
  void SetStrengthRecoverLT(std::int64_t ticks);

  bool GetNewPlayerState();
  void SetNewPlayerToFalse();
  // True while the tutorial step is still to be shown.
  bool GetUIGuideState(UIGuideType type);
  void SetUIGuideToFalse(UIGuideType type);
  bool GetIsUIGuideEnd();
  void SetIsUIGuideEndToTrue();

  bool GetSoundState();
  void SetSoundState(bool on);
  bool GetMusicState();
  void SetMusicState(bool on);
  float GetSoundVolume();
  void SetSoundVolume(float volume);
  float GetMusicVolume();
  void SetMusicVolume(float volume);

  int GetSignInTimes();
  void SetSignInTimes(int times);
  std::string GetLastSignInDate();
  void SetLastSignInDate(std::string_view date);

  // Daily missions. Storing the progress or state lists raises DailyMissionStateChangeEvent.
  // Indexed access outside a list logs "Error Index !", changes nothing and reads 0.
  std::vector<int> GetDailyMissionCurNum();
  void SetDailyMissionCurNum(const std::vector<int>& curNum);
  void SetDailyMissionCurNum(int index, int value);
  std::vector<int> GetDailyMissionState();
  int GetDailyMissionState(int index);
  void SetDailyMissionState(const std::vector<int>& state);
  void SetDailyMissionState(int index, int value);
  std::string GetDailyMissionDateTime();
  void SetDailyMissionDateTime(std::string_view dateTime);
  std::vector<int> GetDailMissionCurMissionId();
  void SetDailyMissionCurMissionId(const std::vector<int>& missionIds);

  // Achievements, one element per check slot; indexed access as for daily missions.
  std::vector<int> GetAchievementIds();
  void SetAchievementIds(const std::vector<int>& ids);
  void SetAchievementIds(int checkIndex, int value);
  std::vector<float> GetAchievementCurrentNum();
  float GetAchievementCurrentNum(int checkIndex);
  void SetAchievementCurrentNum(const std::vector<float>& nums);
  void SetAchievementCurrentNum(int checkIndex, float value);
  std::vector<int> GetAchievementState();
  int GetAchievementState(int checkIndex);
  void SetAchievementState(const std::vector<int>& states);
  void SetAchievementState(int checkIndex, int value);
  std::vector<int> GetAchievementAreadyIsGet();
  int GetAchievementAreadyIsGet(int checkIndex);
  void SetAchievementAreadyIsGet(const std::vector<int>& ids);
  void SetAchievementAreadyIsGet(int checkIndex, int value);

  bool GetOneKeyToFullLevelGetedState();
  void SetOneKeyToFullLevelGetedState(bool taken);

  // Lucky wheel bookkeeping; SetLastTurnplateDate stores today.
  std::string GetLastTurnplateDate();
  void SetLastTurnplateDate();
  std::int64_t GetLastTurnplateRecoverLT();
  void SetLastTurnplateRecoverLT(std::int64_t tick);
  int GetUseTurnplateTime();
  void SetUseTurnplateTime(int times);
  int GetHuaFeiAmount();
  void SetHuaFeiAmount(int amount);

  bool GetRemoveAds();
  void SetRemoveAds(bool removed);

  // The build's edition as the distribution settings last stored it.
  PayVersionItemType GetPayVersionType();
  void SetPayVersionType(PayVersionItemType type);

  // Drops every listener (scene changes).
  void ClearPlayerDataChangeEvent();

  PlayerDataChangeHandler<int> CoinChangeEvent;
  PlayerDataChangeHandler<int> JewelChangeEvent;
  PlayerDataChangeHandler<int> StrengthChangeEvent;
  PlayerDataChangeHandler<int> FlyBombChangeEvent;
  PlayerDataChangeHandler<int> ShieldChangeEvent;
  PlayerDataChangeHandler<int> SpeedUpChangeEvent;
  PlayerDataChangeHandler<int> MagnetChangeEvent;
  PlayerDataChangeHandler<int> EggChangeEvent;
  PlayerDataChangeHandler<int> UpdateModelChangeEvent;
  PlayerDataChangeHandler<std::vector<int>> DailyMissionStateChangeEvent;
  // Subscribable, never raised.
  PlayerDataChangeHandler<int> MultipleCoinChangeEvent;

  // Where currency gains and character changes are reported; the achievement checker sets it.
  std::function<void(AchievementType type, int num)> achievementChecker;

 private:
  void ReportAchievement(AchievementType type, int num);
  PlayerDataChangeHandler<int>* ChangeEventOf(ItemType itemType);

  // Typed reads of a top-level value (empty `secondKey`) or of a value in a nested map. A value
  // of another type (or an integer past the 32-bit range) is logged and replaced by the value
  // of the default document, so one bad field costs only itself; the file as it was is kept
  // aside first.
  const orvik::Json& Value(std::string_view key, std::string_view secondKey);
  const orvik::Json* DefaultValue(std::string_view key, std::string_view secondKey) const;
  template <typename T, typename Convert>
  T ReadAs(std::string_view key, std::string_view secondKey, std::string_view kind, Convert convert);
  int ReadInt(std::string_view key, std::string_view secondKey = {});
  bool ReadBool(std::string_view key, std::string_view secondKey = {});
  std::string ReadText(std::string_view key, std::string_view secondKey = {});
  // Numbers kept as text (or as a number): time stamps and volumes.
  std::int64_t ReadLongText(std::string_view key);
  float ReadFloatText(std::string_view key);
  void Write(std::string_view key, std::string_view secondKey, orvik::Json value);

  template <typename T>
  std::vector<T> ReadList(std::string_view key, std::string_view secondKey = {});
  template <typename T>
  void WriteList(std::string_view key, std::string_view secondKey, const std::vector<T>& list);
  template <typename T>
  T ReadListElement(std::string_view key, std::string_view secondKey, int index);
  template <typename T>
  bool WriteListElement(std::string_view key, std::string_view secondKey, int index, T value);

  int ReadLevelValue(std::string_view key, int level);
  // Replaces (or, with `add`, adds to) element level - 1, or appends past the end.
  void WriteLevelValue(std::string_view key, int level, int value, bool add);

  ProfileStore store;
  bool replayProfile = false;
};

template <>
struct EnumNames<PlayerData::GameMode> {
  static constexpr std::array<std::pair<PlayerData::GameMode, std::string_view>, 2> members{{
      {PlayerData::GameMode::WuJin, "WuJin"},
      {PlayerData::GameMode::Level, "Level"},
  }};
};
