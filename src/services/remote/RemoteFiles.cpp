/*
 * Turns downloaded and cached texts into checked values, and holds the rules for links and picture
 * names that the other classes share. The three downloaded texts are single lines with fields
 * parted by semicolons, and go through CleanLine and then Split. LinkFileText and ParseLinkFile
 * are the two ends of the cached link file and must change together. Callers have to test a
 * result's value, not its problem, since ParseMoreGamesList can fill both.
 */
#include "services/remote/RemoteFiles.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/Web.h"

namespace RemoteFiles {
namespace {

// One trailing line break is the way files are saved; any other control byte is damage.
std::optional<std::string_view> CleanLine(std::string_view text, std::string& problem) {
  // The pair is tested first, or a lone carriage return would stay behind and be refused below.
  // One break is removed, so a text ending in two is refused.
  if (text.ends_with("\r\n")) text.remove_suffix(2);
  else if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) {
    problem = "the text is empty";
    return std::nullopt;
  }
  for (const char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      problem = "the text holds a control character";
      return std::nullopt;
    }
  return text;
}

// Empty fields are kept: "a;;b" gives "a", "" and "b", and "a;" gives "a" and "". The fields are
// views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(';', start);
    fields.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return fields;
}

std::optional<int> PlainNumber(std::string_view text) {
  // Nine digits at most: 999999999 fits a 32-bit int, so the conversion below cannot overflow.
  // Signs, spaces and empty text are refused, while "007" gives 7.
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

bool IsOpenableLink(std::string_view link) {
  constexpr std::string_view scheme = "https://";
  if (!link.starts_with(scheme) || !orvik::Web::IsAllowedAddress(link)) return false;
  const std::string_view rest = link.substr(scheme.size());
  // The host ends at the first slash, question mark or hash, so an @ further on in the path is
  // accepted. The empty test below must come before front(), which needs a character.
  const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  // A user name or password in a link shown to the player is a disguise.
  return !host.empty() && host.find('@') == std::string_view::npos && host.front() != ':';
}

// The stem needs at least one character, so ".png" alone fails, and ".PNG" is no match. Without
// slashes, dots or semicolons in the stem, a name cannot point to another folder or break the
// fields of the link file.
bool IsPictureName(std::string_view name) {
  constexpr std::string_view extension = ".png";
  if (name.size() <= extension.size() || name.size() > kMaxNameLength || !name.ends_with(extension)) return false;
  const std::string_view stem = name.substr(0, name.size() - extension.size());
  return std::all_of(stem.begin(), stem.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::string PictureNameOf(std::string_view address) {
  // The query is cut first because it may hold a slash itself: "a/snow.png?from=b/c" gives
  // "snow.png". An address that ends in a slash gives an empty name, which IsPictureName refuses.
  address = address.substr(0, address.find_first_of("?#"));
  const std::size_t slash = address.rfind('/');
  return std::string(slash == std::string_view::npos ? address : address.substr(slash + 1));
}

Parsed<DeactivationState> ParseDeactivationState(std::string_view text) {
  Parsed<DeactivationState> parsed;
  const std::optional<std::string_view> line = CleanLine(text, parsed.problem);
  if (!line) return parsed;
  const std::vector<std::string_view> fields = Split(*line);
  if (fields.size() != 3) {
    parsed.problem = "it has " + std::to_string(fields.size()) + " fields, not 3";
    return parsed;
  }
  DeactivationState state;
  if (fields[0] == "true") state.state = DeactivationState::Switch::On;
  else if (fields[0] == "false") state.state = DeactivationState::Switch::Off;
  // Anything but "true" means not permanent. An unusable link does not refuse the text either: it
  // is left empty and the switch still counts.
  state.permanent = fields[1] == "true";
  if (IsOpenableLink(fields[2])) state.link = fields[2];
  parsed.value = std::move(state);
  return parsed;
}

Parsed<MoreGamesUpdate> ParseUpdateFlag(std::string_view text) {
  Parsed<MoreGamesUpdate> parsed;
  const std::optional<std::string_view> line = CleanLine(text, parsed.problem);
  if (!line) return parsed;
  const std::vector<std::string_view> fields = Split(*line);
  if (fields.size() != 2) {
    parsed.problem = "it has " + std::to_string(fields.size()) + " fields, not 2";
    return parsed;
  }
  // The version has to be a number even when the first field is not "true": "false;x" is refused,
  // while "false;2" is accepted as no update.
  const std::optional<int> version = PlainNumber(fields[1]);
  if (!version) {
    parsed.problem = "its version is not a plain number";
    return parsed;
  }
  parsed.value = MoreGamesUpdate{fields[0] == "true", *version};
  return parsed;
}

Parsed<std::vector<MoreGame>> ParseMoreGamesList(std::string_view text) {
  Parsed<std::vector<MoreGame>> parsed;
  const std::optional<std::string_view> line = CleanLine(text, parsed.problem);
  if (!line) return parsed;
  std::vector<std::string_view> pictures, links;
  // Pictures and links are paired by their order within each kind, not by standing side by side:
  // "a.png;b.png;L1;L2" and "a.png;L1;b.png;L2" both give a.png L1 and b.png L2. A link must not
  // contain ".png", or it counts as a picture.
  for (const std::string_view entry : Split(*line)) (entry.find(".png") != std::string_view::npos ? pictures : links).push_back(entry);
  if (pictures.size() > links.size())
    parsed.problem = std::to_string(pictures.size() - links.size()) + " pictures have no link and are left out";
  std::vector<MoreGame> games;
  // The limit applies to pairs before they are checked, so refused ones use up places too.
  const std::size_t pairs = std::min({pictures.size(), links.size(), kMaxGames});
  for (std::size_t n = 0; n < pairs; ++n) {
    // A link that cannot be opened leaves the game in the list with an empty link; a bad name, a
    // repeat or a bad picture address drops it.
    MoreGame game{PictureNameOf(pictures[n]), std::string(pictures[n]), IsOpenableLink(links[n]) ? std::string(links[n]) : ""};
    const bool repeated = std::any_of(games.begin(), games.end(), [&](const MoreGame& other) { return other.name == game.name; });
    if (!IsPictureName(game.name) || repeated || !orvik::Web::IsAllowedAddress(game.pictureAddress)) {
      parsed.problem = "a picture's name or address is refused: " + orvik::Web::TextForLog(game.name, 40);
      continue;
    }
    games.push_back(std::move(game));
  }
  if (games.empty()) {
    // A reason noted earlier is kept, as it says more than this one.
    if (parsed.problem.empty()) parsed.problem = "it names no game";
    return parsed;
  }
  parsed.value = std::move(games);
  return parsed;
}

// Each field is closed by a semicolon, the last one too, which lets ParseLinkFile notice a text
// that stops in the middle of a field.
std::string LinkFileText(const std::vector<MoreGame>& games) {
  std::string text;
  for (const MoreGame& game : games) text += game.name + ";" + game.link + ";";
  return text;
}

Parsed<std::vector<MoreGame>> ParseLinkFile(std::string_view text) {
  Parsed<std::vector<MoreGame>> parsed;
  if (text.empty() || !text.ends_with(';')) {
    parsed.problem = "the link file is empty or cut short";
    return parsed;
  }
  // Without this, "a.png;;" would split into three fields; with it there are two, the name and an
  // empty link, which is a valid game.
  text.remove_suffix(1);
  const std::vector<std::string_view> fields = Split(text);
  if (fields.size() % 2 != 0 || fields.size() / 2 > kMaxGames) {
    parsed.problem = "the link file does not hold name and link pairs";
    return parsed;
  }
  std::vector<MoreGame> games;
  for (std::size_t n = 0; n < fields.size(); n += 2) {
    const std::string_view name = fields[n], link = fields[n + 1];
    const bool repeated = std::any_of(games.begin(), games.end(), [&](const MoreGame& other) { return other.name == name; });
    // One bad entry refuses the whole file, unlike the downloaded list: the games written to it
    // had passed the same checks, so a mismatch means the file was changed.
    if (!IsPictureName(name) || repeated || (!link.empty() && !IsOpenableLink(link))) {
      parsed.problem = "the link file names a picture or link that is refused: " + orvik::Web::TextForLog(name, 40);
      return parsed;
    }
    // The picture address is not part of the link file, so it stays empty; cached pictures are
    // found by name.
    games.push_back(MoreGame{std::string(name), {}, std::string(link)});
  }
  parsed.value = std::move(games);
  return parsed;
}

}  // namespace RemoteFiles
