// Any settings text or single message from the host: every receiver must take what it can
// parse and refuse the rest without a crash, and whatever got through must be a value the game
// knows (an edition 0 to 6, an operator and a channel by name, a short telephone number with no
// control characters).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "services/bridge/HostMessages.h"
#include "services/bridge/PlatformSetting.h"

namespace {

using orvik::fuzz::Check;

void CheckSettings(const PlatformSetting& settings) {
  Check(!EnumName(settings.payVersionType).empty());
  Check(!EnumName(settings.platformType).empty());
  Check(!EnumName(settings.channelType).empty());
  Check(settings.telephoneNumber.size() <= PlatformSetting::kMaxTelephoneChars);
  for (const char ch : settings.telephoneNumber) Check(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  // The profile lives in a folder of the run's own; nothing is saved into it.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvik-fuzz-host-messages";
  std::filesystem::create_directories(folder);
  orvik::Files::SetDataFolder(folder);
  orvik::Prefs::Reset();
  PlayerData::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  PlatformSetting& settings = PlatformSetting::Instance();
  HostMessages::DeliverSettings(text, "fuzz");
  CheckSettings(settings);
  // The same bytes as one message: the first line names the receiver, the rest is its text.
  const std::size_t split = text.find('\n');
  if (split != std::string_view::npos) HostMessages::Deliver(text.substr(0, split), text.substr(split + 1));
  CheckSettings(settings);
  return 0;
}
