/*
 * Holds the player's profile as one JSON document and gives typed access to it. The constructor
 * takes the document from the store or, failing that, from the template; the typed readers pass
 * through ReadAs, which checks the type and puts the template's value in place of one that does
 * not fit. Lists live in the document as single texts, split and joined on every access. Setters
 * change only the live document, and some also raise a change event or report an achievement;
 * their changes reach the store when SaveData is called. In a replay profile SaveData writes
 * nothing.
 */
#include "data/profile/PlayerData.h"

#include <algorithm>
#include <limits>

#include "data/ConvertTool.h"
#include "data/IDTool.h"
#include "data/TimeTool.h"
#include "platform/Device.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

constexpr std::string_view kItem = "Item";
constexpr std::string_view kDailyMission = "DailyMission";
constexpr std::string_view kAchievement = "Achievement";
constexpr std::string_view kSelectedLevel = "SelectedLevel";

// The unlimited-currency edition tops coins and jewels up whenever they fall below this.
constexpr int kUnlimitedFloor = 10000;
constexpr int kUnlimitedCount = 9999999;

// Sums are formed in 64 bits and cut back here, so 2147483647 + 1 stays 2147483647 instead of
// overflowing.
int Saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string KeyText(std::string_view key, std::string_view secondKey) {
  return secondKey.empty() ? std::string(key) : std::string(key) + "/" + std::string(secondKey);
}

}  // namespace

// The template is loaded even when a saved profile exists, because FindOrFill and ReadAs take
// missing or unfit values from it.
PlayerData::PlayerData() : store(std::string(DataFileName)) {
  documentName = DataFileName;
  miniOriginalFileJsonData = LoadDocument(DataFileName);
  if (std::optional<ProfileStore::Loaded> loaded = store.Load()) {
    miniJsonData = std::move(loaded->document);
    if (loaded->fromBackup) SaveData();
    return;
  }
  miniJsonData = miniOriginalFileJsonData;
  SaveData();
}

// Reports success for a replay profile without touching the store, so the player's saved profile
// keeps its own values.
bool PlayerData::SaveData() { return replayProfile || store.Save(miniJsonData); }

// GetProperty fills gaps from the template, so a key absent from the live document still goes out
// with its default; one absent from both goes out as null.
Json PlayerData::RaceValues() {
  Json values = Json::object();
  for (std::string_view key : kRaceValueKeys) values[std::string(key)] = GetProperty(key);
  return values;
}

// Starts from the template rather than from the player's document, so a race value missing from
// `values` gets its default and not the player's own. Keys outside kRaceValueKeys are ignored. The
// replay flag is set first and is not reset here, so SaveData stays without effect from then on.
void PlayerData::TakeReplayValues(const Json& values) {
  replayProfile = true;
  miniJsonData = miniOriginalFileJsonData;
  if (!values.is_object()) return;
  for (std::string_view key : kRaceValueKeys)
    if (const auto found = values.find(key); found != values.end()) miniJsonData[std::string(key)] = *found;
}

// Typed reads -----------------------------------------------------------------------------

const Json& PlayerData::Value(std::string_view key, std::string_view secondKey) {
  return secondKey.empty() ? GetProperty(key) : GetProperty(key, secondKey);
}

// Looks in the template without adding to the live map, unlike GetProperty. The pointer stays good
// while the live map is written, which ReadAs relies on.
const Json* PlayerData::DefaultValue(std::string_view key, std::string_view secondKey) const {
  const auto outer = miniOriginalFileJsonData.find(key);
  if (outer == miniOriginalFileJsonData.end()) return nullptr;
  if (secondKey.empty()) return &*outer;
  if (!outer->is_object()) return nullptr;
  const auto inner = outer->find(secondKey);
  return inner == outer->end() ? nullptr : &*inner;
}

