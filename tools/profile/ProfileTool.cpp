// Reads and changes a profile in a data folder the way the game's own screens do, so a tool
// can race the real game on a profile it prepared (tools/balance):
//   orvik-profile DIR show                  one JSON line: coins, jewels, characters, stars
//   orvik-profile DIR own 103               own and select character 103 (type x 100 + level)
//   orvik-profile DIR open 12               open the levels up to 12, as winning 11 would
//   orvik-profile DIR step 101              take character 101's next step (200 unlocks
//                                           type 2), paid as the character screen pays it
//   orvik-profile DIR sign-in [--clock T]   collect today's sign-in reward
// Exit status: 0 done; 1 the step or the sign-in was not possible; 2 bad command line;
// 3 the profile could not be saved.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/TimeTool.h"
#include "data/daily/SignInCalendar.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "ui/character/CharacterStep.h"

using namespace orvik;

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: orvik-profile DIR show | own MODEL_ID | open LEVEL | step MODEL_ID | sign-in [--clock YYYY-MM-DDTHH:MM:SS]\n");
  return 2;
}

std::string JoinInts(const std::vector<int>& values) {
  std::string text;
  for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return "[" + text + "]";
}

std::string MissionLists(PlayerData& player) {
  std::string text;
  for (const std::string& entry : player.GetLevelMissionState()) {
    std::string ids;
    for (char c : entry) ids += c == '*' ? ',' : c;
    text += (text.empty() ? "[" : ",[") + ids + "]";
  }
  return "[" + text + "]";
}

void Show(PlayerData& player) {
  std::printf("{\"coins\":%d,\"jewels\":%d,\"owned\":%s,\"selected\":%d,\"frontier\":%d,\"stars\":%s,"
              "\"missions\":%s,\"signInTimes\":%d}\n",
              player.GetItemNum(PlayerData::ItemType::Coin), player.GetItemNum(PlayerData::ItemType::Jewel),
              JoinInts(player.GetModelState()).c_str(), player.GetSelectedModel(), player.GetCurrentChallengeLevel(),
              JoinInts(player.GetLevelStarState()).c_str(), MissionLists(player).c_str(), player.GetSignInTimes());
}

// A whole number, or nothing when the text is not one.
std::optional<int> Number(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value <= 0 || value > 100000) return std::nullopt;
  return static_cast<int>(value);
}

bool Save(PlayerData& player) {
  if (player.SaveData()) return true;
  std::fprintf(stderr, "orvik-profile: the profile could not be saved\n");
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string folder = argv[1], command = argv[2];
  std::optional<int> modelId;
  std::optional<int> level;
  if (command == "open") {
    if (argc != 4 || !(level = Number(argv[3]))) return Usage();
  } else if (command == "own" || command == "step") {
    if (argc != 4 || !(modelId = Number(argv[3]))) return Usage();
    if (ModelData::Instance().GetName(*modelId).empty()) {
      std::fprintf(stderr, "orvik-profile: %d is no character in the model table\n", *modelId);
      return 2;
    }
  } else if (command == "sign-in") {
    if (argc == 5 && std::string(argv[3]) == "--clock") {
      std::string text = argv[4];
      if (const std::size_t t = text.find('T'); t != std::string::npos) text[t] = ' ';
      const std::optional<LocalTime> clock = TimeTool::TextToDateTime(text);
      if (!clock) return Usage();
      Device::SetClock(clock->unixSeconds, true);
    } else if (argc != 3) {
      return Usage();
    }
  } else if (command != "show" || argc != 3) {
    return Usage();
  }
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "orvik-profile: %s is no folder\n", folder.c_str());
    return 2;
  }
  Files::SetDataFolder(folder);
  Prefs::Load();
  PlayerData& player = PlayerData::Instance();
  if (command == "show") {
    Show(player);
    return 0;
  }
  if (command == "own") {
    player.UpdateModelState(*modelId);
    player.SetSelectedModel(*modelId);
    return Save(player) ? 0 : 3;
  }
  if (command == "open") {
    player.SetCurrentChallengeLevel(*level);
    return Save(player) ? 0 : 3;
  }
  if (command == "step") {
    const CharacterStep::Outcome outcome = CharacterStep::Take(*modelId);
    if (outcome.result != CharacterStep::Result::Done) return 1;
    player.SetSelectedModel(outcome.newId);
    return Save(player) ? 0 : 3;
  }
  if (SignInCalendar::Read().Collect() == 0) return 1;
  return Save(player) ? 0 : 3;
}
