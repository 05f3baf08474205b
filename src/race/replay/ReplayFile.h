#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Device.h"
#include "platform/Json.h"
#include "race/session/PlayerCommands.h"

// One race written down so that it can be raced again exactly: where the rules' random
// stream stood when the race scene began, the profile's values the race reads, the character's
// values from the model table, and every press of the player's hands with the fixed step it
// acted in. A race that reached its results also keeps its summary line, which the replay
// must give again byte for byte.
//
// The file is text, one item a line, in this order:
//
//   orvik-kart replay 1                  what the file is, and the format's version
//   seed 4                               the --seed of the recorded run (the presentation stream)
//   rules 1f2e... 3c4d... 5e6f... 7a8b...  the rules stream's four state words, 16 hex digits each
//   character 101 95 12 8                the model id, its RunSpeed, Acceleration and ShapeTime
//   profile {"GameMode":"Level",...}     PlayerData::RaceValues as one line of JSON
//   steps 4321                           the fixed steps the recording ran
//   120 LeftDown                         a press: its step, then the PlayerCommand's name; the
//   120 UseProp                          steps never go down and stay below `steps`
//   summary {"level":4,...}              only when the race reached its results
//   check 0123456789abcdef               FNV-1a (64 bits) of every byte before this line
//
// Anything else — another first line, a newer version, a line out of its place, a bad
// number, an unknown press, a wrong check, a missing end — refuses the whole file.
struct ReplayFile {
  static constexpr int kVersion = 1;
  static constexpr std::string_view kMagic = "orvik-kart replay";
  // The data folder's copy of the last race played.
  static constexpr std::string_view kLastRaceName = "last.replay";
  // No race comes near these: a file past them is not one the game wrote.
  static constexpr std::size_t kMaxBytes = 8u << 20;
  static constexpr long long kMaxSteps = 10'000'000;

  struct Character {
    int id = 0;
    float runSpeed = 0.0f;
    float acceleration = 0.0f;
    float shapeTime = 0.0f;
    bool operator==(const Character&) const = default;
  };

  std::uint64_t seed = 1;
  orvik::RandomStream::State rules{};
  Character character;
  orvik::Json profile = orvik::Json::object();
  long long steps = 0;
  std::vector<PlayerCommands::Pressed> presses;
  // Empty for a race left before its results.
  std::string summary;

  // What the model table holds for a character now; a replay whose character reads otherwise
  // was recorded with other tables and would race differently.
  static Character CharacterOf(int modelId);

  std::string Encode() const;
  // `body` (every line up to the check) with its check line after it.
  static std::string Sealed(std::string body);
  // The file, or nothing with `problem` saying what is wrong with it.
  static std::optional<ReplayFile> Decode(std::string_view text, std::string& problem);
};
