/*
 * Routes named text messages to the matching PlatformSetting method. A message arrives either
 * directly through Deliver or as a line of the settings file, which DeliverSettingsFile reads and
 * DeliverSettings splits into Deliver calls. The name table is the only link from a text to a
 * method, so a new receiver needs an entry there.
 */
#include "services/bridge/HostMessages.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Web.h"
#include "services/bridge/PlatformSetting.h"

using namespace orvik;

namespace {

using Receiver = void (PlatformSetting::*)(std::string_view);

// The size must equal the number of entries: a spare slot would hold an empty name and a null
// method, which an empty receiver name would match and call.
constexpr std::array<std::pair<std::string_view, Receiver>, 20> kReceivers{{
    {"SetATypeBagState", &PlatformSetting::SetATypeBagState},
    {"SetBTypeBagState", &PlatformSetting::SetBTypeBagState},
    {"SetCTypeBagState", &PlatformSetting::SetCTypeBagState},
    {"SetPlayBreathingEffectState", &PlatformSetting::SetPlayBreathingEffectState},
    {"SetPlayFingerGuideState", &PlatformSetting::SetPlayFingerGuideState},
    {"SetPlatformType", &PlatformSetting::SetPlatformType},
    {"SetChannelType", &PlatformSetting::SetChannelType},
    {"SetPayVersionType", &PlatformSetting::SetPayVersionType},
    {"SetShowMoreGame", &PlatformSetting::SetShowMoreGame},
    {"SetShowAboutInfo", &PlatformSetting::SetShowAboutInfo},
    {"SetTelephoneNumber", &PlatformSetting::SetTelephoneNumber},
    {"SetGameMusicEnable", &PlatformSetting::SetGameMusicEnable},
    {"SetOpenActivity", &PlatformSetting::SetOpenActivity},
    {"SetOpenExchangeActivity", &PlatformSetting::SetOpenExchangeActivity},
    {"SetOpenSmashEgg", &PlatformSetting::SetOpenSmashEgg},
    {"SetOpenLuckyNumbersActivity", &PlatformSetting::SetOpenLuckyNumbersActivity},
    {"SetOpenClearanceRedPaper", &PlatformSetting::SetOpenClearanceRedPaper},
    {"SetOpenGamePlayingActivity", &PlatformSetting::SetOpenGamePlayingActivity},
    {"SetIsShowComplainBtn", &PlatformSetting::SetIsShowComplainBtn},
    {"SetOpenCommonGiftType", &PlatformSetting::SetOpenCommonGiftType},
}};

}  // namespace

// Names must match exactly, including case. True means the receiver was found, even if it then
// refused the value.
bool HostMessages::Deliver(std::string_view receiver, std::string_view value) {
  for (const auto& [name, call] : kReceivers) {
    if (name != receiver) continue;
    (PlatformSetting::Instance().*call)(value);
    return true;
  }
  Log::Warning("Host message to \"", Web::TextForLog(receiver, 40), "\" is dropped: no such receiver");
  return false;
}

// The size is checked here as well as in DeliverSettingsFile, because a text can also be passed in
// directly.
int HostMessages::DeliverSettings(std::string_view text, std::string_view source) {
  if (text.size() > kMaxSettingsBytes) {
    Log::Error("Host settings ", source, ": ", text.size(), " bytes is more than a settings file holds; nothing is read");
    return 0;
  }
  int delivered = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the logged number matches the line
    // in the file.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    // The first '=' splits the line, so a value may contain more of them. Nothing is trimmed:
    // "SetOpenActivity = true" looks for a name with a trailing space and finds none.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      Log::Warning("Host settings ", source, " line ", lineNumber, " is skipped: no '=' in \"", Web::TextForLog(line, 40), "\"");
      continue;
    }
    if (Deliver(line.substr(0, equals), line.substr(equals + 1))) ++delivered;
  }
  return delivered;
}

void HostMessages::DeliverSettingsFile() {
  const std::optional<std::filesystem::path> path = Files::PathOf(kSettingsFile);
  std::error_code error;
  if (!path || !std::filesystem::is_regular_file(*path, error)) return;
  // Checked before reading, so an oversized file is not loaded. If the size cannot be read,
  // file_size returns the largest possible value and the file is refused too.
  if (std::filesystem::file_size(*path, error) > kMaxSettingsBytes) {
    Log::Error("Host settings ", kSettingsFile, " is larger than a settings file can be; nothing is read");
    return;
  }
  const std::optional<std::string> text = Files::ReadAll(kSettingsFile);
  if (!text) return;
  Log::Info("Host settings: reading ", kSettingsFile);
  DeliverSettings(*text, kSettingsFile);
}
