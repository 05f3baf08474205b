/*
 * Turns a frame's interface quads into indexed triangles and draws them in runs that share a
 * texture and a clip. Init has to succeed once before Draw is called. Draw sorts keys, lays the
 * corners out in that sorted order, uploads them, then walks the same keys to cut the runs, so a
 * place in the key list is also a place in the index buffer. The index buffer holds one repeating
 * pattern that does not depend on the quads, so it is refilled only when a frame needs more of
 * them than before.
 */
#include "platform/sdl/GlesInterfaceLayer.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/GlesTextures.h"

namespace orvik {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_toClip;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_toClip, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() { fragColor = texture(u_texture, v_uv) * v_color; }
)";

bool SameClip(const InterfaceRect& a, const InterfaceRect& b) { return a.min == b.min && a.max == b.max; }

// The clip rectangle in framebuffer pixels (origin bottom-left), kept inside the screen.
void Scissor(const InterfaceRect& clip, const InterfaceSpace& space) {
  // Clip coordinates count from the middle of the screen, so half a screen is added to reach the
  // bottom-left origin. The low edge rounds down and the high edge up, which keeps pixels that are
  // partly covered: on an 800-pixel width at scale 2, a left edge of -100.25 gives 400 - 200.5 =
  // 199.5, hence 199.
  const glm::vec2 half = space.screenSize * 0.5f;
  const glm::vec2 low =
      glm::clamp(glm::floor(half + clip.min * space.scale), glm::vec2(0.0f), space.screenSize);
  // The high corner is held at or above the low one, because glScissor refuses a negative size. A
  // clip wholly outside the screen becomes an empty box.
  const glm::vec2 high = glm::clamp(glm::ceil(half + clip.max * space.scale), low, space.screenSize);
  glScissor(static_cast<GLint>(low.x), static_cast<GLint>(low.y), static_cast<GLsizei>(high.x - low.x),
            static_cast<GLsizei>(high.y - low.y));
}

}  // namespace

GlesInterfaceLayer::~GlesInterfaceLayer() {
  glDeleteVertexArrays(1, &vertexArray);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
}

bool GlesInterfaceLayer::Init(std::string_view versionLine) {
  if (!program.Build(versionLine, kVertexShader, kFragmentShader, "interface")) return false;
  toClipLocation = program.Uniform("u_toClip");
  glUseProgram(program.Id());
  glUniform1i(program.Uniform("u_texture"), 0);
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  // The vertex array remembers this index buffer binding, so Draw binds only the vertex array to
  // get both.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

// Expects the layer's vertex array to be bound, since the upload goes to whatever index buffer
// that array holds. Capacity at least doubles: with room for 100 quads, a request for 101 makes
// 200, so a slowly growing interface does not upload indices every frame.
void GlesInterfaceLayer::EnsureIndices(std::size_t quadCount) {
  if (quadCount <= indexedQuads) return;
  indexedQuads = std::max(quadCount, indexedQuads * 2);
  std::vector<std::uint32_t> indices(indexedQuads * 6);
  for (std::uint32_t quad = 0; quad < indexedQuads; ++quad) {
    const std::uint32_t first = quad * 4;
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must go round the
    // quad. Quad 2 starts at vertex 8 and gives 8, 9, 10 and 8, 10, 11.
    const std::uint32_t pattern[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
    std::copy(std::begin(pattern), std::end(pattern), indices.begin() + quad * 6);
  }
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
}

int GlesInterfaceLayer::Draw(const std::vector<InterfaceQuad>& quads, glm::ivec2 screenSize,
                             const GlesTextures& textures) {
  if (quads.empty()) return 0;
  // Sort order in the high half, submission order in the low half: one plain sort keeps ties
  // in the order they came.
  order.clear();
  for (std::size_t i = 0; i < quads.size(); ++i) {
    // The offset moves signed orders into the unsigned range without changing their sequence: -1
    // becomes 0x7FFFFFFF and 0 becomes 0x80000000, so negative orders still sort first.
    const auto rank =
        static_cast<std::uint32_t>(static_cast<std::int64_t>(quads[i].sortOrder) + 0x80000000LL);
    order.push_back((static_cast<std::uint64_t>(rank) << 32) | i);
  }
  std::sort(order.begin(), order.end());
  vertices.clear();
  for (const std::uint64_t key : order) {
    const InterfaceQuad& quad = quads[key & 0xFFFFFFFFu];
    for (const InterfaceVertex& corner : quad.corners)
      vertices.push_back({corner.position, corner.uv, quad.color});
  }

  const InterfaceSpace space = InterfaceSpace::ForScreen(screenSize);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up properly: 0.5 over an opaque 1.0 stays 1.0,
  // where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_SCISSOR_TEST);
  glUseProgram(program.Id());
  // Scale turns interface units into pixels, and 2 / size turns pixels into the -1 to 1 range. At
  // 800 pixels and scale 2, x = 200 lands on 1, the right edge.
  glUniform2f(toClipLocation, 2.0f * space.scale / space.screenSize.x,
              2.0f * space.scale / space.screenSize.y);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  EnsureIndices(quads.size());
  glActiveTexture(GL_TEXTURE0);

  int drawCalls = 0;
  std::size_t batchStart = 0;
  // Runs one step past the last quad so that the final batch is drawn too. With textures A, A, B,
  // step 1 continues, step 2 draws two quads from index 0, and step 3 draws one quad from index
  // 12.
  for (std::size_t i = 1; i <= order.size(); ++i) {
    const InterfaceQuad& first = quads[order[batchStart] & 0xFFFFFFFFu];
    if (i < order.size()) {
      const InterfaceQuad& next = quads[order[i] & 0xFFFFFFFFu];
      if (next.texture == first.texture && SameClip(next.clip, first.clip)) continue;
    }
    Scissor(first.clip, space);
    glBindTexture(GL_TEXTURE_2D, textures.Find(first.texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - batchStart) * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(batchStart * 6 * sizeof(std::uint32_t)));
    ++drawCalls;
    batchStart = i;
  }
  glBindVertexArray(0);
  // Clears and framebuffer copies obey the scissor box, so leaving it on would cut them to the
  // last quad's clip.
  glDisable(GL_SCISSOR_TEST);
  return drawCalls;
}

}  // namespace orvik
