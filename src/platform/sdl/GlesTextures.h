#pragma once
#include <GLES3/gl3.h>

#include <unordered_map>

#include "platform/Render.h"

namespace orvik {

// The uploaded textures by id. Id 0, and an id that no longer exists, sample as plain white,
// so a quad or material whose picture went away shows its tint instead of garbage. Each
// texture's pixels are kept beside it, because a phone can take the GL context away.
class GlesTextures {
 public:
  GlesTextures();
  ~GlesTextures();
  GlesTextures(const GlesTextures&) = delete;
  GlesTextures& operator=(const GlesTextures&) = delete;

  TextureId Create(const TextureData& texture);
  bool Update(TextureId id, const TextureData& texture);
  void Destroy(TextureId id);
  GLuint Find(TextureId id) const;

  // Frees every GL texture and keeps the pixels (ids stay valid), then uploads them all again
  // in the context current now.
  void ReleaseAll();
  void UploadAll();

 private:
  struct Entry {
    GLuint name = 0;
    TextureData data;
  };
  std::unordered_map<TextureId, Entry> textures;
  TextureId nextId = 1;
  GLuint white = 0;
};

}  // namespace orvik
