#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "SpriteArtParts.h"
#include "platform/SpritePicture.h"

namespace orvik {
namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

// The shapes are drawn on a 128-pixel square and painted at kSize.
constexpr int kSize = 112;
constexpr float kScale = kSize / 128.0f;
constexpr float kDigitStroke = 10.5f;
constexpr float kLetterStroke = 7.0f;

// A tall round-ended ring: the body of the letters G and O.
float TallRing(vec2 p, vec2 c) { return std::abs(RoundBox(p, c, {16, 28}, 16.0f)) - kLetterStroke; }

// The points round c between the angles `from` and `to` (degrees, clockwise, less than 180
// apart).
float Wedge(vec2 p, vec2 c, float from, float to) {
  const auto edge = [](float degrees) {
    return vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  };
  const auto cross = [](vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; };
  const vec2 d = p - c;
  return std::max(-cross(edge(from), d), cross(edge(to), d));
}

float Three(vec2 p) {
  return std::min({Arc(p, {63, 38}, 19.0f, 200.0f, 250.0f, kDigitStroke),
                   Arc(p, {63, 80}, 23.0f, 270.0f, 245.0f, kDigitStroke),
                   Segment(p, {56, 57}, {63, 57}, kDigitStroke)});
}

float Two(vec2 p) {
  const vec2 bowlEnd{77.5f, 57.1f};
  return std::min({Arc(p, {64, 41}, 21.0f, 190.0f, 220.0f, kDigitStroke),
                   Segment(p, bowlEnd, {40, 104}, kDigitStroke), Segment(p, {40, 104}, {90, 104}, kDigitStroke)});
}

float One(vec2 p) {
  return std::min({Segment(p, {68, 20}, {68, 104}, kDigitStroke), Segment(p, {68, 20}, {49, 35}, kDigitStroke),
                   Segment(p, {46, 104}, {90, 104}, kDigitStroke)});
}

float Go(vec2 p) {
  const vec2 g{27, 64}, o{78, 64};
  // The G's mouth opens on the upper right; its bar points back in.
  const float gee = std::min(std::max(TallRing(p, g), -Wedge(p, g, -60.0f, -4.0f)),
                             Segment(p, g + vec2(3, 4), g + vec2(16, 4), 6.0f));
  const float bang = std::min(Segment(p, {113, 34}, {113, 72}, kLetterStroke), Circle(p, {113, 92}, 7.5f));
  return std::min({gee, TallRing(p, o), bang});
}

// Big and bold to read from across the room: a drop shadow, a dark rim, a body lit from
// above and a gloss over its top half.
SpriteImage Paint(float (*drawn)(vec2), vec4 top, vec4 bottom, vec4 rim) {
  SpritePicture picture(kSize, kSize);
  const auto shape = [drawn](vec2 p) { return drawn(p / kScale) * kScale; };
  constexpr float kRim = 4.0f;
  picture.Fill([&](vec2 p) { return shape(p - vec2(0, 4)) - kRim; }, vec4(0, 0, 0, 0.35f));
  picture.Fill([&](vec2 p) { return shape(p) - kRim; }, rim);
  picture.Gradient(shape, top, bottom);
  picture.Fill([&](vec2 p) { return std::max(shape(p) + 3.5f, p.y - 51.0f); }, vec4(1, 1, 1, 0.28f));
  return picture.Finish();
}

}  // namespace

void AddCountdownArt(SpriteSheet& sheet) {
  sheet.Add("Countdown_3", Paint(Three, Rgb(255, 150, 130), Rgb(230, 40, 40), Rgb(110, 10, 20)));
  sheet.Add("Countdown_2", Paint(Two, Rgb(255, 215, 120), Rgb(245, 120, 10), Rgb(120, 50, 0)));
  sheet.Add("Countdown_1", Paint(One, Rgb(255, 250, 160), Rgb(245, 190, 0), Rgb(120, 80, 0)));
  sheet.Add("Countdown_go", Paint(Go, Rgb(190, 255, 170), Rgb(40, 190, 60), Rgb(10, 80, 30)));
}

}  // namespace orvik
