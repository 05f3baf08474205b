#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Render.h"

namespace orvik {

// One picture before packing: straight RGBA rows from top to bottom, and for sliced use the
// widths of its left, bottom, right and top borders in pixels.
struct SpriteImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  glm::vec4 border{0.0f};
};

// Where a named picture sits in the atlas texture.
struct SpriteFrame {
  glm::vec2 uvTopLeft{0.0f};
  glm::vec2 uvBottomRight{1.0f};
  glm::vec2 pixelSize{1.0f};
  glm::vec4 border{0.0f};  // left, bottom, right, top, in pixels
};

// The interface's pictures packed into one texture, looked up by name. Pictures are added,
// then Pack() lays them out; adding after packing needs another Pack(). A packed picture's
// pixels live only in the texture (a later Pack() takes them from there), so the atlas holds
// each picture once. A name that is not there logs once and gives the placeholder, a magenta
// and black checker nobody can miss.
//
// An atlas of sizes alone (Pixels::SizeOnly) lays its pictures out exactly as a painted one
// and keeps no pixels: its texture is for a renderer that never reads them.
class SpriteAtlas {
 public:
  static constexpr std::string_view kPlaceholderName = "placeholder";

  explicit SpriteAtlas(Pixels pixels = Pixels::Painted);

  void Add(std::string_view name, SpriteImage image);
  void Pack();
  bool Has(std::string_view name) const { return index.contains(name); }
  const SpriteFrame& Find(std::string_view name) const;
  const TextureData& Texture() const { return texture; }
  Pixels TexturePixels() const { return pixels; }
  // Grows with each Add() and Pack(), so holders of frames know to look again.
  int Version() const { return version; }
  std::vector<std::string> Names() const;

  // The packed atlas as a sprite sheet's index, for the texture as Texture() holds it: one
  // line per picture in the order they were added, the placeholder left out, each
  // "name x y width height left bottom right top" in pixels.
  std::string SheetIndex() const;
  // Adds every picture of a sprite sheet (a packed texture and its index); Pack() afterwards.
  // A line that does not fit the texture is logged with the sheet's name and left out. An
  // atlas of sizes alone takes a sheet of its size alone; a painted one needs its pixels.
  // Returns the number of pictures added.
  int AddSheet(const TextureData& sheet, std::string_view index, std::string_view sheetName);

 private:
  struct Entry {
    std::string name;
    SpriteImage image;  // its pixels until it is packed, its size and borders for good
    SpriteFrame frame;
    glm::ivec2 place{0};  // its top-left pixel in the texture, once packed
    bool packed = false;
  };
  // Adds or replaces a picture whose pixels were checked (or, in an atlas of sizes alone,
  // are dropped).
  void Put(std::string_view name, SpriteImage image);
  // The pixels of one row of an entry's picture: its own or, once packed, the texture's.
  const std::uint8_t* Row(const Entry& entry, int y) const;
  void CopyPixels(const std::vector<glm::ivec2>& places, TextureData& packed) const;
  std::vector<Entry> entries;
  std::map<std::string, std::size_t, std::less<>> index;
  mutable std::set<std::string, std::less<>> reported;
  Pixels pixels;
  TextureData texture;
  int version = 0;
};

}  // namespace orvik
