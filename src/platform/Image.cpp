#include "platform/Image.h"

#include <climits>
#include <cstring>
#include <memory>

#include <stb_image.h>

#include "platform/Log.h"

namespace orvik {

std::optional<TextureData> DecodePng(std::string_view bytes, std::string_view name) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    Log::Error("Image: \"", name, "\" is empty or too large to be a picture");
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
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

}  // namespace orvik
