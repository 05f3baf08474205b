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

// A sheet as its files hold it: the packed picture is decoded for each atlas and dropped
// once its pictures are in, so no decoded copy outlives the filling.
struct SheetFiles {
  std::string png;
  std::string index;
};

std::vector<std::string>& Registered() {
  static std::vector<std::string> paths;
  return paths;
}

// Every interface the process makes reads each file once.
const SheetFiles* Read(const std::string& path) {
  static std::map<std::string, std::optional<SheetFiles>, std::less<>> read;
  auto found = read.find(path);
  if (found == read.end()) {
    std::optional<SheetFiles> sheet;
    auto bytes = Resources::LoadText(path + ".png");
    auto index = Resources::LoadText(path + ".txt");
    if (bytes && index) sheet = SheetFiles{std::move(*bytes), std::move(*index)};
    found = read.emplace(path, std::move(sheet)).first;
  }
  return found->second ? &*found->second : nullptr;
}

// An atlas of sizes alone needs only the sheet's size, which its header holds: decoding the
// pixels was most of a headless start-up.
std::optional<TextureData> Sheet(const SheetFiles& files, const std::string& path, Pixels pixels) {
  if (pixels == Pixels::Painted) return DecodePng(files.png, path);
  const auto size = PngSize(files.png);
  if (!size) {
    Log::Error("Image: \"", path, "\" is not a picture");
    return std::nullopt;
  }
  return TextureData{.width = size->first, .height = size->second, .pixels = Pixels::SizeOnly};
}

}  // namespace

void AddSheet(std::string_view path) {
  std::vector<std::string>& paths = Registered();
  if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.emplace_back(path);
}

const std::vector<std::string>& Sheets() { return Registered(); }

void FillAtlas(SpriteAtlas& atlas) {
  for (const std::string& path : Registered()) {
    const SheetFiles* files = Read(path);
    const std::optional<TextureData> picture = files ? Sheet(*files, path, atlas.TexturePixels()) : std::nullopt;
    if (picture)
      atlas.AddSheet(*picture, files->index, path);
    else
      Log::Error("SpriteRegistry: the sprite sheet \"", path, "\" cannot be read");
  }
  atlas.Pack();
}

}  // namespace orvik::SpriteRegistry
