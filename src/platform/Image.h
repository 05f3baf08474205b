#pragma once
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Render.h"

namespace orvik {

// A PNG file's pixels as straight RGBA rows from top to bottom, or nothing (with a log line
// naming `name`) when the bytes are not a picture.
std::optional<TextureData> DecodePng(std::string_view bytes, std::string_view name);

// A PNG's width and height from its header, without decoding it; nothing when the bytes do not
// start as a PNG.
std::optional<std::pair<int, int>> PngSize(std::string_view bytes);

}  // namespace orvik
