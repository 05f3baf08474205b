#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "shared/PlayerDataItemType.h"

// The fixed rewards a level pays for reaching each of its stars, as the level table spells
// them out ("name=item type=icon=count", pieces joined by "|").
namespace StarAward {

struct Piece {
  std::string name;
  PlayerDataItemType type = PlayerDataItemType::Coin;
  std::string icon;
  int count = 0;
};

// The well-formed pieces of the award for `star` stars of `level`; a malformed piece (too
// few fields, no item type of that name, a count that is no positive number) is skipped
// with a log line.
std::vector<Piece> Pieces(int star, int level);

// Raises the level's best star count to `stars` and credits the award of every star above the
// best stored before, once each. Returns that earlier best; nothing changes when `stars` does
// not beat it.
int CreditNewStars(int level, int stars);

}  // namespace StarAward