// Tries the live value, then the template's. When the first does not convert and the second does,
// the template's value is also written into the live document, so the error is logged once and not
// on each read. For example, a "SoundState" holding the text "on" is replaced by the template's
// flag. When neither converts, the live value stays and the caller gets T{}: 0, false or an empty
// text.
template <typename T, typename Convert>
T PlayerData::ReadAs(std::string_view key, std::string_view secondKey, std::string_view kind, Convert convert) {
  const Json& value = Value(key, secondKey);
  if (std::optional<T> result = convert(value)) return *result;
  // Taken as text now, because `value` refers to the very slot that Write replaces below.
  const std::string held = value.dump();
  const Json* fallback = DefaultValue(key, secondKey);
  const std::optional<T> standIn = fallback ? convert(*fallback) : std::nullopt;
  if (!standIn) {
    Log::Error("PlayerData: \"", KeyText(key, secondKey), "\" holds ", held, ", not ", kind);
    return T{};
  }
  Log::Error("PlayerData: \"", KeyText(key, secondKey), "\" holds ", held, ", not ", kind,
             "; it takes its default ", fallback->dump());
  // The store is told before the live value is overwritten; a replay profile leaves it alone.
  if (!replayProfile) store.KeepAsItWas();
  Write(key, secondKey, *fallback);
  return *standIn;
}

int PlayerData::ReadInt(std::string_view key, std::string_view secondKey) {
  return ReadAs<int>(key, secondKey, "an integer", [](const Json& value) { return JsonText::ToInt(value); });
}

bool PlayerData::ReadBool(std::string_view key, std::string_view secondKey) {
  return ReadAs<bool>(key, secondKey, "a flag", [](const Json& value) {
    return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
  });
}

std::string PlayerData::ReadText(std::string_view key, std::string_view secondKey) {
  return ReadAs<std::string>(key, secondKey, "a text", [](const Json& value) {
    return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
  });
}

// Accepts a JSON integer as well as text: the setters of time stamps write text, but a document
// may hold either.
std::int64_t PlayerData::ReadLongText(std::string_view key) {
  return ReadAs<std::int64_t>(key, {}, "a time stamp", [](const Json& value) -> std::optional<std::int64_t> {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_string()) return ConvertTool::Parse<std::int64_t>(value.get_ref<const std::string&>());
    return std::nullopt;
  });
}

float PlayerData::ReadFloatText(std::string_view key) {
  return ReadAs<float>(key, {}, "a number", [](const Json& value) -> std::optional<float> {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) return ConvertTool::Parse<float>(value.get_ref<const std::string&>());
    return std::nullopt;
  });
}

// An empty second key means a top-level value; callers of the list helpers pass {} for it.
void PlayerData::Write(std::string_view key, std::string_view secondKey, Json value) {
  if (secondKey.empty())
    SetProperty(key, std::move(value));
  else
    SetProperty(key, secondKey, std::move(value));
}

// Splits a text such as "3|2|0" into 3, 2 and 0. A value that is not text falls back to the
// template in ReadText, but a text that does not split is left in the document and read as an
// empty list.
template <typename T>
std::vector<T> PlayerData::ReadList(std::string_view key, std::string_view secondKey) {
  std::string text = ReadText(key, secondKey);
  if (std::optional<std::vector<T>> list = ConvertTool::StringToAnyTypeArray<T>(text, '|'))
    return std::move(*list);
  Log::Error("PlayerData: \"", KeyText(key, secondKey), "\" holds \"", text, "\", not a list");
  return {};
}

template <typename T>
void PlayerData::WriteList(std::string_view key, std::string_view secondKey, const std::vector<T>& list) {
  Write(key, secondKey, ConvertTool::AnyTypeArrayToString(list, "|"));
}

// Counts from 0, unlike ReadLevelValue, and logs an index outside the list.
template <typename T>
T PlayerData::ReadListElement(std::string_view key, std::string_view secondKey, int index) {
  std::vector<T> list = ReadList<T>(key, secondKey);
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("Error Index !");
    return T{};
  }
  return list[index];
}

// Replaces an existing element and never lengthens the list. The result tells callers whether
// anything was written, so that they can raise an event only after a write.
template <typename T>
bool PlayerData::WriteListElement(std::string_view key, std::string_view secondKey, int index, T value) {
  std::vector<T> list = ReadList<T>(key, secondKey);
  if (index < 0 || index >= static_cast<int>(list.size())) {
    Log::Error("Error Index !");
    return false;
  }
  list[index] = value;
  WriteList(key, secondKey, list);
  return true;
}

// Levels count from 1, so level 1 is element 0. A level not yet in the list is normal and gives 0
// without an error line.
int PlayerData::ReadLevelValue(std::string_view key, int level) {
  std::vector<int> list = ReadList<int>(key);
  return level >= 1 && level <= static_cast<int>(list.size()) ? list[level - 1] : 0;
}

