/*
 * Fetches a list of games with their pictures into a cache folder and reads that cache back.
 * GetUpdateStateOLD checks the flag and version and calls StartTheProcess, which starts
 * GetTextFileOLD to parse the list and fetch the pictures. The link file is written last, after
 * every picture is stored, so ReadCachedGames finds nothing of a half-finished download.
 * StartTheCorouutine has to come first because it sets the world the routines run in; the
 * preferences carry the version and the begun download over to later launches.
 */
#include "services/remote/MoreGamesData.h"

#include <algorithm>
#include <system_error>

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Web.h"
#include "platform/World.h"
#include "services/RemoteAddress.h"

using namespace orvik;

void MoreGamesData::StartTheCorouutine(World& inWorld) {
  world = &inWorld;
  std::string address = RemoteAddress(kUpdateKey, "Remote");
  if (address.empty()) return;
  // The start-up check may still be running when AfterTutorial asks for another; one at a time is
  // enough.
  if (world->GetRoutines().IsRunning({}, "GetUpdateStateOLD")) return;
  world->GetRoutines().Start({}, "GetUpdateStateOLD", GetUpdateStateOLD(std::move(address)));
  Log::Info("INITIALIZATION : STARTED GRABING MORE GAMES DATA!");
}

void MoreGamesData::AfterTutorial(World& inWorld) {
  if (RemoteAddress(kUpdateKey, "Remote").empty()) return;
  Prefs::SetInt(canStartGrabbingData, 1);
  StartTheCorouutine(inWorld);
}

Routine MoreGamesData::GetUpdateStateOLD(std::string address) {
  Log::Info("Started Getting More Games Data!");
  WebRequest request = Web::Current().Get(address, RemoteFiles::kMaxStateBytes);
  while (!request.IsDone()) co_await NextFrame{};
  const std::string* text = DownloadedText(request.Result());
  if (!text) co_return;
  Log::Info("Update State Info : ", Web::TextForLog(*text));
  const Parsed<MoreGamesUpdate> flag = RemoteFiles::ParseUpdateFlag(*text);
  if (!flag.value) {
    Log::Warning("More games: the update flag is refused: ", flag.problem);
    co_return;
  }
  if (!flag.value->update) co_return;
  // With version 3 stored, "true;3" stops here and "true;4" goes on and stores 4. While nothing is
  // stored, any version passes, 0 included.
  if (Prefs::HasKey(moreGamesVersion) && Prefs::GetInt(moreGamesVersion) >= flag.value->version) co_return;
  Prefs::SetInt(moreGamesVersion, flag.value->version);
  StartTheProcess();
}

void MoreGamesData::StartTheProcess() {
  // Once per installation, whatever later versions say.
  if (Prefs::HasKey(downloadedData) || !world) return;
  std::string address = RemoteAddress(kListKey, "Remote");
  // Tested before the key is set, so a missing list address does not use up the one download.
  if (address.empty()) return;
  // Marks a download as begun, not as finished: a reader of this key must also cope with a cache
  // that has no link file.
  Prefs::SetInt(downloadedData, 1);
  storedTexturesNames.clear();
  world->GetRoutines().Start({}, "GetTextFileOLD", GetTextFileOLD(std::move(address)));
}

// Either stage counts: the flag check or the list with its pictures.
bool MoreGamesData::IsDownloading() const {
  return world && (world->GetRoutines().IsRunning({}, "GetUpdateStateOLD") || world->GetRoutines().IsRunning({}, "GetTextFileOLD"));
}

void MoreGamesData::LinkImagenamesAndLinks(std::string_view downloadedText) {
  const Parsed<std::vector<MoreGame>> list = RemoteFiles::ParseMoreGamesList(downloadedText);
  // A problem does not mean failure: ParseMoreGamesList can drop some entries, say so here and
  // still return the rest.
  if (!list.problem.empty()) Log::Warning("More games: ", list.problem);
  games = list.value.value_or(std::vector<MoreGame>{});
  LinkingDic.clear();
  for (const MoreGame& game : games) LinkingDic[game.name] = game.link;
  // Set for a refused list as well; games is then empty, which SaveTheLinkingTextFile tests
  // separately.
  parsed = true;
}

