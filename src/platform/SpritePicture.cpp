/*
 * Paints small pictures on the CPU from signed distance functions. Fill turns the distance at each
 * pixel's centre into coverage, asks the shade for a colour and blends it over the premultiplied
 * pixels, so later calls cover earlier ones. Glow, Gradient and Outlined are arrangements of Fill
 * with a widened shape or a varying shade. Finish divides the alpha back out and rounds to bytes,
 * leaving the painting as it was.
 */
#include "platform/SpritePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace orvik {

using glm::vec2;
using glm::vec3;
using glm::vec4;

namespace sdf {

float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float Ellipse(vec2 p, vec2 c, vec2 radii) {
  // Measured on the unit circle, then scaled by the smaller radius, so it falls short along the
  // longer axis: radii (10, 5) and a point 20 to the right give 5, not 10. Neither radius may be
  // zero.
  return (glm::length((p - c) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
  // The box shrinks by r before r is taken off the distance, so rounding the corners does not grow
  // it beyond `half`.
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  // Clamping to the ends gives the round caps; a and b must differ, as their squared distance
  // divides.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Needs at least one point. The squared distance to the nearest edge is kept until the end, and
// the sign flips at each edge the point's horizontal ray crosses, so an odd number of crossings
// means inside.
float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Arc(vec2 p, vec2 c, float radius, float from, float sweep, float r) {
  const vec2 d = p - c;
  const float angle = glm::degrees(std::atan2(d.y, d.x));
  // Brought into [0, 360) whatever the signs: an angle of -170 from 90 is -260, which becomes 100.
  const float along = std::fmod(std::fmod(angle - from, 360.0f) + 360.0f, 360.0f);
  if (along <= sweep) return std::abs(glm::length(d) - radius) - r;
  const auto end = [&](float degrees) {
    const float a = glm::radians(degrees);
    return c + radius * vec2(std::cos(a), std::sin(a));
  };
  return std::min(glm::length(p - end(from)), glm::length(p - end(from + sweep))) - r;
}

std::vector<vec2> Star(vec2 c, float outer, float inner) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    // Starts at -90 degrees, which is up with y downwards, and steps by 36, alternating outer and
    // inner corners.
    const float angle = std::numbers::pi_v<float> * (i / 5.0f) - std::numbers::pi_v<float> / 2;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + r * vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

float SmoothUnion(float a, float b, float k) {
  // Where the distances differ by k or more this is the plain minimum; where they are equal it
  // lies k / 4 below them.
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}

}  // namespace sdf

vec4 Rgb(int r, int g, int b, float a) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, a); }

SpritePicture::SpritePicture(int width, int height)
    : width(width), height(height), pixels(static_cast<std::size_t>(width * height)) {}

void SpritePicture::Fill(const Sdf& shape, const std::function<vec4(vec2)>& shade) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const vec2 p(x + 0.5f, y + 0.5f);
      // An edge through the pixel's centre covers half of it; half a pixel further in covers it
      // all.
      const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      const vec4 c = shade(p);
      const float a = c.a * coverage;
      vec4& to = pixels[y * width + x];
      to = vec4(vec3(c) * a, a) + to * (1.0f - a);
    }
}

void SpritePicture::Fill(const Sdf& shape, vec4 color) {
  Fill(shape, [color](vec2) { return color; });
}

void SpritePicture::Glow(const Sdf& shape, vec4 color, float soft) {
  Fill([&](vec2 p) { return shape(p) - soft; },
       [&](vec2 p) {
         // Inside, t is 0 and the colour is full; halfway out, a quarter of its alpha is left.
         // `soft` must be above zero.
         const float t = std::clamp(shape(p) / soft, 0.0f, 1.0f);
         return vec4(vec3(color), color.a * (1.0f - t) * (1.0f - t));
       });
}

void SpritePicture::Gradient(const Sdf& shape, vec4 top, vec4 bottom) {
  Fill(shape, [&](vec2 p) { return glm::mix(top, bottom, p.y / static_cast<float>(height)); });
}

void SpritePicture::Outlined(const Sdf& shape, vec4 color, vec4 rim, float width) {
  // The rim is painted as a whole widened shape underneath, so a translucent `color` lets it show
  // through.
  Fill([&](vec2 p) { return shape(p) - width; }, rim);
  Fill(shape, color);
}

SpriteImage SpritePicture::Finish(vec4 border) const {
  SpriteImage image;
  image.width = width;
  image.height = height;
  image.border = border;
  image.rgba.reserve(pixels.size() * 4);
  for (const vec4& p : pixels) {
    // Fully transparent pixels have no colour to recover and become transparent white, which
    // avoids dividing by zero.
    const vec3 straight = p.a > 0.0f ? vec3(p) / p.a : vec3(1.0f);
    for (float channel : {straight.r, straight.g, straight.b, p.a})
      image.rgba.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
  }
  return image;
}

}  // namespace orvik