// Sets the value of a level or, with `add`, increases it. A level beyond the end is appended after
// zeros: with "3|2" stored, writing 1 to level 5 pads to "3|2|0|0" and stores "3|2|0|0|1". There
// `add` makes no difference, since the missing count is 0.
void PlayerData::WriteLevelValue(std::string_view key, int level, int value, bool add) {
  if (level < 1) {
    Log::Error("Error Index !");
    return;
  }
  std::vector<int> list = ReadList<int>(key);
  if (level <= static_cast<int>(list.size())) {
    list[level - 1] = add ? Saturate(std::int64_t{list[level - 1]} + value) : value;
  } else {
    // Levels missing before this one count as 0, so the value lands on its own level even
    // when the list has fallen behind.
    list.resize(level - 1, 0);
    list.push_back(value);
  }
  WriteList(key, {}, list);
}

// Items --------------------------------------------------------------------------------------

PlayerData::PlayerDataChangeHandler<int>* PlayerData::ChangeEventOf(ItemType itemType) {
  // Item types without an event of their own give null, which SetItemNum must test for.
  switch (itemType) {
    case ItemType::Coin: return &CoinChangeEvent;
    case ItemType::Jewel: return &JewelChangeEvent;
    case ItemType::Strength: return &StrengthChangeEvent;
    case ItemType::FlyBomb: return &FlyBombChangeEvent;
    case ItemType::ProtectShield: return &ShieldChangeEvent;
    case ItemType::SpeedUp: return &SpeedUpChangeEvent;
    case ItemType::Magnet: return &MagnetChangeEvent;
    case ItemType::ColorEgg: return &EggChangeEvent;
    default: return nullptr;
  }
}

void PlayerData::ReportAchievement(AchievementType type, int num) {
  if (achievementChecker) achievementChecker(type, num);
}

// An empty name marks a type outside the enumeration. It must not reach ReadInt, which would take
// an empty second key as a request for the whole "Item" map.
int PlayerData::GetItemNum(ItemType itemType) {
  std::string_view name = EnumName(itemType);
  if (name.empty()) {
    Log::Error("Error Type : ", static_cast<int>(itemType));
    return 0;
  }
  return ReadInt(kItem, name);
}

void PlayerData::SetItemNum(ItemType itemType, int num) {
  std::string_view name = EnumName(itemType);
  if (name.empty()) {
    Log::Error("Error Type : ", static_cast<int>(itemType));
    return;
  }
  const bool unlimited = GetPayVersionType() == PayVersionItemType::GuangDian &&
                         (itemType == ItemType::Coin || itemType == ItemType::Jewel);
  // In that edition 9999 coins are stored as 9999999, while 10000 are stored unchanged.
  SetProperty(kItem, name, unlimited && num < kUnlimitedFloor ? kUnlimitedCount : num);
  if (PlayerDataChangeHandler<int>* event = ChangeEventOf(itemType)) event->Invoke(num);
}

// The type is checked first so that a bad one gives a single error line instead of one from
// GetItemNum and another from SetItemNum. The achievements receive the amount added, not the new
// total, and are told after the count is stored.
void PlayerData::AddItemNum(ItemType itemType, int num) {
  if (EnumName(itemType).empty()) {
    Log::Error("Error Type : ", static_cast<int>(itemType));
    return;
  }
  SetItemNum(itemType, Saturate(std::int64_t{GetItemNum(itemType)} + num));
  if (itemType == ItemType::Coin) ReportAchievement(AchievementType::CollectCoin_Total, num);
  if (itemType == ItemType::Jewel) ReportAchievement(AchievementType::CollectJewel_Total, num);
}

// Mirrors AddItemNum but reports no achievement. Subtracting in 64 bits also copes with the lowest
// int as `num`, which could not be negated in 32.
void PlayerData::ReduceItemNum(ItemType itemType, int num) {
  if (EnumName(itemType).empty()) {
    Log::Error("Error Type : ", static_cast<int>(itemType));
    return;
  }
  SetItemNum(itemType, Saturate(std::int64_t{GetItemNum(itemType)} - num));
}

// The overloads taking a name turn it into the enumeration value and hand over to the typed ones;
// an unknown name is logged and changes nothing.
int PlayerData::GetItemNum(std::string_view itemTypeStr) {
  if (std::optional<ItemType> type = ParseEnum<ItemType>(itemTypeStr)) return GetItemNum(*type);
  Log::Error("Error Type : ", itemTypeStr);
  return 0;
}

