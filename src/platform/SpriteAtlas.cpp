/*
 * Collects named pictures, lays them out in one texture and answers lookups with their places in
 * it. Add() and AddSheet() check what they are given and hand it to Put(), which stores it until
 * Pack() computes the layout, copies the pixels and frees each picture's own copy. Pictures packed
 * earlier are then read back from the old texture, so Pack() must finish copying before it
 * replaces that texture or any recorded place. Find() falls back on a placeholder that the
 * constructor adds.
 */
#include "platform/SpriteAtlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/Log.h"

namespace orvik {
namespace {

constexpr int kAtlasWidth = 512;
// Each picture's edge pixels are repeated this far around it, so that filtering at the edge
// of a sprite never picks up its neighbour.
constexpr int kPadding = 2;

SpriteImage Checker() {
  SpriteImage image;
  image.width = image.height = 16;
  image.rgba.resize(16 * 16 * 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Squares of 4 pixels: (0, 0) is magenta, (4, 0) black and (4, 4) magenta again.
      const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
      std::uint8_t* p = &image.rgba[(y * 16 + x) * 4];
      p[0] = magenta ? 255 : 0;
      p[1] = 0;
      p[2] = magenta ? 255 : 0;
      p[3] = 255;
    }
  return image;
}

}  // namespace

SpriteAtlas::SpriteAtlas(Pixels kept) : pixels(kept) {
  // Added and packed at once, so Find() has a frame to fall back on and the texture exists before
  // any other picture comes.
  Add(kPlaceholderName, Checker());
  Pack();
}

void SpriteAtlas::Add(std::string_view name, SpriteImage image) {
  // The byte count must match exactly, because CopyPixels() reads whole rows without checking.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width * image.height * 4)) {
    Log::Error("SpriteAtlas: picture \"", name, "\" has no valid pixels; left out");
    return;
  }
  Put(name, std::move(image));
}

void SpriteAtlas::Put(std::string_view name, SpriteImage image) {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  if (pixels == Pixels::SizeOnly) std::vector<std::uint8_t>().swap(image.rgba);
  if (auto found = index.find(name); found != index.end()) {
    entries[found->second].image = std::move(image);
    // A replaced picture keeps its position in the order. Unmarking it makes Row() read the new
    // pixels; its frame stays the old one until the next Pack().
    entries[found->second].packed = false;
  } else {
    index.emplace(std::string(name), entries.size());
    entries.push_back(Entry{std::string(name), std::move(image), {}});
  }
  ++version;  // the entries may have moved
}

void SpriteAtlas::Pack() {
  // Tallest first on shelves: simple and tight enough for a few dozen icons.
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Stable, so pictures of equal height keep the order they were added in and the same pictures
  // give the same layout.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return entries[a].image.height > entries[b].image.height;
  });
  std::vector<glm::ivec2> places(entries.size());
  glm::ivec2 pen{0};
  int shelf = 0;
  for (std::size_t i : order) {
    const glm::ivec2 cell{entries[i].image.width + 2 * kPadding,
                          entries[i].image.height + 2 * kPadding};
    // A 64-pixel picture takes a cell of 68, so seven fill 476 of the 512 and an eighth starts a
    // new shelf, placed below the tallest cell of this one.
    if (pen.x + cell.x > kAtlasWidth) {
      pen = {0, pen.y + shelf};
      shelf = 0;
    }
    places[i] = pen + glm::ivec2(kPadding);
    pen.x += cell.x;
    shelf = std::max(shelf, cell.y);
  }
  // Rounded up to a power of two: five shelves of 68 need 340 rows and get 512.
  int height = 1;
  while (height < pen.y + shelf) height *= 2;

  TextureData packed{.width = kAtlasWidth, .height = height, .pixels = pixels};
  if (pixels == Pixels::Painted) CopyPixels(places, packed);
  const glm::vec2 atlasSize(kAtlasWidth, height);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SpriteImage& image = entries[i].image;
    const glm::vec2 size(image.width, image.height);
    entries[i].frame = SpriteFrame{glm::vec2(places[i]) / atlasSize,
                                   (glm::vec2(places[i]) + size) / atlasSize, size, image.border};
  }
  // From here on the old pixels are gone. The loop below records the new places only now, since
  // CopyPixels() needed the old ones.
  texture = std::move(packed);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].place = places[i];
    entries[i].packed = true;
    std::vector<std::uint8_t>().swap(entries[i].image.rgba);
  }
  ++version;
}

