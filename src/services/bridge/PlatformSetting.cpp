#include "services/bridge/PlatformSetting.h"

#include <algorithm>
#include <cctype>

#include "data/ConvertTool.h"
#include "data/profile/PlayerData.h"
#include "platform/Host.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

std::optional<bool> ParseFlag(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

bool ProfileFlag(std::string_view key) {
  const Json& value = PlayerData::Instance().GetProperty(key);
  return value.is_boolean() && value.get<bool>();
}

}  // namespace

PlatformSetting::PlatformSetting() {
  PlayerData& player = PlayerData::Instance();
  isATypeBag = ProfileFlag("IsATypeBag");
  isBTypeBag = ProfileFlag("IsBTypeBag");
  isCTypeBag = ProfileFlag("IsCTypeBag");
  playBreathingEffect = ProfileFlag("PlayBreathingEffect");
  playFingerGuide = ProfileFlag("PlayFingerGuide");
  payVersionType = player.GetPayVersionType();
}

bool PlatformSetting::ReceiveFlag(std::string_view name, std::string_view value, bool& field) {
  const std::optional<bool> flag = ParseFlag(value);
  if (!flag) {
    Log::Error("PlatformSetting: ", name, " got \"", value, "\", which is neither true nor false");
    return false;
  }
  field = *flag;
  Log::Info(name, ": ", field ? "True" : "False");
  return true;
}

void PlatformSetting::ReceiveStoredFlag(std::string_view name, std::string_view key, std::string_view value,
                                        bool& field) {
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

void PlatformSetting::SetPayVersionType(std::string_view value) {
  const std::optional<int> number = ConvertTool::Parse<int>(value);
  const std::string_view name = number ? EnumName(static_cast<PayVersionItemType>(*number)) : std::string_view{};
  if (name.empty()) {
    Log::Error("PlatformSetting: PayVersionType got \"", value, "\", which names no edition");
    return;
  }
  payVersionType = static_cast<PayVersionItemType>(*number);
  Log::Info("PayVersionType: ", name);
  PlayerData::Instance().SetPayVersionType(payVersionType);
}

void PlatformSetting::SetShowMoreGame(std::string_view value) { ReceiveFlag("ShowMoreGame", value, showMoreGame); }
void PlatformSetting::SetShowAboutInfo(std::string_view value) { ReceiveFlag("ShowAboutInfo", value, showAboutInfo); }
void PlatformSetting::SetTelephoneNumber(std::string_view value) {
  telephoneNumber = value;
  Log::Info("TelephoneNumber: ", telephoneNumber);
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
std::string PlatformSetting::GetPhoneInfoJsonData() { return Host::Current().CallForText("GetPhoneInfoJsonData"); }
