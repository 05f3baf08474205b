/*
 * Keeps GL textures in step with a copy of their pixels. Create and Update check the data before
 * they touch GL, then store it beside the GL name, and Find turns an id into the name to bind.
 * ReleaseAll and UploadAll work as a pair: in between, every stored name is 0 and just the pixel
 * copies remain. A GL context must be current from the constructor on.
 */
#include "platform/sdl/GlesTextures.h"

#include "platform/RenderChecks.h"

namespace orvik {
namespace {

void Upload(GLuint name, const TextureData& texture) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture.rgba.data());
  const GLint filter = texture.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Level 0 is the sole level uploaded, and GL's default minifying filter expects mipmaps; without
  // this line the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint Make(const TextureData& texture) {
  GLuint name = 0;
  glGenTextures(1, &name);
  Upload(name, texture);
  return name;
}

TextureData WhitePixel() {
  TextureData pixel;
  pixel.width = pixel.height = 1;
  pixel.rgba = {255, 255, 255, 255};
  return pixel;
}

}  // namespace

GlesTextures::GlesTextures() : white(Make(WhitePixel())) {}

GlesTextures::~GlesTextures() { ReleaseAll(); }

void GlesTextures::ReleaseAll() {
  for (auto& [id, entry] : textures) {
    glDeleteTextures(1, &entry.name);
    entry.name = 0;
  }
  glDeleteTextures(1, &white);
  // GL ignores a delete of name 0, so the destructor can run ReleaseAll again after an earlier
  // release.
  white = 0;
}

void GlesTextures::UploadAll() {
  white = Make(WhitePixel());
  for (auto& [id, entry] : textures) entry.name = Make(entry.data);
}

TextureId GlesTextures::Create(const TextureData& texture) {
  if (!CheckNewTexture(texture, Pixels::Painted)) return kNoTexture;
  textures.emplace(nextId, Entry{Make(texture), texture});
  return nextId++;
}

bool GlesTextures::Update(TextureId id, const TextureData& texture) {
  const auto found = textures.find(id);
  if (!CheckTextureUpdate(id, found != textures.end(), texture, Pixels::Painted)) return false;
  // The copy changes together with the upload, or UploadAll would bring back the old picture.
  found->second.data = texture;
  Upload(found->second.name, texture);
  return true;
}

void GlesTextures::Destroy(TextureId id) {
  const auto found = textures.find(id);
  if (found == textures.end()) return;
  glDeleteTextures(1, &found->second.name);
  textures.erase(found);
}

GLuint GlesTextures::Find(TextureId id) const {
  const auto found = textures.find(id);
  return found == textures.end() ? white : found->second.name;
}

}  // namespace orvik
