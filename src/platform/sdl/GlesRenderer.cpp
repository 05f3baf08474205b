/*
 * Draws one list per frame, first the 3D items, then an optional blur, then the interface, and can
 * read the result back as a PNG. The gpu member holds the programs and off-screen targets and is
 * null from ReleaseGpu until RestoreGpu succeeds; meshes and textures sit outside it so that their
 * data survives a lost context. Three flags, hasFrame, drewOffscreen and frameInBackBuffer, tell
 * Screenshot whether there are pixels to read and from where.
 */
#include "platform/sdl/GlesRenderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <system_error>

#include "platform/Log.h"

namespace orvik {
namespace {

// The distance is measured in a straight line from the camera rather than as depth, so fog on an
// object does not change when the camera only turns.
constexpr const char* kSceneVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec3 u_cameraPosition;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out float v_distance;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv;
  v_distance = length(world.xyz - u_cameraPosition);
  gl_Position = u_viewProjection * world;
}
)";

// Normals are normalised again because interpolation between corners shortens them, and flipped on
// back faces so that a double-sided surface is lit on the side being seen. Fog grows evenly over
// its range: from 50 to 150, a distance of 75 gives 0.25. The floor of 0.001 avoids a division by
// zero when start and end are equal.
constexpr const char* kSceneFragmentShader = R"(
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in float v_distance;
uniform sampler2D u_texture;
uniform vec4 u_tint;
uniform int u_lit;
uniform vec3 u_toSun;
uniform vec3 u_sunColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
uniform float u_fogAmount;
out vec4 fragColor;
void main() {
  vec4 color = texture(u_texture, v_uv) * v_color * u_tint;
  if (u_lit != 0) {
    vec3 normal = normalize(v_normal);
    if (!gl_FrontFacing) normal = -normal;
    color.rgb *= u_ambient + u_sunColor * max(dot(normal, u_toSun), 0.0);
  }
  float fog = u_fogAmount * clamp((v_distance - u_fogRange.x) / max(u_fogRange.y - u_fogRange.x, 0.001), 0.0, 1.0);
  color.rgb = mix(color.rgb, u_fogColor, fog);
  fragColor = color;
}
)";

