#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvik {

class SpriteAtlas;

// The sprite sheets an interface's atlas is filled from, by resource path: "Sprites/Interface"
// is the packed picture "Sprites/Interface.png" with its index "Sprites/Interface.txt" (see
// SpriteAtlas::SheetIndex). The game's art code registers its sheets before it makes an
// interface; this layer names no picture of its own.
namespace SpriteRegistry {
// Registering a path twice keeps one.
void AddSheet(std::string_view path);
const std::vector<std::string>& Sheets();
// Adds the pictures of every registered sheet and packs the atlas. A sheet's files are read
// once per process and its picture decoded for each painted atlas, which then holds the only
// copy of its pixels (an atlas of sizes alone reads the size from the picture's header); one
// that cannot be read is logged, and its pictures show the placeholder.
void FillAtlas(SpriteAtlas& atlas);
}  // namespace SpriteRegistry

}  // namespace orvik
