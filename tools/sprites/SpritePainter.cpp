// Paints the interface's pictures into the sprite sheet the game loads: the packed picture
// and its index under the given resource folder. The build runs it whenever the art changes.
// With --icons it paints the game's emblem instead, at every size of the desktop's icon theme,
// as FOLDER/hicolor/NxN/apps/NAME.png.
#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image_write.h>

#include "SpriteArt.h"
#include "SpriteArtParts.h"
#include "platform/Files.h"
#include "platform/SpriteAtlas.h"
#include "ui/art/InterfaceSprites.h"

using namespace orvik;

namespace {

// The sizes the desktops ask the icon theme for, from a menu entry to a software store's page.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

bool WritePng(const std::filesystem::path& path, int width, int height, const std::uint8_t* rgba) {
  std::string png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 4, rgba, width * 4)) {
    std::fprintf(stderr, "orvik-sprite-painter: %s could not be encoded\n", path.string().c_str());
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (!Files::WriteFileAtomic(path, png)) {
    std::fprintf(stderr, "orvik-sprite-painter: could not write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

int PaintIcons(const std::filesystem::path& folder, const std::string& name) {
  for (const int size : kIconSizes) {
    const SpriteImage emblem = PaintEmblem(size);
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    if (!WritePng(folder / "hicolor" / square / "apps" / (name + ".png"), size, size, emblem.rgba.data())) return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--icons") return PaintIcons(argv[2], argv[3]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n       %s --icons FOLDER NAME\n", argv[0], argv[0]);
    return 2;
  }
  SpriteAtlas atlas;
  AddGeneratedSprites(atlas);
  const TextureData& texture = atlas.Texture();
  std::filesystem::path picture = std::filesystem::path(argv[1]) / InterfaceSprites::kSheet;
  std::filesystem::path index = picture;
  picture += ".png";
  index += ".txt";
  if (!WritePng(picture, texture.width, texture.height, texture.rgba.data())) return 1;
  if (!Files::WriteFileAtomic(index, atlas.SheetIndex())) {
    std::fprintf(stderr, "orvik-sprite-painter: could not write %s\n", index.string().c_str());
    return 1;
  }
  return 0;
}
