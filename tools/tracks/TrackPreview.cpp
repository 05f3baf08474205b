// Draws the top view of every track of the road table (or of the ids given) to PNG files, so a
// designer can see a track's shape, its lanes and its start line without starting a race.
// With --level, it draws levels instead: each level's track with its item groups laid along
// it as a race lays them over the level's laps (coins gold, eggs pink, boxes blue, pads green,
// fixed props cyan, the gift bag purple, traffic red).
//
//   orvik-track-preview [--out FOLDER] [--size PIXELS] [--resources FOLDER] [--level] [ID ...]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TrackPicture.h"
#include "data/ConvertTool.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/ItemGroupData.h"
#include "data/tables/RoadData.h"
#include "platform/Resources.h"

namespace {

constexpr int kMostGroups = 10000;

TrackPicture::Mark MarkOf(const ItemContentStru& item, float len) {
  struct Look {
    const char* prefix;
    float radius;
    std::uint8_t r, g, b;
  };
  static const Look looks[] = {{"Coin", 0.9f, 250, 205, 30},    {"ColorEgg", 1.4f, 240, 90, 170},
                               {"PropBox", 1.5f, 40, 110, 240}, {"SpeedPad", 1.6f, 60, 220, 90},
                               {"FixedProp", 1.4f, 40, 220, 230}, {"GiftBag", 1.6f, 170, 60, 220},
                               {"Normal", 2.2f, 220, 40, 30}};
  for (const Look& look : looks)
    if (item.prefabName.starts_with(look.prefix)) return {len, item.pos.x, look.radius, look.r, look.g, look.b};
  return {len, item.pos.x, 1.5f, 255, 0, 255};
}

// The level's groups as the race lays them: the first once, the others in turn, until its laps
// are covered.
std::vector<TrackPicture::Mark> LaidItems(int level, float lapLength, int& groupsLaid) {
  std::vector<int> ids;
  for (const std::string& text : GameLevelData::Instance().GetGroupIDList(level))
    if (std::optional<int> id = ConvertTool::Parse<int>(text)) ids.push_back(*id);
  std::vector<TrackPicture::Mark> marks;
  groupsLaid = 0;
  if (ids.empty()) return marks;
  const float raceLength = lapLength * std::max(1, GameLevelData::Instance().GetCircleCount(level));
  float laid = 0.0f;
  for (std::size_t next = 0; laid < raceLength; next = next + 1 < ids.size() ? next + 1 : (ids.size() > 1 ? 1 : 0)) {
    for (const ItemContentStru& item : ItemGroupData::Instance().GetContentList(ids[next]))
      marks.push_back(MarkOf(item, laid + item.pos.z));
    laid += ItemGroupData::Instance().GetGroupLen(ids[next]);
    // Groups of no length would never cover the race.
    if (++groupsLaid >= kMostGroups) break;
  }
  return marks;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  int size = 1024;
  bool levels = false;
  std::vector<int> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
    else if (arg == "--resources" && i + 1 < argc) orvik::Resources::SetRoot(argv[++i]);
    else if (arg == "--level") levels = true;
    else if (!arg.empty() && arg[0] != '-') ids.push_back(std::atoi(arg.c_str()));
    else {
      std::fprintf(stderr, "usage: orvik-track-preview [--out FOLDER] [--size PIXELS] "
                           "[--resources FOLDER] [--level] [ID ...]\n");
      return 2;
    }
  }
  if (size < 64 || size > 8192) {
    std::fprintf(stderr, "track-preview: --size must be between 64 and 8192\n");
    return 2;
  }
  RoadData& roads = RoadData::Instance();
  if (ids.empty() && levels)
    for (int level = 1; level <= 40; ++level) ids.push_back(level);
  if (ids.empty())
    for (const std::string& id : roads.GetIds()) ids.push_back(std::atoi(id.c_str()));
  std::filesystem::create_directories(out);

  int failures = 0;
  for (int id : ids) {
    const int road = levels ? ConvertTool::Parse<int>(GameLevelData::Instance().GetRoadPointID(id)).value_or(0) : id;
    RoadPath path;
    const std::string name = (levels ? "level " + std::to_string(id) + ", " : std::string()) +
                             "RoadData row " + std::to_string(road);
    if (!path.Build(roads.GetPointList(road), name)) {
      ++failures;
      continue;
    }
    int groupsLaid = 0;
    const std::vector<TrackPicture::Mark> marks = levels ? LaidItems(id, path.pathLen, groupsLaid)
                                                         : std::vector<TrackPicture::Mark>{};
    const std::filesystem::path file = out / ((levels ? "Level" : "Track") + std::to_string(id) + ".png");
    if (!TrackPicture::Draw(path, size, marks).WritePng(file.string())) {
      std::fprintf(stderr, "track-preview: cannot write %s\n", file.c_str());
      ++failures;
      continue;
    }
    if (levels)
      std::printf("%s: %zu items in %d groups -> %s\n", name.c_str(), marks.size(), groupsLaid, file.c_str());
    else
      std::printf("%s: %s, %.0f long, %zu control points -> %s\n", name.c_str(),
                  roads.GetNote(id).c_str(), path.pathLen, path.origPointList.size() - 1, file.c_str());
  }
  return failures == 0 ? 0 : 1;
}
