// The pictures the shipped content names are pictures of the sprite sheet the build paints: a
// missing one shows the magenta placeholder on the player's screen.
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/tables/IData.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpriteRegistry.h"
#include "ui/art/InterfaceSprites.h"

using namespace orvik;
using namespace orvik::test;

namespace {

// Icon columns go by several names across the tables; the price tables name the price
// currency's icon in "TypeName".
bool NamesAPicture(const std::string& column) {
  std::string lower = column;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower.find("icon") != std::string::npos || column == "SpriteName" || column == "TypeName";
}

class SpriteNamesTest : public DataFixture {
 protected:
  SpriteNamesTest() {
    InterfaceSprites::Register();
    SpriteRegistry::FillAtlas(atlas);
  }
  SpriteAtlas atlas;
};

TEST_F(SpriteNamesTest, EveryPictureATableNamesIsPainted) {
  const std::filesystem::path data = SourceDir() / "resources" / "Data";
  int named = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), SourceDir() / "resources");
    IData table;
    table.InitData((relative.parent_path() / relative.stem()).generic_string());
    const std::vector<std::string>& columns = table.GetColumnNames();
    for (std::size_t column = 1; column < columns.size(); ++column) {
      if (!NamesAPicture(columns[column])) continue;
      for (const std::string& id : table.GetIds()) {
        const std::string& picture = table.GetProperty(columns[column], id);
        if (picture.empty()) continue;
        ++named;
        EXPECT_TRUE(atlas.Has(picture)) << table.FileName << " row " << id << " column " << columns[column]
                                        << " names \"" << picture << "\", which is not painted";
      }
    }
  }
  EXPECT_GT(named, 0) << "no table names a picture: the icon columns were not recognised";
}

// The start countdown builds its pictures' names from the step it shows.
TEST_F(SpriteNamesTest, TheCountdownHasAPictureForEveryStep) {
  for (const char* step : {"3", "2", "1", "go"})
    EXPECT_TRUE(atlas.Has(std::string("Countdown_") + step)) << step;
}

}  // namespace
