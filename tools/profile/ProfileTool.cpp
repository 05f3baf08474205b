// Reads and changes a profile in a data folder the way the game's own screens do, so a tool
// can race the real game on a profile it prepared (tools/balance):
//   orvik-profile DIR show                  one JSON line: coins, jewels, characters, stars
//   orvik-profile DIR own 103               own and select character 103 (type x 100 + level)
//   orvik-profile DIR open 12               open the levels up to 12, as winning 11 would
//   orvik-profile DIR step 101              take character 101's next step (200 unlocks
//                                           type 2), paid as the character screen pays it
//   orvik-profile DIR sign-in [--clock T]   collect today's sign-in reward
//   orvik-profile DIR achievements          collect every achievement tier reached
//   orvik-profile DIR wheel [--clock T] [--seed S]
//                                           take the lucky wheel's free spin when one is
//                                           ready, the prize drawn from seed S
// Exit status: 0 done; 1 the step, the sign-in, a tier or a spin was not there to take; 2 bad
// command line; 3 the profile could not be saved.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/TimeTool.h"
#include "data/daily/AchievementCheckManager.h"
#include "data/daily/LuckyWheel.h"
#include "data/daily/SignInCalendar.h"
#include "data/profile/PlayerData.h"
#include "data/tables/ModelData.h"
#include "data/tables/TurnplateData.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Prefs.h"
#include "ui/character/CharacterStep.h"

using namespace orvik;

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: orvik-profile DIR show | own MODEL_ID | open LEVEL | step MODEL_ID | achievements\n"
               "       | sign-in [--clock YYYY-MM-DDTHH:MM:SS] | wheel [--clock YYYY-MM-DDTHH:MM:SS] [--seed S]\n");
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

// Reads the options after the command: --clock sets the game's clock, --seed (where `seed`
// takes one) seeds the draws. False for anything else or a value that does not read.
bool ReadOptions(int argc, char** argv, std::optional<int>* seed) {
  for (int i = 3; i < argc; i += 2) {
    const std::string option = argv[i];
    if (i + 1 >= argc) return false;
    if (option == "--clock") {
      std::string text = argv[i + 1];
      if (const std::size_t t = text.find('T'); t != std::string::npos) text[t] = ' ';
      const std::optional<LocalTime> clock = TimeTool::TextToDateTime(text);
      if (!clock) return false;
      Device::SetClock(clock->unixSeconds, true);
    } else if (option == "--seed" && seed) {
      if (!(*seed = Number(argv[i + 1]))) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Every tier reached, collected as the trophies screen collects it; how many.
int CollectAchievements() {
  AchievementCheckManager& achievements = AchievementCheckManager::Instance();
  int collected = 0;
  for (int slot = 0; slot < AchievementCheckManager::AchievementCount; ++slot)
    while (achievements.Collect(slot)) ++collected;
  return collected;
}

// The wheel's free spin, when one is ready, paid as the wheel pays its prize.
bool SpinTheWheel() {
  const std::vector<int> weights = LuckyWheel::SectorWeights();
  if (weights.empty() || !LuckyWheel::ConsumeSpin()) return false;
  if (const std::optional<int> prize = LuckyWheel::CreateAwardId(weights, Device::Rules()))
    TurnplateData::Instance().AddAward(*prize);
  return true;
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
    if (!ReadOptions(argc, argv, nullptr)) return Usage();
  } else if (command == "wheel") {
    std::optional<int> seed = 1;
    if (!ReadOptions(argc, argv, &seed)) return Usage();
    Device::SeedAll(static_cast<std::uint64_t>(*seed));
  } else if ((command != "show" && command != "achievements") || argc != 3) {
    return Usage();
  }
  if (!std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "orvik-profile: %s is no folder\n", folder.c_str());
    return 2;
  }
  Files::SetDataFolder(folder);
  Prefs::Load();
  PlayerData& player = PlayerData::Instance();
  // The trophies listen from the game's first scene on; so they do here, and a step taken
  // here counts for them as one taken on the character screen.
  AchievementCheckManager::Instance();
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
  if (command == "achievements") {
    if (CollectAchievements() == 0) return 1;
    return Save(player) ? 0 : 3;
  }
  if (command == "wheel") {
    if (!SpinTheWheel()) return 1;
    return Save(player) ? 0 : 3;
  }
  if (SignInCalendar::Read().Collect() == 0) return 1;
  return Save(player) ? 0 : 3;
}
