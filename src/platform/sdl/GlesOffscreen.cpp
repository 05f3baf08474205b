/*
 * Draws a frame into a texture, can smear it into a second one, and copies the result to the
 * window. After Init, each frame calls BeginScene, then ApplyRadialBlur if wanted, then Present.
 * The finished member ties them together: it names the scene target first and the blurred one
 * after a blur, and Present copies from whichever it names. A target that cannot be completed
 * switches the whole path off until Init runs again.
 */
#include "platform/sdl/GlesOffscreen.h"

#include "platform/Log.h"

namespace orvik {
namespace {

// One triangle that covers the screen, made from the vertex number alone.
constexpr const char* kVertexShader = R"(
out vec2 v_uv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBlurShader = R"(
in vec2 v_uv;
uniform sampler2D u_scene;
uniform vec2 u_centre;
uniform float u_strength;
out vec4 fragColor;
const int kSamples = 12;
void main() {
  vec2 towardsCentre = (u_centre - v_uv) * u_strength;
  vec4 sum = vec4(0.0);
  for (int i = 0; i < kSamples; ++i)
    sum += texture(u_scene, v_uv + towardsCentre * (float(i) / float(kSamples - 1)));
  fragColor = vec4(sum.rgb / float(kSamples), 1.0);
}
)";

}  // namespace

GlesOffscreen::~GlesOffscreen() {
  Release(scene);
  Release(blurred);
  glDeleteVertexArrays(1, &emptyVertexArray);
}

bool GlesOffscreen::Init(std::string_view versionLine) {
  supported = blurProgram.Build(versionLine, kVertexShader, kBlurShader, "radial blur");
  if (!supported) return false;
  centreLocation = blurProgram.Uniform("u_centre");
  strengthLocation = blurProgram.Uniform("u_strength");
  glUseProgram(blurProgram.Id());
  glUniform1i(blurProgram.Uniform("u_scene"), 0);
  // The triangle needs no attributes, but a desktop core context refuses to draw without a vertex
  // array bound.
  glGenVertexArrays(1, &emptyVertexArray);
  return true;
}

void GlesOffscreen::Release(Target& target) {
  glDeleteFramebuffers(1, &target.framebuffer);
  glDeleteTextures(1, &target.color);
  glDeleteRenderbuffers(1, &target.depth);
  target = {};
}

bool GlesOffscreen::Make(Target& target, bool withDepth) {
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level, while GL's default minifying filter expects mipmaps and would
  // leave it incomplete. Clamping keeps samples at the border from wrapping round to the opposite
  // edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  // Only the scene needs depth; the blur pass runs with the depth test off.
  if (withDepth) {
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  }
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Warning("off-screen drawing is not available (framebuffer status 0x", std::hex, status,
               "); frames draw without the radial blur");
  return false;
}

bool GlesOffscreen::BeginScene(glm::ivec2 screenSize) {
  if (!supported) return false;
  if (screenSize != size) {
    Release(scene);
    Release(blurred);
    // Make reads the size from this member, so it is set before either target is built.
    size = screenSize;
    // Either target may be the one that failed, so both are released; names that are still 0 are
    // ignored.
    if (!Make(scene, true) || !Make(blurred, false)) {
      Release(scene);
      Release(blurred);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      supported = false;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene.framebuffer);
  finished = scene.framebuffer;
  return true;
}

// Needs a scene begun with success. The result goes to a second target because sampling a texture
// while drawing into it is undefined in GL. With blending off, the triangle replaces every pixel
// of the previous frame, so no clear is needed.
void GlesOffscreen::ApplyRadialBlur(const RadialBlur& blur) {
  glBindFramebuffer(GL_FRAMEBUFFER, blurred.framebuffer);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(blurProgram.Id());
  // The blur's centre counts from the top; textures count from the bottom.
  glUniform2f(centreLocation, blur.centre.x, 1.0f - blur.centre.y);
  // Above 1 the samples would run past the centre and out on the other side.
  glUniform1f(strengthLocation, glm::clamp(blur.strength, 0.0f, 1.0f));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene.color);
  glBindVertexArray(emptyVertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  finished = blurred.framebuffer;
}

void GlesOffscreen::Present() {
  // The copy leaves the source untouched, so the finished frame can still be read afterwards. Both
  // rectangles have the same size, so pixels map one to one and nothing is filtered.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, finished);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace orvik
