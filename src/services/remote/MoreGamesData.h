#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "services/remote/RemoteFiles.h"

namespace orvik {
class World;
}

// The cross-promotion list: an update flag says when there is a list, the list names other
// games' pictures and links, and the pictures are cached in a folder of their own in the data
// folder with a link file beside them. The list is downloaded once per installation; the page
// uses the cache from then on. The addresses are settings ("MoreGamesUpdateLink" and
// "MoreGamesListLink" in Config/Remote, or the preferences of those names); while they are
// empty nothing is fetched.
class MoreGamesData : public orvik::SingletonBase<MoreGamesData> {
 public:
  static constexpr std::string_view downloadedData = "Downloaded_Data";
  static constexpr std::string_view moreGamesVersion = "More_Games_Version";
  static constexpr std::string_view canStartGrabbingData = "yesYouCan";
  static constexpr std::string_view kUpdateKey = "MoreGamesUpdateLink";
  static constexpr std::string_view kListKey = "MoreGamesListLink";
  static constexpr std::string_view kCacheFolder = "MoreGames";
  // Pictures fetched at once; the others wait for a free place.
  static constexpr std::size_t kParallelDownloads = 3;

  std::vector<std::string> storedTexturesNames;
  std::map<std::string, std::string> LinkingDic;
  bool finishedSaved = false;

  // Starts the update check (at start-up and when the tutorial ends).
  void StartTheCorouutine(orvik::World& world);
  // The tutorial has ended: the permission is noted and the check runs again. Without an
  // address neither happens.
  void AfterTutorial(orvik::World& world);
  void StartTheProcess();
  // The list as it was parsed, in order.
  const std::vector<MoreGame>& Games() const { return games; }
  bool AnotherBool() const { return parsed; }
  int DataLength() const { return static_cast<int>(games.size()); }
  bool IsDownloading() const;

  // The cache folder, and a cached file's path; nothing for a name that breaks the pattern.
  static std::filesystem::path CacheFolder();
  static std::optional<std::filesystem::path> CachedPath(std::string_view name);
  // The cached games, read back from the link file with every entry checked again; empty
  // while there is none or it is refused.
  static std::vector<MoreGame> ReadCachedGames();
  // Checks and writes one downloaded picture; false when it is refused.
  static bool StorePicture(std::string_view name, std::string_view bytes);
  // A cached picture's bytes, checked as when it was stored; nothing when it is not usable.
  static std::optional<std::string> ReadPicture(std::string_view name);

  // Takes a downloaded list: the games and their pictures to fetch.
  void LinkImagenamesAndLinks(std::string_view downloadedText);

 private:
  orvik::Routine GetUpdateStateOLD(std::string address);
  orvik::Routine GetTextFileOLD(std::string address);
  void SaveTheLinkingTextFile();

  orvik::World* world = nullptr;
  std::vector<MoreGame> games;
  bool parsed = false;
};
