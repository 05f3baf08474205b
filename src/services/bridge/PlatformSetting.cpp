/*
 * Receives the host application's settings as text, checks them and keeps them for the rest of the
 * game. Bag types, guide effects, operator, channel and payment edition are also written to the
 * player's profile, and the constructor reads them back from there. The remaining switches are
 * held in memory only, apart from the music switch, which goes to the profile and the audio
 * manager. A value that fails its check is logged and leaves the earlier setting in place. The
 * last methods go the other way and call the host.
 */
#include "services/bridge/PlatformSetting.h"

#include <algorithm>
#include <cctype>

#include "data/ConvertTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Host.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Web.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

// Accepts the two words in any mix of case, such as "True", but nothing around them: "1" or "true
// " gives no value.
std::optional<bool> ParseFlag(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

// A property that is not a boolean counts as false, so a missing or damaged entry does not turn a
// switch on.
bool ProfileFlag(std::string_view key) {
  const Json& value = PlayerData::Instance().GetProperty(key);
  return value.is_boolean() && value.get<bool>();
}

// Enums are stored by member name, not number. A property that is not a string, or a name the enum
// does not know, gives the fallback.
template <typename E>
E ProfileEnum(std::string_view key, E fallback) {
  const Json& value = PlayerData::Instance().GetProperty(key);
  if (!value.is_string()) return fallback;
  return ParseEnum<E>(value.get<std::string>()).value_or(fallback);
}

void RefuseText(std::string_view name, std::string_view value, std::string_view wanted) {
  Log::Error("PlatformSetting: ", name, " got \"", Web::TextForLog(value), "\", which is ", wanted);
}

// What the phone-information answer may carry in its two kept fields.
std::string PlainField(const Json& answer, std::string_view key) {
  // A field that is too long or has any other character is dropped whole, not shortened: "1.2.0"
  // is kept, "1.2 beta" becomes empty because of the space.
  constexpr std::size_t kMaxChars = 32;
  const std::string text = answer.is_object() ? JsonText::GetString(answer, key) : std::string();
  const bool plain = text.size() <= kMaxChars && std::all_of(text.begin(), text.end(), [](unsigned char ch) {
                       return std::isalnum(ch) || ch == '.' || ch == '_' || ch == '-';
                     });
  return plain ? text : std::string();
}

}  // namespace

// Restores exactly the settings whose receivers write to the profile, under the same keys. A key
// changed here must be changed in its receiver too, or the stored value is no longer found.
PlatformSetting::PlatformSetting() {
  PlayerData& player = PlayerData::Instance();
  isATypeBag = ProfileFlag("IsATypeBag");
  isBTypeBag = ProfileFlag("IsBTypeBag");
  isCTypeBag = ProfileFlag("IsCTypeBag");
  playBreathingEffect = ProfileFlag("PlayBreathingEffect");
  playFingerGuide = ProfileFlag("PlayFingerGuide");
  payVersionType = player.GetPayVersionType();
  platformType = ProfileEnum("PlatformType", PlatformItemType::YiDong);
  channelType = ProfileEnum("ChannelType", ChannelItemType::Default);
}

// Writes the field only after the text has parsed. The result says whether the value was accepted,
// not whether it differs from the earlier one.
bool PlatformSetting::ReceiveFlag(std::string_view name, std::string_view value, bool& field) {
  const std::optional<bool> flag = ParseFlag(value);
  if (!flag) {
    RefuseText(name, value, "neither true nor false");
    return false;
  }
  field = *flag;
  Log::Info(name, ": ", field ? "True" : "False");
  return true;
}

void PlatformSetting::ReceiveStoredFlag(std::string_view name, std::string_view key, std::string_view value,
                                        bool& field) {
  // Saves only an accepted value, so a refused text cannot overwrite the stored one.
  if (ReceiveFlag(name, value, field)) PlayerData::Instance().SetProperty(key, field);
}

void PlatformSetting::SetATypeBagState(std::string_view value) {
  ReceiveStoredFlag("IsATypeBag", "IsATypeBag", value, isATypeBag);
}
void PlatformSetting::SetBTypeBagState(std::string_view value) {
  ReceiveStoredFlag("IsBTypeBag", "IsBTypeBag", value, isBTypeBag);
}
void PlatformSetting::SetCTypeBagState(std::string_view value) {
  ReceiveStoredFlag("IsCTypeBag", "IsCTypeBag", value, isCTypeBag);
}
void PlatformSetting::SetPlayBreathingEffectState(std::string_view value) {
  ReceiveStoredFlag("PlayBreathingEffect", "PlayBreathingEffect", value, playBreathingEffect);
}
void PlatformSetting::SetPlayFingerGuideState(std::string_view value) {
  ReceiveStoredFlag("PlayFingerGuide", "PlayFingerGuide", value, playFingerGuide);
}

void PlatformSetting::SetPlatformType(std::string_view value) {
  const std::optional<PlatformItemType> type = ParseEnum<PlatformItemType>(value);
  if (!type) return RefuseText("PlatformType", value, "no operator's name");
  platformType = *type;
  Log::Info("PlatformType: ", EnumName(platformType));
  // Stored as the member's name, the form in which ProfileEnum reads it back at the next start.
  PlayerData::Instance().SetProperty("PlatformType", std::string(EnumName(platformType)));
}

