/*
 * Checks mesh and texture data before upload and converts points between world, screen and
 * interface space. A world point goes through the camera's view and projection to screen pixels,
 * and InterfaceSpace then turns pixels into layout units. The player's scale is one value shared
 * by the program and read only in ForScreen, so an InterfaceSpace built earlier keeps its old
 * scale.
 */
#include "platform/Render.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"

namespace orvik {
namespace {

bool PerCornerArrayFits(std::size_t size, std::size_t positions, const char* what, std::string& error) {
  if (size == 0 || size == positions) return true;
  error = Log::Join(size, " ", what, " for ", positions, " positions");
  return false;
}

}  // namespace

bool ValidateMesh(const MeshData& mesh, std::string& error) {
  const std::size_t count = mesh.positions.size();
  if (count == 0) {
    error = "no positions";
    return false;
  }
  if (!PerCornerArrayFits(mesh.normals.size(), count, "normals", error) ||
      !PerCornerArrayFits(mesh.colors.size(), count, "colours", error) ||
      !PerCornerArrayFits(mesh.uvs.size(), count, "uvs", error))
    return false;
  // With indices, the triangles are counted from them: 4 positions with 6 indices make two
  // triangles, while 4 positions alone are refused.
  const std::size_t corners = mesh.indices.empty() ? count : mesh.indices.size();
  if (corners % 3 != 0) {
    error = Log::Join(corners, " corners do not make whole triangles");
    return false;
  }
  for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
    if (mesh.indices[i] >= count) {
      error = Log::Join("index ", i, " is ", mesh.indices[i], " but there are ", count, " positions");
      return false;
    }
  }
  return true;
}

bool ValidateTexture(const TextureData& texture, std::string& error) {
  if (texture.width <= 0 || texture.height <= 0) {
    error = Log::Join("size ", texture.width, " x ", texture.height);
    return false;
  }
  if (texture.pixels == Pixels::SizeOnly) {
    if (texture.rgba.empty()) return true;
    error = Log::Join(texture.rgba.size(), " bytes for a texture of its size alone");
    return false;
  }
  // Widened before multiplying, because 32768 x 32768 x 4 is 2^32 and would overflow an int.
  const std::size_t expected =
      static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
  if (texture.rgba.size() != expected) {
    error = Log::Join(texture.rgba.size(), " bytes for ", texture.width, " x ", texture.height, " pixels (",
                      expected, " expected)");
    return false;
  }
  return true;
}

glm::mat4 Camera::ViewMatrix() const {
  // Placement takes camera space to world space, rotating first and then moving, so its inverse
  // brings world points in front of the camera to positive z.
  const glm::mat4 placement = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
  return glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  // The view space looks along +Z, so the left-handed projection keeps the world's handedness.
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.0f ? aspect : 1.0f, nearClip, farClip);
}

InterfaceQuad InterfaceQuad::Rect(glm::vec2 min, glm::vec2 max, Color color, TextureId texture,
                                  glm::vec2 uvTopLeft, glm::vec2 uvBottomRight) {
  InterfaceQuad quad;
  // Y points up here but uv rows run downwards, so max.y pairs with the top of the texture region.
  quad.corners = {{
      {{min.x, max.y}, uvTopLeft},
      {{max.x, max.y}, {uvBottomRight.x, uvTopLeft.y}},
      {{max.x, min.y}, uvBottomRight},
      {{min.x, min.y}, {uvTopLeft.x, uvBottomRight.y}},
  }};
  quad.color = color;
  quad.texture = texture;
  return quad;
}

glm::vec3 WorldToScreen(const Camera& camera, glm::ivec2 screenSize, glm::vec3 world) {
  const glm::vec2 size(std::max(screenSize.x, 1), std::max(screenSize.y, 1));
  const glm::vec4 view = camera.ViewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = camera.ProjectionMatrix(size.x / size.y) * view;
  // In this projection clip.w equals view.z, so a point level with the camera or behind it leaves
  // here, before a division by zero or a mirrored position.
  if (clip.w <= 0.0f) return {0.0f, 0.0f, view.z};
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Y is flipped because ndc points up and pixels count down: on a 1000 x 600 screen, ndc (0.5,
  // 0.5) lands at (750, 150).
  return {(ndc.x + 1.0f) * 0.5f * size.x, (1.0f - ndc.y) * 0.5f * size.y, view.z};
}

namespace {
float playerScale = 1.0f;
}

void InterfaceSpace::SetPlayerScale(float share) {
  // A NaN would pass through clamp unchanged, so a share that is not finite leaves the previous
  // scale in place.
  if (std::isfinite(share)) playerScale = std::clamp(share, 0.5f, 1.0f);
}

float InterfaceSpace::PlayerScale() { return playerScale; }

InterfaceSpace InterfaceSpace::ForScreen(glm::ivec2 screenSize) {
  InterfaceSpace space;
  // A screen without area gets the default space with scale 1, so the conversions do not divide by
  // zero.
  if (screenSize.x <= 0 || screenSize.y <= 0) return space;
  space.screenSize = glm::vec2(screenSize);
  // The tighter axis decides: 1920 x 1080 gives min(1.92, 1.8) = 1.8 pixels per unit, and a player
  // scale of 0.5 makes that 0.9.
  space.scale =
      std::min(space.screenSize.x / kReferenceSize.x, space.screenSize.y / kReferenceSize.y) * playerScale;
  return space;
}

glm::vec2 InterfaceSpace::ScreenToInterface(glm::vec2 screenPixel) const {
  return {(screenPixel.x - screenSize.x * 0.5f) / scale, (screenSize.y * 0.5f - screenPixel.y) / scale};
}

glm::vec2 InterfaceSpace::InterfaceToScreen(glm::vec2 point) const {
  return {screenSize.x * 0.5f + point.x * scale, screenSize.y * 0.5f - point.y * scale};
}

// Check z before using x and y: a point behind the camera comes back as the screen's top-left
// corner, (-500, 300) in the default space.
glm::vec3 WorldToInterface(const Camera& camera, const InterfaceSpace& space, glm::vec3 world) {
  const glm::vec3 screen = WorldToScreen(camera, glm::ivec2(space.screenSize), world);
  return {space.ScreenToInterface(glm::vec2(screen)), screen.z};
}

}  // namespace orvik
