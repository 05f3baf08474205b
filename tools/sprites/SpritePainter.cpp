// Paints the interface's pictures into the sprite sheet the game loads: the packed picture
// and its index under the given resource folder. The build runs it whenever the art changes.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "SpriteArt.h"
#include "platform/Files.h"
#include "platform/SpriteAtlas.h"
#include "ui/art/InterfaceSprites.h"

using namespace orvik;

namespace {

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
    return 2;
  }
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  const TextureData& texture = atlas.Texture();
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, texture.width, texture.height, 4, texture.rgba.data(), texture.width * 4)) {
    std::fprintf(stderr, "orvik-sprite-painter: the sheet could not be encoded\n");
    return 1;
  }
  const std::filesystem::path sheet = std::filesystem::path(argv[1]) / InterfaceSprites::kSheet;
  std::error_code error;
  std::filesystem::create_directories(sheet.parent_path(), error);
  std::filesystem::path picture = sheet, index = sheet;
  picture += ".png";
  index += ".txt";
  if (!Files::WriteFileAtomic(picture, png) || !Files::WriteFileAtomic(index, atlas.SheetIndex())) {
    std::fprintf(stderr, "orvik-sprite-painter: could not write %s\n", sheet.string().c_str());
    return 1;
  }
  return 0;
}