void PlatformSetting::SetChannelType(std::string_view value) {
  const std::optional<ChannelItemType> type = ParseEnum<ChannelItemType>(value);
  if (!type) return RefuseText("ChannelType", value, "no channel's name");
  channelType = *type;
  Log::Info("ChannelType: ", EnumName(channelType));
  PlayerData::Instance().SetProperty("ChannelType", std::string(EnumName(channelType)));
}

void PlatformSetting::SetPayVersionType(std::string_view value) {
  // One digit and nothing else: no sign, no spaces, no "3.0", no number that wraps round.
  const bool digit = value.size() == 1 && value[0] >= '0' && value[0] <= '6';
  if (!digit) return RefuseText("PayVersionType", value, "no edition's number (0 to 6)");
  // The check above keeps the cast within 0 to 6: '4' - '0' gives 4.
  payVersionType = static_cast<PayVersionItemType>(value[0] - '0');
  Log::Info("PayVersionType: ", EnumName(payVersionType));
  PlayerData::Instance().SetPayVersionType(payVersionType);
}

// Uses ReceiveFlag without storing, as the activity switches below do, so the host has to send the
// value again after each start.
void PlatformSetting::SetShowMoreGame(std::string_view value) { ReceiveFlag("ShowMoreGame", value, showMoreGame); }
void PlatformSetting::SetShowAboutInfo(std::string_view value) { ReceiveFlag("ShowAboutInfo", value, showAboutInfo); }
void PlatformSetting::SetTelephoneNumber(std::string_view value) {
  std::string number;
  for (const char ch : value) {
    // Control characters are left out before the length is tested, so they do not use up any of
    // the allowed length.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) continue;
    if (number.size() == kMaxTelephoneChars) break;
    number += ch;
  }
  // A cut that splits a character of several bytes leaves its start behind; drop it.
  while (!number.empty() && (static_cast<unsigned char>(number.back()) & 0xC0) == 0x80) number.pop_back();
  if (!number.empty() && static_cast<unsigned char>(number.back()) >= 0xC0) number.pop_back();
  telephoneNumber = number;
  Log::Info("TelephoneNumber: ", Web::TextForLog(telephoneNumber));
}

void PlatformSetting::SetGameMusicEnable(std::string_view value) {
  // There is no field for the music switch, so a local variable takes the parsed value. A refused
  // text returns before the profile or the music is touched.
  bool on = PlayerData::Instance().GetMusicState();
  if (!ReceiveFlag("GameMusicEnable", value, on)) return;
  PlayerData::Instance().SetMusicState(on);
  // Applies the switch to the music at once; the profile entry alone would not pause what is
  // playing.
  on ? AudioManger::Instance().UnPauseMusic() : AudioManger::Instance().PauseMusic();
}
void PlatformSetting::SetOpenActivity(std::string_view value) { ReceiveFlag("OpenActivity", value, isOpenActivity); }
void PlatformSetting::SetOpenExchangeActivity(std::string_view value) {
  ReceiveFlag("OpenExchangeActivity", value, isOpenExchangeActivity);
}
void PlatformSetting::SetOpenSmashEgg(std::string_view value) { ReceiveFlag("OpenSmashEgg", value, isOpenSmashEgg); }
void PlatformSetting::SetOpenLuckyNumbersActivity(std::string_view value) {
  ReceiveFlag("OpenLuckyNumbersActivity", value, isOpenLuckyNumbersActivity);
}
void PlatformSetting::SetOpenClearanceRedPaper(std::string_view value) {
  ReceiveFlag("OpenClearanceRedPaper", value, isOpenClearanceRedPaper);
}
void PlatformSetting::SetOpenGamePlayingActivity(std::string_view value) {
  ReceiveFlag("OpenGamePlayingActivity", value, isOpenGamePlayingActivity);
}
void PlatformSetting::SetIsShowComplainBtn(std::string_view value) {
  ReceiveFlag("IsShowComplainBtn", value, isShowComplainBtn);
}
void PlatformSetting::SetOpenCommonGiftType(std::string_view value) {
  ReceiveFlag("OpenCommonGiftType", value, isOpenCommonGiftType);
}

void PlatformSetting::ExitGame() { Host::Current().Call("OnExitGame", {}); }
void PlatformSetting::MoreGame() { Host::Current().Call("OnMoreGame", {}); }
void PlatformSetting::AboutInfo() { Host::Current().Call("OnAboutInfo", {}); }
std::string PlatformSetting::GetPhoneInfoJsonData() {
  const std::string text = Host::Current().CallForText("GetPhoneInfoJsonData");
  // An empty answer is not parsed at all. Like an answer that fails to parse, it leaves both host
  // fields as empty strings, so the keys are present in every case.
  const std::optional<Json> answer = text.empty() ? std::nullopt : JsonText::Parse(text, "the host's phone information");
  Json info = Json::object();
  // These three are constants: whatever the host sends under these names is not passed on. Only
  // the version code and channel come from its answer, each filtered by PlainField.
  info["IMEI"] = "000000000000000";
  info["IMSI"] = "000000000000000";
  info["MAC"] = "00:00:00:00:00:00";
  info["versionCode"] = answer ? PlainField(*answer, "versionCode") : std::string();
  info["channelid"] = answer ? PlainField(*answer, "channelid") : std::string();
  return JsonText::Dump(info);
}
