/*
 * Turns a recorded race into sealed text and back. Encode writes the lines in a fixed order and
 * Sealed appends a hash over them; Decode works from the outside in, through size, first line,
 * version, check line and hash, before ParseBody reads the lines between. Parsing moves string
 * views over the caller's text, and what the replay keeps is converted or copied out of it. The
 * first failure ends the reading with its reason in `problem`, and the half-filled replay is
 * dropped. A change to the line order has to be made in Encode and ParseBody together.
 */
#include "race/replay/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/tables/ModelData.h"

using orvik::Json;

namespace {

constexpr std::string_view kCheck = "check ";
constexpr std::size_t kHexWord = 16;

// The cast keeps a byte above 127 from being sign-extended where char is signed, so the same text
// hashes alike on each platform.
std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Zero-padded to the full width, since HexWord takes nothing shorter: 255 becomes
// 00000000000000ff.
std::string Hex(std::uint64_t word) {
  char text[kHexWord + 1];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(word));
  return text;
}

// Nine significant digits read back to the same float.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The whole text must be the number: an empty text, "12x", " 12" and a value too large for T all
// give nothing.
template <typename T>
std::optional<T> Number(std::string_view text, int base = 10) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// from_chars also reads "inf" and "nan", which is why the value must be finite as well.
std::optional<float> FloatNumber(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Takes only the form Hex writes. from_chars alone would also accept capitals and shorter words,
// so width and digits are tested first.
std::optional<std::uint64_t> HexWord(std::string_view text) {
  if (text.size() != kHexWord) return std::nullopt;
  for (const char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  return Number<std::uint64_t>(text, 16);
}

// The text's lines one after the other, each without its line feed.
class Lines {
 public:
  explicit Lines(std::string_view all) : rest(all) {}
  // A last line without a line feed is still given, while a line feed at the very end adds no
  // empty line after it.
  bool Next(std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return true;
  }
  // The line if it starts with `key` and a space; its value in `value`.
  bool NextKeyed(std::string_view key, std::string_view& value) {
    std::string_view line;
    // The length test comes first because line[key.size()] would otherwise read past a line that
    // is only the key. "seed" alone is refused here; "seed " passes with an empty value, which
    // Number then refuses.
    if (!Next(line) || line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
      return false;
    value = line.substr(key.size() + 1);
    return true;
  }
  std::string_view Rest() const { return rest; }

 private:
  std::string_view rest;
};

// Empty words are kept, so a doubled space is caught by the callers' word counts: "1  2" gives
// three words, and an empty text gives one.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(' ', start);
    words.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return words;
}

std::optional<ReplayFile::Character> ParseCharacter(std::string_view text) {
  const std::vector<std::string_view> words = Words(text);
  if (words.size() != 4) return std::nullopt;
  const std::optional<int> id = Number<int>(words[0]);
  const std::optional<float> run = FloatNumber(words[1]), acceleration = FloatNumber(words[2]),
                             shape = FloatNumber(words[3]);
  if (!id || !run || !acceleration || !shape) return std::nullopt;
  return ReplayFile::Character{*id, *run, *acceleration, *shape};
}

// Returns false so that a check can set the reason and give up in one statement.
bool Refuse(std::string& problem, std::string why) {
  problem = std::move(why);
  return false;
}

// Everything between the first line and the check line.
bool ParseBody(std::string_view body, ReplayFile& replay, std::string& problem) {
  Lines lines(body);
  std::string_view value;
  // From here to the steps line each key has its fixed place; a missing or swapped line fails at
  // the key expected there.
  if (!lines.NextKeyed("seed", value)) return Refuse(problem, "the seed line is missing");
  if (const auto seed = Number<std::uint64_t>(value))
    replay.seed = *seed;
  else
    return Refuse(problem, "the seed is not a number");
  if (!lines.NextKeyed("rules", value)) return Refuse(problem, "the rules line is missing");
  const std::vector<std::string_view> words = Words(value);
  if (words.size() != replay.rules.size()) return Refuse(problem, "the rules line needs four words");
  bool anySet = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::optional<std::uint64_t> word = HexWord(words[i]);
    if (!word) return Refuse(problem, "a rules word is not 16 hex digits");
    replay.rules[i] = *word;
    anySet = anySet || *word != 0;
  }
  // A stream standing all at zero draws nothing but zeros; no seed ever leaves it there.
  if (!anySet) return Refuse(problem, "the rules stream stands at zero");
  if (!lines.NextKeyed("character", value)) return Refuse(problem, "the character line is missing");
  if (const auto character = ParseCharacter(value))
    replay.character = *character;
  else
    return Refuse(problem, "the character line is not an id and three numbers");
  if (!lines.NextKeyed("profile", value)) return Refuse(problem, "the profile line is missing");
  std::optional<Json> profile = orvik::JsonText::Parse(value, "The replay's profile values");
  if (!profile || !profile->is_object()) return Refuse(problem, "the profile values are not a JSON object");
  replay.profile = std::move(*profile);
  if (!lines.NextKeyed("steps", value)) return Refuse(problem, "the steps line is missing");
  const std::optional<long long> steps = Number<long long>(value);
  // The count must be known before the presses, which are measured against it below.
  if (!steps || *steps < 0 || *steps > ReplayFile::kMaxSteps) return Refuse(problem, "the step count is out of range");
  replay.steps = *steps;

  std::string_view line;
  long long lastStep = 0;
  while (lines.Next(line)) {
    // Tested before the press form, because "summary" would otherwise be read as a step number and
    // refused. The rest of the line is kept as it stands, spaces included.
    if (line.substr(0, 8) == "summary ") {
      replay.summary = std::string(line.substr(8));
      if (replay.summary.empty()) return Refuse(problem, "the summary is empty");
      if (!lines.Rest().empty()) return Refuse(problem, "a line follows the summary");
      return true;
    }
    const std::size_t space = line.find(' ');
    const std::optional<long long> step =
        space == std::string_view::npos ? std::nullopt : Number<long long>(line.substr(0, space));
    if (!step) return Refuse(problem, "a line is neither a press nor the summary");
    const std::optional<PlayerCommand> command = ParseEnum<PlayerCommand>(line.substr(space + 1));
    if (!command) return Refuse(problem, "a press names no command the game knows");
    // Equal steps are allowed, since two presses can act in one step. With 100 steps, 99 is the
    // last one accepted. ReplayDriver needs this order: its cursor would stop for good at a press
    // whose step had already gone by. As lastStep starts at 0, negative steps fail too.
    if (*step < lastStep || *step >= replay.steps) return Refuse(problem, "a press's step is out of order");
    lastStep = *step;
    replay.presses.push_back({*step, *command});
  }
  // Running out of lines without a summary is valid: the race was left before its results.
  return true;
}

}  // namespace

