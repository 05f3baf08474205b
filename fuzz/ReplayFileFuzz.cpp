// Any replay file: the decoder must refuse what is not a replay it can play without a crash,
// with a reason; whatever it accepts must write back to a file that reads the same, and its
// profile values must be safe for every read a race makes of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "FuzzSupport.h"
#include "data/profile/PlayerData.h"
#include "platform/Files.h"
#include "race/replay/ReplayFile.h"

namespace {

using orvik::fuzz::Check;

// The profile reads a race makes, on a replay's values.
void RaceTheProfile(const orvik::Json& values) {
  PlayerData& profile = PlayerData::Instance();
  profile.TakeReplayValues(values);
  const int level = profile.GetSelectedLevel();
  profile.IsWuJinGameMode();
  profile.GetCurrentChallengeLevel();
  profile.GetSelectedModel();
  profile.GetLevelStarState(level);
  profile.GetLevelMissionState(level, 1);
  profile.GetForeverDoubleCoin();
  profile.GetFreeRebornTimes();
  profile.GetNewPlayerState();
  profile.GetPayVersionType();
  profile.GetIsUIGuideEnd();
  for (PlayerData::ItemType item : {PlayerData::ItemType::Coin, PlayerData::ItemType::Jewel,
                                    PlayerData::ItemType::SpeedUp, PlayerData::ItemType::FlyBomb,
                                    PlayerData::ItemType::ProtectShield})
    profile.GetItemNum(item);
  Check(profile.SaveData());
}

void DecodeAndCheck(std::string_view text) {
  std::string problem;
  const std::optional<ReplayFile> replay = ReplayFile::Decode(text, problem);
  if (!replay) {
    Check(!problem.empty());
    return;
  }
  const std::string written = replay->Encode();
  std::string again;
  const std::optional<ReplayFile> reread = ReplayFile::Decode(written, again);
  Check(reread.has_value());
  Check(reread->Encode() == written);
  Check(reread->presses.size() == replay->presses.size() && reread->steps == replay->steps);
  RaceTheProfile(replay->profile);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  // The profile loads (and first saves) somewhere of its own, never in the working folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvik-replay-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  orvik::Files::SetDataFolder(folder);
  PlayerData::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  DecodeAndCheck(text);
  // Hardly a change to a file keeps its check right: sealed again, the damaged contents
  // themselves reach the reader.
  const std::size_t check = text.rfind("check ");
  DecodeAndCheck(ReplayFile::Sealed(std::string(text.substr(0, check == std::string_view::npos ? text.size() : check))));
  return 0;
}
