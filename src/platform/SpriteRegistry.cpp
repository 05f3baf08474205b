#include "platform/SpriteRegistry.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SpriteAtlas.h"

namespace orvik::SpriteRegistry {
namespace {

struct Sheet {
  TextureData picture;
  std::string index;
};

std::vector<std::string>& Registered() {
  static std::vector<std::string> paths;
  return paths;
}

// Decoded sheets, so that every interface the process makes reads each file once.
const Sheet* Read(const std::string& path) {
  static std::map<std::string, std::optional<Sheet>, std::less<>> read;
  auto found = read.find(path);
  if (found == read.end()) {
    std::optional<Sheet> sheet;
    const auto bytes = Resources::LoadText(path + ".png");
    const auto index = Resources::LoadText(path + ".txt");
    if (bytes && index)
      if (auto picture = DecodePng(*bytes, path)) sheet = Sheet{std::move(*picture), *index};
    if (!sheet) Log::Error("SpriteRegistry: the sprite sheet \"", path, "\" cannot be read");
    found = read.emplace(path, std::move(sheet)).first;
  }
  return found->second ? &*found->second : nullptr;
}

}  // namespace

void AddSheet(std::string_view path) {
  std::vector<std::string>& paths = Registered();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.emplace_back(path);
}

const std::vector<std::string>& Sheets() { return Registered(); }

void FillAtlas(SpriteAtlas& atlas) {
  for (const std::string& path : Registered())
    if (const Sheet* sheet = Read(path)) atlas.AddSheet(sheet->picture, sheet->index, path);
  atlas.Pack();
}

}  // namespace orvik::SpriteRegistry
