#pragma once
#include <sstream>
#include <string>

#include "data/tables/GameLevelData.h"
#include "platform/Resources.h"

namespace orvik::test {

// A level's time budget, cut short for one test and put back after it.
class ShortLevelTime {
 public:
  ShortLevelTime(int level, int seconds) : original(*Resources::LoadText("Data/GameLevelData")) {
    std::string edited;
    std::istringstream rows(original);
    for (std::string row; std::getline(rows, row);) {
      if (row.starts_with(std::to_string(level) + ",")) {
        // Id, Note, Content, UseTime, ...
        std::size_t at = 0;
        for (int column = 0; column < 3; ++column) at = row.find(',', at) + 1;
        row.replace(at, row.find(',', at) - at, std::to_string(seconds));
      }
      edited += row + "\n";
    }
    GameLevelData::Instance().LoadText(edited, "GameLevelData");
  }
  ~ShortLevelTime() { GameLevelData::Instance().LoadText(original, "GameLevelData"); }
  ShortLevelTime(const ShortLevelTime&) = delete;
  ShortLevelTime& operator=(const ShortLevelTime&) = delete;

 private:
  std::string original;
};

}  // namespace orvik::test