ReplayFile::Character ReplayFile::CharacterOf(int modelId) {
  ModelData& models = ModelData::Instance();
  return {modelId, models.GetRunSpeed(modelId), models.GetAcceleration(modelId), models.GetShapeTime(modelId)};
}

std::string ReplayFile::Encode() const {
  std::string text = std::string(kMagic) + " " + std::to_string(kVersion) + "\n";
  text += "seed " + std::to_string(seed) + "\n";
  text += "rules";
  for (const std::uint64_t word : rules) text += " " + Hex(word);
  text += "\ncharacter " + std::to_string(character.id) + " " + FloatText(character.runSpeed) + " " +
          FloatText(character.acceleration) + " " + FloatText(character.shapeTime) + "\n";
  text += "profile " + orvik::JsonText::Dump(profile) + "\n";
  text += "steps " + std::to_string(steps) + "\n";
  for (const PlayerCommands::Pressed& press : presses)
    text += std::to_string(press.step) + " " + std::string(EnumName(press.command)) + "\n";
  // An empty summary gets no line at all, because ParseBody refuses an empty one. A line feed
  // inside the summary would also make the file unreadable, as nothing may follow that line.
  if (!summary.empty()) text += "summary " + summary + "\n";
  return Sealed(std::move(text));
}

// The hash covers the body's last line feed too, so `body` must already end with one for the check
// to start its own line.
std::string ReplayFile::Sealed(std::string body) {
  const std::string check = std::string(kCheck) + Hex(Fnv1a(body)) + "\n";
  return body + check;
}

std::optional<ReplayFile> ReplayFile::Decode(std::string_view text, std::string& problem) {
  if (text.size() > kMaxBytes) {
    problem = "it is larger than any replay";
    return std::nullopt;
  }
  Lines lines(text);
  std::string_view first;
  const std::string magic = std::string(kMagic) + " ";
  if (!lines.Next(first) || first.substr(0, magic.size()) != magic) {
    problem = "it is not a replay file";
    return std::nullopt;
  }
  // The version is judged before the check line, so a file in a newer format is reported as newer
  // even if its ending is laid out differently.
  const std::optional<int> version = Number<int>(first.substr(magic.size()));
  if (!version || *version < 1) {
    problem = "its format version is not a number";
    return std::nullopt;
  }
  if (*version > kVersion) {
    problem = "it was recorded by a newer version of the game (replay format " + std::to_string(*version) +
              "; this game reads format " + std::to_string(kVersion) + ")";
    return std::nullopt;
  }
  // The check line is the file's last: without it the file was cut short.
  const std::size_t checkAt = text.size() < kCheck.size() + kHexWord + 1 ? std::string_view::npos
                                                                          : text.size() - (kCheck.size() + kHexWord + 1);
  // The check line has a fixed length of 6 + 16 + 1 = 23 bytes, so it is found by counting back
  // from the end. Requiring it to start after the first line makes checkAt - 1 a valid index and
  // keeps the body length below from wrapping under zero.
  if (checkAt == std::string_view::npos || checkAt < first.size() + 1 || text.back() != '\n' ||
      text[checkAt - 1] != '\n' || text.substr(checkAt, kCheck.size()) != kCheck) {
    problem = "it is cut short (its check line is missing)";
    return std::nullopt;
  }
  const std::optional<std::uint64_t> check = HexWord(text.substr(checkAt + kCheck.size(), kHexWord));
  if (!check || *check != Fnv1a(text.substr(0, checkAt))) {
    problem = "it is damaged (its check does not match its contents)";
    return std::nullopt;
  }
  ReplayFile replay;
  if (!ParseBody(text.substr(first.size() + 1, checkAt - first.size() - 1), replay, problem)) return std::nullopt;
  return replay;
}