void PlayerData::SetItemNum(std::string_view itemTypeStr, int num) {
  if (std::optional<ItemType> type = ParseEnum<ItemType>(itemTypeStr)) return SetItemNum(*type, num);
  Log::Error("Error Type : ", itemTypeStr);
}

void PlayerData::AddItemNum(std::string_view itemTypeStr, int num) {
  if (std::optional<ItemType> type = ParseEnum<ItemType>(itemTypeStr)) return AddItemNum(*type, num);
  Log::Error("Error Type : ", itemTypeStr);
}

void PlayerData::ReduceItemNum(std::string_view itemTypeStr, int num) {
  if (std::optional<ItemType> type = ParseEnum<ItemType>(itemTypeStr)) return ReduceItemNum(*type, num);
  Log::Error("Error Type : ", itemTypeStr);
}

// Mode, selection and models ---------------------------------------------------------------

std::string PlayerData::GetGameMode() { return ReadText("GameMode"); }

// A name that is not a GameMode is dropped without a log line, so the earlier mode stays.
void PlayerData::SetGameMode(std::string_view mode) {
  if (ParseEnum<GameMode>(mode)) SetProperty("GameMode", std::string(mode));
}

bool PlayerData::IsWuJinGameMode() { return GetGameMode() == EnumName(GameMode::WuJin); }

int PlayerData::GetSelectedLevel() { return ReadInt(kSelectedLevel); }
void PlayerData::SetSelectedLevel(int level) { SetProperty(kSelectedLevel, level); }
int PlayerData::GetCurrentChallengeLevel() { return ReadInt("CurrentChallengeLevel"); }
void PlayerData::SetCurrentChallengeLevel(int level) { SetProperty("CurrentChallengeLevel", level); }
int PlayerData::GetSelectedModel() { return ReadInt("SelectedModel"); }
void PlayerData::SetSelectedModel(int modelId) { SetProperty("SelectedModel", modelId); }
void PlayerData::SetSelectModelIsTestDrive(bool isTestDrive) {
  SetProperty("SelectModelIsTestDrive", isTestDrive);
}

std::vector<int> PlayerData::GetModelState() { return ReadList<int>("ModelState"); }

// The achievement receives the size of the whole list, a total rather than an increase.
void PlayerData::SetModelState(const std::vector<int>& modelIds) {
  WriteList("ModelState", {}, modelIds);
  ReportAchievement(AchievementType::Role_Count_Total, static_cast<int>(modelIds.size()));
}

// Overwrites the first id of the same model type, for instance that of another level, and appends
// an id of a new type; a list with one id per type therefore keeps that form. The list is stored
// before the event, so listeners that read it see the new state.
void PlayerData::UpdateModelState(int modelId) {
  std::vector<int> models = GetModelState();
  auto sameType = std::find_if(models.begin(), models.end(), [modelId](int owned) {
    return IDTool::GetModelType(owned) == IDTool::GetModelType(modelId);
  });
  if (sameType != models.end())
    *sameType = modelId;
  else
    models.push_back(modelId);
  SetModelState(models);
  UpdateModelChangeEvent.Invoke(modelId);
  ReportAchievement(AchievementType::AnyRole_Level, IDTool::GetModelLevel(modelId));
}

// Per-level progress -------------------------------------------------------------------------

std::vector<int> PlayerData::GetLevelStarState() { return ReadList<int>("LevelStarState"); }
int PlayerData::GetLevelStarState(int level) { return ReadLevelValue("LevelStarState", level); }
void PlayerData::SetLevelStarState(const std::vector<int>& stars) { WriteList("LevelStarState", {}, stars); }
// Overwrites the stars even when the new count is lower; a caller that wants to keep the best must
// compare first.
void PlayerData::SetLevelStarState(int level, int starNum) {
  WriteLevelValue("LevelStarState", level, starNum, false);
}

std::vector<std::string> PlayerData::GetLevelMissionState() {
  return ReadList<std::string>("LevelMissionState");
}

// Entries are separated by "|" and the ids within one by "*". With "1*2|3" stored, level 2 holds
// mission 3 only. A level not in the list, or an entry that does not split into ids, gives false.
bool PlayerData::GetLevelMissionState(int level, int missionId) {
  std::vector<std::string> entries = GetLevelMissionState();
  if (level < 1 || level > static_cast<int>(entries.size())) return false;
  std::optional<std::vector<int>> ids = ConvertTool::StringToAnyTypeArray<int>(entries[level - 1], '*');
  return ids && ConvertTool::AnyTypeArrayContainItem(*ids, missionId);
}

