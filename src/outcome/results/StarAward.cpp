/*
 * Turns the level table's award text into pieces and credits them to the profile. CreditNewStars
 * pays through Pieces, the same parser the gift dialog uses for display, so what is shown matches
 * what is paid.
 */
#include "outcome/results/StarAward.h"

#include "data/ConvertTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/LevelData.h"
#include "platform/Log.h"

using namespace orvik;

namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // On the last part end is npos; the oversized length is cut at the end of the text by substr.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::vector<StarAward::Piece> StarAward::Pieces(int star, int level) {
  std::vector<Piece> pieces;
  for (const std::string& text : Split(LevelData::Instance().GetLevelAwardStarStr(star, level), '|')) {
    const std::vector<std::string> fields = Split(text, '=');
    const std::optional<PlayerDataItemType> type =
        fields.size() >= 4 ? ParseEnum<PlayerDataItemType>(fields[1]) : std::nullopt;
    const std::optional<int> count = fields.size() >= 4 ? ConvertTool::Parse<int>(fields[3]) : std::nullopt;
    if (!type || !count || *count <= 0) {
      Log::Error("Level ", level, " award for ", star, " stars: \"", text,
                 "\" is no name=item type=icon=count; it is skipped");
      continue;
    }
    pieces.push_back({fields[0], *type, fields[2], *count});
  }
  return pieces;
}

// With a stored best of 1 and 3 stars reached, it stores 3, pays the awards of stars 2 and 3 and
// returns 1. Repeating the call pays nothing, because the stored best is now 3.
int StarAward::CreditNewStars(int level, int stars) {
  PlayerData& player = PlayerData::Instance();
  const int best = player.GetLevelStarState(level);
  if (stars <= best) return best;
  player.SetLevelStarState(level, stars);
  for (int star = best + 1; star <= stars; ++star)
    for (const Piece& piece : Pieces(star, level)) player.AddItemNum(piece.type, piece.count);
  return best;
}
