#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The publisher's small remote files, each a few fields joined by ";". Everything in them is
// outside input: fields are counted before they are read, names that become file names are
// held to a strict pattern, and links are kept only when they can be opened safely.

// The switched-off notice: "true" or "false" (anything else changes nothing), "true" when it
// cannot be closed, and the link its button opens.
struct DeactivationState {
  enum class Switch { Unchanged, On, Off };
  Switch state = Switch::Unchanged;
  bool permanent = false;
  // Empty when the file's link is not an absolute https address.
  std::string link;
};

// The more-games update flag: whether to fetch the list, and the list's version.
struct MoreGamesUpdate {
  bool update = false;
  int version = 0;
};

// One game of the more-games list: its picture's address and file name, and its link (empty
// when the list's link cannot be opened).
struct MoreGame {
  std::string name;
  std::string pictureAddress;
  std::string link;
};

// What a parser made of a text; `problem` says why the value is missing, fit for the log.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string problem;
};

namespace RemoteFiles {

constexpr std::size_t kMaxStateBytes = 4096;
constexpr std::size_t kMaxListBytes = 16 * 1024;
constexpr std::size_t kMaxPictureBytes = 512 * 1024;
constexpr int kMaxPictureSide = 1024;
constexpr std::size_t kMaxGames = 32;
constexpr std::size_t kMaxNameLength = 64;
constexpr std::string_view kLinkFileName = "ImagesLinking.txt";

Parsed<DeactivationState> ParseDeactivationState(std::string_view text);
Parsed<MoreGamesUpdate> ParseUpdateFlag(std::string_view text);
// Pictures are the entries naming ".png", links every other entry; the n-th picture goes with
// the n-th link, and pictures without a link are left out. A picture whose file name breaks the
// pattern, or repeats an earlier one, is left out with its link.
Parsed<std::vector<MoreGame>> ParseMoreGamesList(std::string_view text);

// Letters, digits, "_" and "-", then ".png": never empty, never a path, never one of the
// game's own files.
bool IsPictureName(std::string_view name);
// The last "/" segment of a picture's address, cut before any "?" or "#".
std::string PictureNameOf(std::string_view address);
// An absolute https address with a host: the only kind of link the game opens.
bool IsOpenableLink(std::string_view link);

// The cached link file: "name;link;" for every game in order. Reading it back checks every
// name and link again; a broken file gives nothing.
std::string LinkFileText(const std::vector<MoreGame>& games);
Parsed<std::vector<MoreGame>> ParseLinkFile(std::string_view text);

}  // namespace RemoteFiles