void PlayerData::SetLevelMissionState(const std::vector<std::string>& entries) {
  WriteList("LevelMissionState", {}, entries);
}

// Merges the ids into those already stored, so a readable entry loses none: adding 2 and 3 to
// "1*2" gives "1*2*3". An entry that cannot be read is logged and replaced by the given ids alone.
void PlayerData::SetLevelMissionState(int level, const std::vector<int>& missionIds) {
  if (level < 1) {
    Log::Error("Error Index !");
    return;
  }
  std::vector<std::string> entries = GetLevelMissionState();
  const bool exists = level <= static_cast<int>(entries.size());
  std::vector<int> ids;
  if (exists) {
    std::optional<std::vector<int>> stored = ConvertTool::StringToAnyTypeArray<int>(entries[level - 1], '*');
    if (!stored) Log::Error("PlayerData: level ", level, " missions \"", entries[level - 1], "\" are not ids");
    ids = stored.value_or(std::vector<int>());
  }
  for (int id : missionIds)
    if (!ConvertTool::AnyTypeArrayContainItem(ids, id)) ids.push_back(id);
  // Levels before this one without an entry keep an empty one, so each level's ids stay on
  // its own element (as the star list pads with 0).
  if (!exists) entries.resize(level);
  entries[level - 1] = ConvertTool::AnyTypeArrayToString(ids, "*");
  SetLevelMissionState(entries);
}

int PlayerData::GetLevePlayCount() { return ReadLevelValue("LevelCount", GetSelectedLevel()); }
// Adds 1 to the selected level's count; the first call for a level creates its entry.
void PlayerData::SetLevelPlayCount() { WriteLevelValue("LevelCount", GetSelectedLevel(), 1, true); }
int PlayerData::GetEachLevelFailCount() {
  return ReadLevelValue("EachLevelFailCount", GetSelectedLevel());
}
// `count` is added to the stored number, not put in its place: 2 stored and 1 given make 3.
void PlayerData::SetEachLevelFailCount(int count) {
  WriteLevelValue("EachLevelFailCount", GetSelectedLevel(), count, true);
}

// Plain values -------------------------------------------------------------------------------

int PlayerData::GetForeverDoubleCoin() { return ReadInt("ForeverDoubleCoin"); }
void PlayerData::SetForeverDoubleCoin(int value) { SetProperty("ForeverDoubleCoin", value); }
int PlayerData::GetFreeRebornTimes() { return ReadInt("FreeRebornTimes"); }
void PlayerData::SetFreeRebornTimes(int times) { SetProperty("FreeRebornTimes", times); }
void PlayerData::AddFreeRebornTimes() { SetFreeRebornTimes(Saturate(std::int64_t{GetFreeRebornTimes()} + 1)); }
// Values below kUnsetStrengthRecoverLT and those from kLargestSecondsValue up are returned as they
// are; the ones between are taken as seconds and converted to ticks. The document keeps the
// seconds until the next SetStrengthRecoverLT, so the conversion runs on each read.
std::int64_t PlayerData::GetStrengthRecoverLT() {
  const std::int64_t stored = ReadLongText("StrengthRecoverLT");
  // Whole seconds since 1970 (local time) from profiles that kept them so: any tick count of a
  // date after the year 1 is far above the largest of them.
  constexpr std::int64_t kLargestSecondsValue = 100'000'000'000;
  if (stored >= kUnsetStrengthRecoverLT && stored < kLargestSecondsValue)
    return stored * Device::kTicksPerSecond + Device::kTicksAtUnixEpoch;
  return stored;
}
void PlayerData::SetStrengthRecoverLT(std::int64_t ticks) {
  SetProperty("StrengthRecoverLT", ConvertTool::ToText(ticks));
}

