#pragma once
#include <optional>
#include <string_view>

#include "platform/Render.h"

namespace orvik {

// A PNG file's pixels as straight RGBA rows from top to bottom, or nothing (with a log line
// naming `name`) when the bytes are not a picture.
std::optional<TextureData> DecodePng(std::string_view bytes, std::string_view name);

}  // namespace orvik
