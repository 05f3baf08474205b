// Any more-games list, update flag or cached link file: every picture name that comes out is
// a plain file name that stays inside the cache folder, every link may be opened, and a list
// written back as a link file reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/Image.h"
#include "services/remote/RemoteFiles.h"

namespace {

using orvik::fuzz::Check;

void CheckGames(const std::vector<MoreGame>& games) {
  Check(games.size() <= RemoteFiles::kMaxGames);
  for (const MoreGame& game : games) {
    Check(RemoteFiles::IsPictureName(game.name));
    Check(game.name.find('/') == std::string::npos && game.name.find("..") == std::string::npos);
    Check(game.link.empty() || RemoteFiles::IsOpenableLink(game.link));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  orvik::fuzz::StartQuietly();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Parsed<std::vector<MoreGame>> list = RemoteFiles::ParseMoreGamesList(text);
  if (list.value) {
    CheckGames(*list.value);
    const Parsed<std::vector<MoreGame>> again = RemoteFiles::ParseLinkFile(RemoteFiles::LinkFileText(*list.value));
    Check(again.value && again.value->size() == list.value->size());
    for (std::size_t i = 0; i < again.value->size(); ++i) {
      Check((*again.value)[i].name == (*list.value)[i].name);
      Check((*again.value)[i].link == (*list.value)[i].link);
    }
  }
  const Parsed<std::vector<MoreGame>> cached = RemoteFiles::ParseLinkFile(text);
  if (cached.value) CheckGames(*cached.value);
  const Parsed<MoreGamesUpdate> flag = RemoteFiles::ParseUpdateFlag(text);
  if (flag.value) Check(flag.value->version >= 0);
  if (const auto png = orvik::PngSize(text)) Check(png->first > 0 && png->second > 0);
  return 0;
}
