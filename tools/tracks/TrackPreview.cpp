// Draws the top view of every track of the road table (or of the ids given) to PNG files, so a
// designer can see a track's shape, its lanes and its start line without starting a race.
//
//   orvik-track-preview [--out FOLDER] [--size PIXELS] [--resources FOLDER] [ID ...]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "TrackPicture.h"
#include "data/tables/RoadData.h"
#include "platform/Resources.h"

int main(int argc, char** argv) {
  std::filesystem::path out = ".";
  int size = 1024;
  std::vector<int> ids;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) out = argv[++i];
    else if (arg == "--size" && i + 1 < argc) size = std::atoi(argv[++i]);
    else if (arg == "--resources" && i + 1 < argc) orvik::Resources::SetRoot(argv[++i]);
    else if (!arg.empty() && arg[0] != '-') ids.push_back(std::atoi(arg.c_str()));
    else {
      std::fprintf(stderr, "usage: orvik-track-preview [--out FOLDER] [--size PIXELS] "
                           "[--resources FOLDER] [ID ...]\n");
      return 2;
    }
  }
  if (size < 64 || size > 8192) {
    std::fprintf(stderr, "track-preview: --size must be between 64 and 8192\n");
    return 2;
  }
  RoadData& roads = RoadData::Instance();
  if (ids.empty())
    for (const std::string& id : roads.GetIds()) ids.push_back(std::atoi(id.c_str()));
  std::filesystem::create_directories(out);

  int failures = 0;
  for (int id : ids) {
    RoadPath path;
    const std::string name = "RoadData row " + std::to_string(id);
    if (!path.Build(roads.GetPointList(id), name)) {
      ++failures;
      continue;
    }
    const std::filesystem::path file = out / ("Track" + std::to_string(id) + ".png");
    if (!TrackPicture::Draw(path, size).WritePng(file.string())) {
      std::fprintf(stderr, "track-preview: cannot write %s\n", file.c_str());
      ++failures;
      continue;
    }
    std::printf("%s: %s, %.0f long, %zu control points -> %s\n", name.c_str(),
                roads.GetNote(id).c_str(), path.pathLen, path.origPointList.size() - 1,
                file.c_str());
  }
  return failures == 0 ? 0 : 1;
}