// Writes beside the target and renames at the end, so a failed write leaves an earlier picture at
// that path as it was. Both failure paths remove the temporary file.
bool WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& rgba) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  if (!stbi_write_png(temporary.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    Log::Error("screenshot ", path.string(), " cannot be written");
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    Log::Error("screenshot ", path.string(), " cannot be written: ", error.message());
    // The message has been logged by now, so the same error object can take the result of the
    // clean-up and keep it from throwing.
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::string versionLine, glm::ivec2 screenSize) {
  std::unique_ptr<GlesRenderer> renderer(new GlesRenderer(std::move(versionLine), screenSize));
  if (!renderer->Init()) return nullptr;
  return renderer;
}

GlesRenderer::GlesRenderer(std::string version, glm::ivec2 size)
    : versionLine(std::move(version)), screenSize(size) {}

// Serves both the first start and the rebuild in a new context. The scene and interface programs
// are required; without the off-screen part, frames still draw, only unblurred.
bool GlesRenderer::Init() {
  gpu = std::make_unique<GpuObjects>();
  GlesProgram& p = gpu->sceneProgram;
  if (!p.Build(versionLine, kSceneVertexShader, kSceneFragmentShader, "scene") ||
      !gpu->interfaceLayer.Init(versionLine)) {
    // Dropping the half-built objects leaves gpu null, which Draw takes as nothing to draw with.
    gpu.reset();
    return false;
  }
  // These values fill the struct by position, so their order must match the order of its fields.
  gpu->uniforms = {p.Uniform("u_viewProjection"), p.Uniform("u_model"),    p.Uniform("u_normalMatrix"),
                   p.Uniform("u_cameraPosition"), p.Uniform("u_tint"),     p.Uniform("u_lit"),
                   p.Uniform("u_toSun"),          p.Uniform("u_sunColor"), p.Uniform("u_ambient"),
                   p.Uniform("u_fogColor"),       p.Uniform("u_fogRange"), p.Uniform("u_fogAmount")};
  glUseProgram(p.Id());
  // A program remembers its sampler's texture unit, so this is set once; SetUpScene makes the same
  // unit 0 active before items bind textures.
  glUniform1i(p.Uniform("u_texture"), 0);
  if (!gpu->offscreen.Init(versionLine)) Log::Warning("frames draw without the radial blur");
  return true;
}

void GlesRenderer::ReleaseGpu() {
  gpu.reset();
  meshes.ReleaseAll();
  textures.ReleaseAll();
  // The pixels went with the targets. Clearing hasFrame also makes Screenshot refuse before it
  // reaches the null gpu.
  hasFrame = false;
  frameInBackBuffer = false;
  drewOffscreen = false;
}

// If the shaders fail here, gpu stays null and later calls to Draw return early with their
// counters at zero.
bool GlesRenderer::RestoreGpu() {
  textures.UploadAll();
  meshes.UploadAll();
  if (Init()) return true;
  Log::Error("the renderer cannot rebuild its shaders in the new GL context");
  return false;
}

void GlesRenderer::SetUpScene(const DrawList& list) {
  // A size of at least 1 keeps the aspect ratio from dividing by zero.
  const glm::vec2 size(std::max(screenSize.x, 1), std::max(screenSize.y, 1));
  const glm::mat4 viewProjection = list.camera.ProjectionMatrix(size.x / size.y) * list.camera.ViewMatrix();
  glUseProgram(gpu->sceneProgram.Id());
  glUniformMatrix4fv(gpu->uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(gpu->uniforms.cameraPosition, 1, glm::value_ptr(list.camera.position));
  // A zero vector cannot be normalised, so it stands for a sun shining straight down. The shader
  // wants the way to the sun, hence the minus sign: the fallback arrives there as (0, 1, 0).
  const glm::vec3 direction = glm::length(list.sun.direction) > 0.0f ? glm::normalize(list.sun.direction)
                                                                     : glm::vec3(0.0f, -1.0f, 0.0f);
  glUniform3fv(gpu->uniforms.toSun, 1, glm::value_ptr(-direction));
  glUniform3f(gpu->uniforms.sunColor, list.sun.color.r, list.sun.color.g, list.sun.color.b);
  glUniform3f(gpu->uniforms.ambient, list.sun.ambient.r, list.sun.ambient.g, list.sun.ambient.b);
  glUniform2f(gpu->uniforms.fogRange, list.fog.start, list.fog.end);
  // Set again each frame because the interface layer and the blur both turn the depth test off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Fronts wind clockwise: the world is left-handed and the projection keeps it so.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
}

// Relies on SetUpScene for the program and the camera. Culling, blending and depth writing are set
// for each item drawn, so nothing carries over from the item before. An item whose mesh is unknown
// is counted and skipped.
void GlesRenderer::DrawOne(const DrawItem& item, const Fog& fog) {
  const GlesMeshes::Mesh* mesh = meshes.Find(item.mesh);
  if (!mesh) {
    ++counters.itemsSkipped;
    return;
  }
  const Material& material = item.material;
  // Plain model scaling would tilt normals. Stretching x by 2 turns the surface direction (1, -1,
  // 0) into (2, -1, 0); the inverse transpose turns its normal (1, 1, 0) into (0.5, 1, 0), and the
  // two are still at right angles.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
  glUniformMatrix4fv(gpu->uniforms.model, 1, GL_FALSE, glm::value_ptr(item.model));
  glUniformMatrix3fv(gpu->uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glUniform4fv(gpu->uniforms.tint, 1, glm::value_ptr(material.tint));
  glUniform1i(gpu->uniforms.lit, material.shading == Shading::Lit ? 1 : 0);
  glUniform1f(gpu->uniforms.fogAmount, fog.enabled && material.fogged ? 1.0f : 0.0f);
  // Added light fades out in the fog rather than turning into fog.
  const Color fogColor = material.blend == Blend::Additive ? Color(0.0f) : fog.color;
  glUniform3f(gpu->uniforms.fogColor, fogColor.r, fogColor.g, fogColor.b);
  if (material.doubleSided)
    glDisable(GL_CULL_FACE);
  else
    glEnable(GL_CULL_FACE);
  switch (material.blend) {
    case Blend::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case Blend::Transparent:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // See-through items are still tested against depth, so opaque ones hide them, but they write
      // none and so cannot hide one another.
      glDepthMask(GL_FALSE);
      break;
    case Blend::Additive:
      glEnable(GL_BLEND);
      // Adds colour in proportion to the item's alpha and leaves the alpha already in the
      // framebuffer alone.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
  glBindTexture(GL_TEXTURE_2D, textures.Find(material.texture));
  glBindVertexArray(mesh->vertexArray);
  glDrawElements(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  ++counters.itemsDrawn;
  ++counters.drawCalls;
}

void GlesRenderer::Draw(const DrawList& list) {
  // Cleared before the early returns, so a frame that draws nothing reports zeros and not the
  // previous counts.
  counters = {};
  // Between losing the GL context and rebuilding in a new one there is nothing to draw with.
  if (!gpu) return;
  // A minimised window can report an empty drawable; there is nothing to draw into then, and
  // an empty off-screen target would count as unsupported for good.
  if (screenSize.x <= 0 || screenSize.y <= 0) return;
  // Off screen only when something needs the finished scene as a picture: the blur reads it,
  // a screenshot reads it after the window has swapped. Otherwise the copy to the window would
  // cost a whole screen of pixels every frame for nothing.
  const bool blur = list.radialBlur.enabled && list.radialBlur.strength > 0.0f;
  // BeginScene is called only when one of the two reasons holds, and its refusal falls back to
  // drawing in the window.
  drewOffscreen = (blur || keepFrames) && gpu->offscreen.BeginScene(screenSize);
  if (!drewOffscreen) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screenSize.x, screenSize.y);
  // glClear obeys the depth mask, so with writing off the old depths would stay and hide the new
  // frame.
  glDepthMask(GL_TRUE);
  glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  SetUpScene(list);
  // Opaque items in the order given; see-through ones afterwards, farthest first, so each
  // blends over what lies behind it.
  blended.clear();
  // An item's distance is taken from its model matrix's fourth column, which is its origin and not
  // its nearest point.
  for (std::uint32_t i = 0; i < list.items.size(); ++i) {
    const DrawItem& item = list.items[i];
    if (item.material.blend == Blend::Opaque)
      DrawOne(item, list.fog);
    else
      blended.emplace_back(glm::length(glm::vec3(item.model[3]) - list.camera.position), i);
  }
  // Equal distances fall back to the list order, since std::sort promises none for ties and they
  // could flicker. Distances 5, 9, 5 draw as items 1, 0, 2.
  std::sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& [distance, index] : blended) DrawOne(list.items[index], list.fog);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);

  // Blurring comes before the interface so that text and buttons stay sharp. The interface then
  // lands on whichever target is bound, and Present has to wait until it is there.
  if (drewOffscreen && blur) gpu->offscreen.ApplyRadialBlur(list.radialBlur);
  counters.drawCalls += gpu->interfaceLayer.Draw(list.quads, screenSize, textures);
  counters.quadsDrawn = static_cast<int>(list.quads.size());
  if (drewOffscreen) gpu->offscreen.Present();
  hasFrame = true;
  frameInBackBuffer = true;
}

bool GlesRenderer::Screenshot(const std::filesystem::path& path) {
  // An off-screen frame stays readable in its target, while one drawn straight into the window can
  // be read only as long as it is in the back buffer.
  if (!hasFrame || (!drewOffscreen && !frameInBackBuffer)) {
    Log::Error("no screenshot ", path.string(), ": no frame has been kept to read");
    return false;
  }
  const glm::ivec2 size = drewOffscreen ? gpu->offscreen.Size() : screenSize;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drewOffscreen ? gpu->offscreen.FinishedFramebuffer() : 0);
  // Asks for rows without padding, which the stride below counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // The framebuffer's rows run upwards and its alpha is a by-product of blending.
  std::vector<std::uint8_t> rows(pixels.size());
  const std::size_t stride = static_cast<std::size_t>(size.x) * 4;
  // PNG rows run downwards, so they are copied in reverse: in a picture 3 rows high, output row 0
  // comes from row 2.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((size.y - 1 - y) * stride), stride,
                rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
  // Alpha is every fourth byte, starting at 3; at 255 the picture is opaque in any viewer.
  for (std::size_t i = 3; i < rows.size(); i += 4) rows[i] = 255;
  return WritePng(path, size, rows);
}

}  // namespace orvik
