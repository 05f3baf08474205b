#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/SpriteAtlas.h"

namespace orvik {

// Signed distances in pixels, negative inside. Coordinates have y downwards like the rows.
namespace sdf {
float Circle(glm::vec2 p, glm::vec2 c, float r);
// Close to the true distance near the edge, which is all the edge's smoothing needs.
float Ellipse(glm::vec2 p, glm::vec2 c, glm::vec2 radii);
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
// A stroke of half-width r with round ends along the circle of `radius` round c, from the
// angle `from` turning `sweep` degrees clockwise (0 points right, 90 down).
float Arc(glm::vec2 p, glm::vec2 c, float radius, float from, float sweep, float r);
std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner);
// The union of two shapes with the seam rounded over about k pixels.
float SmoothUnion(float a, float b, float k);
}  // namespace sdf

using Sdf = std::function<float(glm::vec2)>;

glm::vec4 Rgb(int r, int g, int b, float a = 1.0f);
inline constexpr glm::vec4 kWhite{1.0f};

// A picture painted from shapes with smoothed edges; premultiplied while painting, straight
// when finished.
class SpritePicture {
 public:
  SpritePicture(int width, int height);

  int Width() const { return width; }
  int Height() const { return height; }
  void Fill(const Sdf& shape, const std::function<glm::vec4(glm::vec2)>& shade);
  void Fill(const Sdf& shape, glm::vec4 color);
  // A soft shape: fully `color` inside, fading out over `soft` pixels beyond the edge.
  void Glow(const Sdf& shape, glm::vec4 color, float soft);
  // Top to bottom from `top` to `bottom` over the picture's height.
  void Gradient(const Sdf& shape, glm::vec4 top, glm::vec4 bottom);
  // The shape in `color` inside a rim `width` pixels wide.
  void Outlined(const Sdf& shape, glm::vec4 color, glm::vec4 rim, float width = 2.5f);
  SpriteImage Finish(glm::vec4 border = glm::vec4(0.0f)) const;

 private:
  int width, height;
  std::vector<glm::vec4> pixels;
};

// Painted pictures by name, in the order they were painted, for an atlas to take.
struct SpriteSheet {
  void Add(std::string name, SpriteImage image) { pictures.emplace_back(std::move(name), std::move(image)); }
  std::vector<std::pair<std::string, SpriteImage>> pictures;
};

}  // namespace orvik