bool PlayerData::GetNewPlayerState() { return ReadBool("IsNewPlayer"); }
void PlayerData::SetNewPlayerToFalse() { SetProperty("IsNewPlayer", false); }
bool PlayerData::GetUIGuideState(UIGuideType type) {
  std::string_view name = EnumName(type);
  if (name.empty()) {
    Log::Error("Error Type : ", static_cast<int>(type));
    return false;
  }
  return ReadBool("UIGuide", name);
}
void PlayerData::SetUIGuideToFalse(UIGuideType type) {
  std::string_view name = EnumName(type);
  if (name.empty()) {
    Log::Error("Error Type : ", static_cast<int>(type));
    return;
  }
  SetProperty("UIGuide", name, false);
}
bool PlayerData::GetIsUIGuideEnd() { return ReadBool("IsUIGuideEnd"); }
void PlayerData::SetIsUIGuideEndToTrue() { SetProperty("IsUIGuideEnd", true); }

bool PlayerData::GetSoundState() { return ReadBool("SoundState"); }
void PlayerData::SetSoundState(bool on) { SetProperty("SoundState", on); }
bool PlayerData::GetMusicState() { return ReadBool("MusicState"); }
void PlayerData::SetMusicState(bool on) { SetProperty("MusicState", on); }
float PlayerData::GetSoundVolume() { return ReadFloatText("SoundVolume"); }
void PlayerData::SetSoundVolume(float volume) { SetProperty("SoundVolume", volume); }
float PlayerData::GetMusicVolume() { return ReadFloatText("MusicVolume"); }
void PlayerData::SetMusicVolume(float volume) { SetProperty("MusicVolume", volume); }

int PlayerData::GetSignInTimes() { return ReadInt("SignInTimes"); }
void PlayerData::SetSignInTimes(int times) { SetProperty("SignInTimes", times); }
std::string PlayerData::GetLastSignInDate() { return ReadText("LastSignInDate"); }
void PlayerData::SetLastSignInDate(std::string_view date) { SetProperty("LastSignInDate", std::string(date)); }

// Daily missions and achievements ----------------------------------------------------------

std::vector<int> PlayerData::GetDailyMissionCurNum() { return ReadList<int>(kDailyMission, "CurNum"); }
// DailyMissionStateChangeEvent is raised with the list just written, which is "CurNum" here and
// "State" in SetDailyMissionState; the argument itself does not say which.
void PlayerData::SetDailyMissionCurNum(const std::vector<int>& curNum) {
  WriteList(kDailyMission, "CurNum", curNum);
  DailyMissionStateChangeEvent.Invoke(curNum);
}
// Raises the event with the whole list, read back after the write, and only if the index was
// valid.
void PlayerData::SetDailyMissionCurNum(int index, int value) {
  if (WriteListElement(kDailyMission, "CurNum", index, value))
    DailyMissionStateChangeEvent.Invoke(GetDailyMissionCurNum());
}
std::vector<int> PlayerData::GetDailyMissionState() { return ReadList<int>(kDailyMission, "State"); }
int PlayerData::GetDailyMissionState(int index) { return ReadListElement<int>(kDailyMission, "State", index); }
void PlayerData::SetDailyMissionState(const std::vector<int>& state) {
  WriteList(kDailyMission, "State", state);
  DailyMissionStateChangeEvent.Invoke(state);
}
void PlayerData::SetDailyMissionState(int index, int value) {
  if (WriteListElement(kDailyMission, "State", index, value))
    DailyMissionStateChangeEvent.Invoke(GetDailyMissionState());
}
std::string PlayerData::GetDailyMissionDateTime() { return ReadText(kDailyMission, "DateTime"); }
void PlayerData::SetDailyMissionDateTime(std::string_view dateTime) {
  SetProperty(kDailyMission, "DateTime", std::string(dateTime));
}
std::vector<int> PlayerData::GetDailMissionCurMissionId() {
  return ReadList<int>(kDailyMission, "CurMissionId");
}
void PlayerData::SetDailyMissionCurMissionId(const std::vector<int>& missionIds) {
  WriteList(kDailyMission, "CurMissionId", missionIds);
}