void SpriteAtlas::CopyPixels(const std::vector<glm::ivec2>& places, TextureData& packed) const {
  packed.rgba.assign(static_cast<std::size_t>(packed.width) * packed.height * 4, 0);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const SpriteImage& image = entries[i].image;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = -kPadding; y < image.height + kPadding; ++y) {
      // Rows outside the picture repeat its first or last row: y = -2 and y = -1 both read row 0.
      // The loop over x then extends each row sideways, which fills the corners too.
      const std::uint8_t* from = Row(entries[i], std::clamp(y, 0, image.height - 1));
      std::uint8_t* to = &packed.rgba[(static_cast<std::size_t>(places[i].y + y) * packed.width + places[i].x) * 4];
      std::copy(from, from + rowBytes, to);
      for (int x = 1; x <= kPadding; ++x) {
        std::copy(from, from + 4, to - x * 4);
        std::copy(from + rowBytes - 4, from + rowBytes, to + rowBytes + (x - 1) * 4);
      }
    }
  }
}

const std::uint8_t* SpriteAtlas::Row(const Entry& entry, int y) const {
  if (!entry.packed) return &entry.image.rgba[static_cast<std::size_t>(y) * entry.image.width * 4];
  return &texture.rgba[(static_cast<std::size_t>(entry.place.y + y) * texture.width + entry.place.x) * 4];
}

const SpriteFrame& SpriteAtlas::Find(std::string_view name) const {
  if (auto found = index.find(name); found != index.end()) return entries[found->second].frame;
  // Remembered per name, so a lookup repeated every frame warns once. The set is mutable because
  // Find() is const.
  if (!reported.contains(name)) {
    reported.emplace(name);
    Log::Warning("SpriteAtlas: no sprite named \"", name, "\"; showing the placeholder");
  }
  return entries[index.find(kPlaceholderName)->second].frame;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  // The map is sorted, so the names come in alphabetical order, the placeholder among them.
  for (const auto& [name, at] : index) names.push_back(name);
  return names;
}

std::string SpriteAtlas::SheetIndex() const {
  std::ostringstream out;
  const glm::vec2 size(texture.width, texture.height);
  for (const Entry& entry : entries) {
    if (entry.name == kPlaceholderName) continue;
    // Pixel positions are recovered from the texture coordinates; rounding matters because the
    // division may have left a value just under the whole number.
    const glm::ivec2 at(std::lround(entry.frame.uvTopLeft.x * size.x), std::lround(entry.frame.uvTopLeft.y * size.y));
    out << entry.name << ' ' << at.x << ' ' << at.y << ' ' << entry.image.width << ' ' << entry.image.height;
    for (int side = 0; side < 4; ++side) {
      char number[32];
      // Writes the shortest text that reads back as the same number, whatever the locale.
      const auto written = std::to_chars(number, number + sizeof number, entry.image.border[side]);
      out << ' ' << std::string_view(number, written.ptr - number);
    }
    out << '\n';
  }
  return out.str();
}

int SpriteAtlas::AddSheet(const TextureData& sheet, std::string_view index, std::string_view sheetName) {
  const bool copyPixels = pixels == Pixels::Painted;
  std::string error;
  if (!ValidateTexture(sheet, error) || (copyPixels && sheet.pixels == Pixels::SizeOnly)) {
    Log::Error("SpriteAtlas: sheet \"", sheetName, "\" has no valid pixels");
    return 0;
  }
  int added = 0;
  int lineNumber = 0;
  std::istringstream lines{std::string(index)};
  for (std::string line; std::getline(lines, line);) {
    ++lineNumber;
    if (line.empty()) continue;
    std::istringstream fields(line);
    std::string name;
    glm::ivec2 at, size;
    glm::vec4 border;
    fields >> name >> at.x >> at.y >> size.x >> size.y >> border[0] >> border[1] >> border[2] >> border[3];
    // A missing or malformed number fails the stream, and the rest keeps the picture inside the
    // sheet so that the copy below stays within its pixels.
    if (!fields || size.x <= 0 || size.y <= 0 || at.x < 0 || at.y < 0 || at.x + size.x > sheet.width ||
        at.y + size.y > sheet.height) {
      Log::Error("SpriteAtlas: sheet \"", sheetName, "\" line ", lineNumber, " does not name a picture inside it");
      continue;
    }
    SpriteImage image{.width = size.x, .height = size.y, .rgba = {}, .border = border};
    if (copyPixels) {
      image.rgba.resize(static_cast<std::size_t>(size.x) * size.y * 4);
      for (int y = 0; y < size.y; ++y) {
        const std::uint8_t* from = &sheet.rgba[(static_cast<std::size_t>(at.y + y) * sheet.width + at.x) * 4];
        std::copy(from, from + size.x * 4, &image.rgba[static_cast<std::size_t>(y) * size.x * 4]);
      }
    }
    // Goes past Add(), whose byte count check would refuse a picture of size alone. A name already
    // present is replaced and still counted.
    Put(name, std::move(image));
    ++added;
  }
  return added;
}

}  // namespace orvik
