#pragma once
#include <GLES3/gl3.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/Render.h"
#include "platform/sdl/GlesProgram.h"

namespace orvik {

class GlesTextures;

// Draws the interface quads of a frame over whatever is in the bound framebuffer: sorted by
// sort order (ties keep their order of submission), batched while texture and clip stay the
// same, clipped with the scissor box.
class GlesInterfaceLayer {
 public:
  GlesInterfaceLayer() = default;
  ~GlesInterfaceLayer();
  GlesInterfaceLayer(const GlesInterfaceLayer&) = delete;
  GlesInterfaceLayer& operator=(const GlesInterfaceLayer&) = delete;

  bool Init(std::string_view versionLine);
  // Returns the number of draw calls.
  int Draw(const std::vector<InterfaceQuad>& quads, glm::ivec2 screenSize, const GlesTextures& textures);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    Color color;
  };
  void EnsureIndices(std::size_t quadCount);

  GlesProgram program;
  GLint toClipLocation = -1;
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::size_t indexedQuads = 0;
  std::vector<std::uint64_t> order;
  std::vector<Vertex> vertices;
};

}  // namespace orvik
