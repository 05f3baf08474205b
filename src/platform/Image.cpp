/*
 * Reads pictures from memory in two independent ways: a full decode through stb_image into a
 * TextureData that owns its pixels, and a quick look at a PNG's header for its size alone. Both
 * answer bad input with nothing, but only the decode logs it.
 */
#include "platform/Image.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>

#include <stb_image.h>

#include "platform/Log.h"

namespace orvik {

std::optional<TextureData> DecodePng(std::string_view bytes, std::string_view name) {
  // stb_image takes the length as an int, so this check has to come before the cast below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::Error("Image: \"", name, "\" is empty or too large to be a picture");
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds, so the buffer is width * height * 4 bytes
  // even when `channels` says 3. The deleter frees it on each way out.
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels{
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                            &width, &height, &channels, 4),
      stbi_image_free};
  if (!pixels) {
    Log::Error("Image: \"", name, "\" is not a picture: ", stbi_failure_reason());
    return std::nullopt;
  }
  TextureData picture{.width = width, .height = height};
  picture.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::memcpy(picture.rgba.data(), pixels.get(), picture.rgba.size());
  return picture;
}

std::optional<std::pair<int, int>> PngSize(std::string_view bytes) {
  constexpr std::string_view signature = "\x89PNG\r\n\x1a\n";
  // 24 bytes are the signature (8), the chunk's length and type (4 + 4), and width and height (4 +
  // 4), so the reads below end at byte 23.
  if (bytes.size() < 24 || !bytes.starts_with(signature) || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  // Reads a big-endian number: the bytes 0, 0, 1, 0 give 256.
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  const std::uint32_t width = word(16), height = word(20);
  // The upper limit also guarantees that both values fit an int.
  if (width == 0 || height == 0 || width > 1u << 30 || height > 1u << 30) return std::nullopt;
  return std::pair<int, int>(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace orvik