Routine MoreGamesData::GetTextFileOLD(std::string address) {
  // The routine works from its own copy, because it pauses between frames and
  // LinkImagenamesAndLinks could replace games meanwhile. The block below also ends the list's
  // request before the first picture is asked for.
  std::vector<MoreGame> toFetch;
  {
    WebRequest request = Web::Current().Get(address, RemoteFiles::kMaxListBytes);
    while (!request.IsDone()) co_await NextFrame{};
    const WebResult& result = request.Result();
    Log::Info("Downloaded Text: ", Web::TextForLog(result.body));
    if (!result.succeeded || result.body.empty()) {
      Log::Error("Error! no text has been downloaded!");
      co_return;
    }
    LinkImagenamesAndLinks(result.body);
    toFetch = games;
  }
  // A few pictures at once: a long list must not open a connection per game.
  struct Download {
    std::string name;
    WebRequest request;
  };
  std::vector<Download> running;
  std::size_t next = 0;
  // With seven games, three requests start at once; each one that ends frees a place, which the
  // next pass fills. The loop ends when nothing is waiting and nothing is running.
  while (next < toFetch.size() || !running.empty()) {
    while (next < toFetch.size() && running.size() < kParallelDownloads) {
      const MoreGame& game = toFetch[next++];
      running.push_back(Download{game.name, Web::Current().Get(game.pictureAddress, RemoteFiles::kMaxPictureBytes)});
    }
    co_await NextFrame{};
    for (auto download = running.begin(); download != running.end();) {
      if (!download->request.IsDone()) {
        ++download;
        continue;
      }
      const WebResult& result = download->request.Result();
      // A failed picture is not fetched again: the link file is then never written.
      if (result.succeeded && StorePicture(download->name, result.body)) {
        storedTexturesNames.push_back(download->name);
        Log::Info("Got The Textures!");
      } else {
        Log::Warning("More games: the picture ", download->name, " did not arrive");
      }
      // The iterator moves on through what erase returns, and result refers into the erased
      // element, so it must not be used after this.
      download = running.erase(download);
    }
  }
  SaveTheLinkingTextFile();
}

void MoreGamesData::SaveTheLinkingTextFile() {
  // With five of six pictures stored the counts differ and nothing is written, so the page stays
  // with its built-in links.
  if (finishedSaved || !parsed || games.empty() || storedTexturesNames.size() != games.size()) return;
  const std::filesystem::path path = CacheFolder() / RemoteFiles::kLinkFileName;
  if (!Files::WriteFileAtomic(path, RemoteFiles::LinkFileText(games))) return;
  // Set after a successful write; a failed one leaves it false.
  finishedSaved = true;
  Log::Info("Text File Saved to : ", CacheFolder().string(), "/", RemoteFiles::kLinkFileName);
}

std::filesystem::path MoreGamesData::CacheFolder() { return Files::DataFolder() / kCacheFolder; }

// StorePicture and ReadPicture both get their path here, so one name rule holds for writing and
// reading.
std::optional<std::filesystem::path> MoreGamesData::CachedPath(std::string_view name) {
  if (!RemoteFiles::IsPictureName(name)) {
    Log::Warning("More games: the picture name \"", Web::TextForLog(name, 40), "\" is refused");
    return std::nullopt;
  }
  return Files::JoinInside(CacheFolder(), name, "a more-games picture");
}

// The checks go from cheap to costly: name, size in the header, full decoding. What is written is
// the downloaded bytes, not the decoded pixels.
bool MoreGamesData::StorePicture(std::string_view name, std::string_view bytes) {
  const std::optional<std::filesystem::path> path = CachedPath(name);
  if (!path) return false;
  // The header says how big the picture is before anything is decoded.
  const auto size = PngSize(bytes);
  if (!size || size->first > RemoteFiles::kMaxPictureSide || size->second > RemoteFiles::kMaxPictureSide) {
    Log::Warning("More games: ", name, " is not a PNG of at most ", RemoteFiles::kMaxPictureSide, " pixels a side");
    return false;
  }
  // The decoded picture is dropped; this step just proves that the whole file can be read, not
  // merely its header.
  if (!DecodePng(bytes, name)) return false;
  std::error_code error;
  std::filesystem::create_directories(CacheFolder(), error);
  // An error from creating the folder is not looked at, because the write then fails and its false
  // is returned.
  return Files::WriteFileAtomic(*path, bytes);
}

std::vector<MoreGame> MoreGamesData::ReadCachedGames() {
  const std::filesystem::path path = CacheFolder() / RemoteFiles::kLinkFileName;
  std::error_code error;
  // Not there yet: the page keeps its built-in links.
  if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > RemoteFiles::kMaxListBytes)
    return {};
  const std::optional<std::string> text = Files::ReadFile(path);
  if (!text) return {};
  const Parsed<std::vector<MoreGame>> games = RemoteFiles::ParseLinkFile(*text);
  if (!games.value) {
    Log::Error("Error! GameLinks Length != Saved Textures Names (", games.problem, ")");
    return {};
  }
  return *games.value;
}

// The file may have changed since it was stored, so name, file size and picture size are tested
// again. Full decoding is left to the caller, as ShowGame does it.
std::optional<std::string> MoreGamesData::ReadPicture(std::string_view name) {
  const std::optional<std::filesystem::path> path = CachedPath(name);
  if (!path) return std::nullopt;
  std::error_code error;
  if (!std::filesystem::is_regular_file(*path, error) || std::filesystem::file_size(*path, error) > RemoteFiles::kMaxPictureBytes)
    return std::nullopt;
  std::optional<std::string> bytes = Files::ReadFile(*path);
  const auto size = bytes ? PngSize(*bytes) : std::nullopt;
  if (!size || size->first > RemoteFiles::kMaxPictureSide || size->second > RemoteFiles::kMaxPictureSide) return std::nullopt;
  return bytes;
}