std::vector<int> PlayerData::GetAchievementIds() { return ReadList<int>(kAchievement, "Ids"); }
void PlayerData::SetAchievementIds(const std::vector<int>& ids) { WriteList(kAchievement, "Ids", ids); }
// A bad index is logged by WriteListElement and leaves the list as it is; the same holds for the
// other achievement setters that take an index.
void PlayerData::SetAchievementIds(int checkIndex, int value) {
  WriteListElement(kAchievement, "Ids", checkIndex, value);
}
std::vector<float> PlayerData::GetAchievementCurrentNum() {
  return ReadList<float>(kAchievement, "CurrentNum");
}
float PlayerData::GetAchievementCurrentNum(int checkIndex) {
  return ReadListElement<float>(kAchievement, "CurrentNum", checkIndex);
}
void PlayerData::SetAchievementCurrentNum(const std::vector<float>& nums) {
  WriteList(kAchievement, "CurrentNum", nums);
}
void PlayerData::SetAchievementCurrentNum(int checkIndex, float value) {
  WriteListElement(kAchievement, "CurrentNum", checkIndex, value);
}
std::vector<int> PlayerData::GetAchievementState() { return ReadList<int>(kAchievement, "State"); }
int PlayerData::GetAchievementState(int checkIndex) {
  return ReadListElement<int>(kAchievement, "State", checkIndex);
}
void PlayerData::SetAchievementState(const std::vector<int>& states) {
  WriteList(kAchievement, "State", states);
}
void PlayerData::SetAchievementState(int checkIndex, int value) {
  WriteListElement(kAchievement, "State", checkIndex, value);
}
std::vector<int> PlayerData::GetAchievementAreadyIsGet() {
  return ReadList<int>(kAchievement, "AlreadyIsGet");
}
int PlayerData::GetAchievementAreadyIsGet(int checkIndex) {
  return ReadListElement<int>(kAchievement, "AlreadyIsGet", checkIndex);
}
void PlayerData::SetAchievementAreadyIsGet(const std::vector<int>& ids) {
  WriteList(kAchievement, "AlreadyIsGet", ids);
}
void PlayerData::SetAchievementAreadyIsGet(int checkIndex, int value) {
  WriteListElement(kAchievement, "AlreadyIsGet", checkIndex, value);
}

// Peripheral screens -----------------------------------------------------------------------

bool PlayerData::GetOneKeyToFullLevelGetedState() { return ReadBool("OneKeyToFullLevelState"); }
void PlayerData::SetOneKeyToFullLevelGetedState(bool taken) {
  SetProperty("OneKeyToFullLevelState", taken);
}

std::string PlayerData::GetLastTurnplateDate() { return ReadText("LastTurnplateDate"); }
void PlayerData::SetLastTurnplateDate() {
  SetProperty("LastTurnplateDate", TimeTool::DateTimeToText(Device::Now()));
}
std::int64_t PlayerData::GetLastTurnplateRecoverLT() { return ReadLongText("TurnplateRecoverTick"); }
void PlayerData::SetLastTurnplateRecoverLT(std::int64_t tick) {
  SetProperty("TurnplateRecoverTick", ConvertTool::ToText(tick));
}
int PlayerData::GetUseTurnplateTime() { return ReadInt("UseTurnplateTime"); }
void PlayerData::SetUseTurnplateTime(int times) { SetProperty("UseTurnplateTime", times); }
int PlayerData::GetHuaFeiAmount() { return ReadInt("HuaFeiAmount"); }
void PlayerData::SetHuaFeiAmount(int amount) { SetProperty("HuaFeiAmount", amount); }

bool PlayerData::GetRemoveAds() { return ReadBool("RemoveAds"); }
void PlayerData::SetRemoveAds(bool removed) { SetProperty("RemoveAds", removed); }

// A text that names no edition is logged on each call and stays in the document, as ReadAs repairs
// only a wrong JSON type. SetItemNum calls this for every valid item type.
PayVersionItemType PlayerData::GetPayVersionType() {
  std::string name = ReadText("PayVersionType");
  if (std::optional<PayVersionItemType> type = ParseEnum<PayVersionItemType>(name)) return *type;
  Log::Error("PlayerData: \"PayVersionType\" holds \"", name, "\", not an edition");
  return PayVersionItemType::LiBaoBai;
}

void PlayerData::SetPayVersionType(PayVersionItemType type) {
  SetProperty("PayVersionType", std::string(EnumName(type)));
}

void PlayerData::ClearPlayerDataChangeEvent() {
  // Listed by address so that one loop can clear the int events; the mission event carries a list
  // and therefore has another type.
  for (PlayerDataChangeHandler<int>* event :
       {&CoinChangeEvent, &JewelChangeEvent, &StrengthChangeEvent, &FlyBombChangeEvent,
        &ShieldChangeEvent, &SpeedUpChangeEvent, &MagnetChangeEvent, &EggChangeEvent,
        &UpdateModelChangeEvent, &MultipleCoinChangeEvent})
    event->Clear();
  DailyMissionStateChangeEvent.Clear();
}
