/*
 * Paints the interface's pictures from formulas and puts them into a sprite atlas. A shape is a
 * function giving the distance from a point to its edge; Picture turns that distance into smooth
 * coverage and lays each fill over the ones before it, so the order of the fills decides what is
 * seen. Finish() turns the result into bytes for the atlas, together with the borders for sliced
 * use. Shapes are combined by arithmetic on distances: the smaller of two joins them, the larger
 * keeps their overlap, and subtracting a number grows the shape by as many pixels.
 */
#include "platform/SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "platform/SpriteAtlas.h"

namespace orvik {
namespace {

using glm::vec2;
using glm::vec4;
using Sdf = std::function<float(vec2)>;

// Signed distances in pixels, negative inside. Coordinates have y downwards like the rows.
float Circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

// `half` is the box's full half size, rounding included: the box is shrunk by `r` and the distance
// then reduced by `r`. With half 31 and r 20 around 32, the point (63, 32) gives q = (20, -11) and
// so 20 - 20 = 0, right on the edge.
float RoundBox(vec2 p, vec2 c, vec2 half, float r) {
  const vec2 q = glm::abs(p - c) - half + vec2(r);
  return glm::length(glm::max(q, vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// A line with round ends, `r` to each side. The clamp holds the nearest point between the ends;
// `a` and `b` must differ, since the squared length is a divisor.
float Segment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. It needs at least
// one corner; the corners may run either way round and the outline may be concave, as the star's
// is.
float Polygon(vec2 p, const std::vector<vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const vec2 e = v[j] - v[i], w = p - v[i];
    const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge that the level line through `p` crosses on one side flips the sign, so an odd
    // count means inside. The >= and < pair makes a corner shared by two edges count once.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Ten corners 36 degrees apart, outer and inner in turn. The first angle is -90 degrees, which
// points up because y grows downwards.
std::vector<vec2> Star(vec2 c, float outer, float inner) {
  std::vector<vec2> points;
  for (int i = 0; i < 10; ++i) {
    const float angle = std::numbers::pi_v<float> * (i / 5.0f) - std::numbers::pi_v<float> / 2;
    const float r = i % 2 == 0 ? outer : inner;
    points.push_back(c + r * vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

// Scaled about the middle of a 64-pixel picture: with s = 0.6 the corner (36, 4) moves to (34.4,
// 15.2).
std::vector<vec2> Bolt(float s) {
  std::vector<vec2> points{{36, 4}, {14, 36}, {29, 36}, {24, 60}, {50, 25}, {35, 25}, {42, 4}};
  for (vec2& p : points) p = vec2(32.0f) + (p - vec2(32.0f)) * s;
  return points;
}

// Premultiplied while painting, straight when finished.
class Picture {
 public:
  Picture(int width, int height) : width(width), height(height), pixels(width * height) {}

  void Fill(const Sdf& shape, const std::function<vec4(vec2)>& shade) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const vec2 p(x + 0.5f, y + 0.5f);
        // Sampled at the pixel's centre, the edge becomes a ramp one pixel wide: distance -0.5
        // covers fully, 0 covers half and 0.5 nothing.
        const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
        if (coverage <= 0.0f) continue;
        const vec4 c = shade(p);
        const float a = c.a * coverage;
        vec4& to = pixels[y * width + x];
        // The new colour goes over the old one, which shows through by what the new alpha leaves.
        // Premultiplied values let this one formula serve colour and alpha alike.
        to = vec4(vec3(c) * a, a) + to * (1.0f - a);
      }
  }
  void Fill(const Sdf& shape, vec4 color) {
    Fill(shape, [color](vec2) { return color; });
  }
  // A soft shape: fully `color` inside, fading out over `soft` pixels beyond the edge.
  void Glow(const Sdf& shape, vec4 color, float soft) {
    // The shape is widened by `soft` so that Fill() also visits the pixels of the fade.
    Fill([&](vec2 p) { return shape(p) - soft; },
         [&](vec2 p) {
           // The fade is squared: halfway out, t = 0.5 leaves a quarter of the colour's alpha.
           const float t = std::clamp(shape(p) / soft, 0.0f, 1.0f);
           return vec4(vec3(color), color.a * (1.0f - t) * (1.0f - t));
         });
  }

  SpriteImage Finish(glm::vec4 border = glm::vec4(0.0f)) const {
    SpriteImage image;
    image.width = width;
    image.height = height;
    image.border = border;
    image.rgba.reserve(pixels.size() * 4);
    for (const vec4& p : pixels) {
      // Undoes the premultiplication. An untouched pixel has no alpha to divide by and becomes
      // transparent white, so filtering across a sprite's edge mixes in no black.
      const vec3 straight = p.a > 0.0f ? vec3(p) / p.a : vec3(1.0f);
      for (float channel : {straight.r, straight.g, straight.b, p.a})
        image.rgba.push_back(
            static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
    }
    return image;
  }

 private:
  using vec3 = glm::vec3;
  int width, height;
  std::vector<vec4> pixels;
};

const vec4 kWhite{1.0f};

vec4 Rgb(int r, int g, int b, float a = 1.0f) { return vec4(r / 255.0f, g / 255.0f, b / 255.0f, a); }

void AddShapes(SpriteAtlas& atlas) {
  const vec2 c(32.0f);
  Picture white(4, 4);
  // A constant -1 is inside everywhere, so every pixel is covered fully.
  white.Fill([](vec2) { return -1.0f; }, kWhite);
  atlas.Add("white", white.Finish());

  Picture panel(64, 64);
  // The box runs from 1 to 63, which leaves a pixel for the smooth edge. Margin and corner radius
  // take 21 pixels, within the border of 24, so slicing does not stretch the corners.
  panel.Fill([&](vec2 p) { return RoundBox(p, c, vec2(31.0f), 20.0f); }, kWhite);
  atlas.Add("panel", panel.Finish(vec4(24.0f)));

  Picture outline(64, 64);
  // The absolute distance less 2 leaves a band 4 pixels wide along the edge. Its outer side falls
  // on the panel's edge, 29 + 2 = 31 from the middle, with the same corner radius of 20.
  outline.Fill([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(29.0f), 18.0f)) - 2.0f; },
               kWhite);
  atlas.Add("panel_outline", outline.Finish(vec4(24.0f)));

  // A raised key: a darker lip under a face that is lit from above; tinted by the widget.
  Picture button(64, 64);
  button.Fill([&](vec2 p) { return RoundBox(p, c, vec2(31.0f), 18.0f); }, vec4(0.72f, 0.72f, 0.76f, 1));
  // The face spans rows 1 to 57 and the key below it reaches 63, so 6 pixels of lip show at the
  // bottom.
  button.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 3), vec2(31.0f, 28.0f), 17.0f); },
              [](vec2 p) { return vec4(glm::vec3(1.0f - 0.12f * p.y / 64.0f), 1.0f); });
  atlas.Add("button", button.Finish(vec4(24.0f)));

  Picture pill(64, 32);
  // The radius equals half the height of the box, which makes the ends half circles.
  pill.Fill([](vec2 p) { return RoundBox(p, vec2(32, 16), vec2(31, 15), 15.0f); }, kWhite);
  atlas.Add("pill", pill.Finish(vec4(16.0f, 16.0f, 16.0f, 16.0f)));

  Picture circle(64, 64);
  circle.Fill([&](vec2 p) { return Circle(p, c, 31.0f); }, kWhite);
  atlas.Add("circle", circle.Finish());

  Picture ring(64, 64);
  ring.Fill([&](vec2 p) { return std::abs(Circle(p, c, 28.0f)) - 3.0f; }, kWhite);
  atlas.Add("ring", ring.Finish());

  Picture shadow(64, 64);
  // 18 pixels of box and 13 of fade reach 31 from the middle, so the shadow ends before the
  // picture does.
  shadow.Glow([&](vec2 p) { return RoundBox(p, c, vec2(18.0f), 10.0f); }, vec4(0, 0, 0, 0.45f), 13.0f);
  atlas.Add("shadow", shadow.Finish(vec4(28.0f)));

  Picture focus(64, 64);
  // The halo comes first, so that the solid outline painted next stays crisp on top.
  focus.Glow([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(25.0f), 16.0f)) - 2.5f; },
             Rgb(255, 214, 64, 0.55f), 5.0f);
  focus.Fill([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(25.0f), 16.0f)) - 2.5f; },
             Rgb(255, 226, 90));
  atlas.Add("focus_point", focus.Finish(vec4(24.0f)));

  // `along` is where the arrow points and `across` is at right angles to it. For arrow_right the
  // corners are (48, 32), (20, 52) and (20, 12), and taking 3 off the distance rounds them.
  const auto arrow = [&](const char* name, vec2 along, vec2 across) {
    Picture picture(64, 64);
    const std::vector<vec2> points{c + along * 16.0f, c - along * 12.0f + across * 20.0f,
                                   c - along * 12.0f - across * 20.0f};
    picture.Fill([&](vec2 p) { return Polygon(p, points) - 3.0f; }, kWhite);
    atlas.Add(name, picture.Finish());
  };
  arrow("arrow_left", vec2(-1, 0), vec2(0, 1));
  arrow("arrow_right", vec2(1, 0), vec2(0, 1));
  arrow("arrow_up", vec2(0, -1), vec2(1, 0));
  arrow("arrow_down", vec2(0, 1), vec2(1, 0));

  Picture close(64, 64);
  close.Fill([](vec2 p) {
    return std::min(Segment(p, {18, 18}, {46, 46}, 5.0f), Segment(p, {46, 18}, {18, 46}, 5.0f));
  }, kWhite);
  atlas.Add("close", close.Finish());

  Picture check(64, 64);
  check.Fill([](vec2 p) {
    return std::min(Segment(p, {14, 34}, {27, 47}, 5.0f), Segment(p, {27, 47}, {50, 17}, 5.0f));
  }, kWhite);
  atlas.Add("check", check.Finish());

  Picture lock(64, 64);
  lock.Fill([](vec2 p) {
    // The ring is cut off below y = 34 by a huge distance. The body starts at y = 31 and covers
    // the cut ends.
    const float shackle = p.y < 34.0f ? std::abs(Circle(p, {32, 26}, 11.0f)) - 3.0f : 1e9f;
    return std::min(RoundBox(p, {32, 44}, {18, 13}, 4.0f), shackle);
  }, kWhite);
  atlas.Add("lock", lock.Finish());
}

void AddIcons(SpriteAtlas& atlas) {
  const vec2 c(32.0f);
  Picture coin(64, 64);
  coin.Fill([&](vec2 p) { return Circle(p, c, 30.0f); }, Rgb(214, 134, 16));
  // The face sits 1.5 pixels higher than the rim, which leaves 2.5 pixels of rim above it and 5.5
  // below, as if lit from above.
  coin.Fill([&](vec2 p) { return Circle(p, c - vec2(0, 1.5f), 26.0f); }, Rgb(255, 200, 40));
  coin.Fill([&](vec2 p) { return std::abs(Circle(p, c - vec2(0, 1.5f), 18.0f)) - 1.5f; },
            Rgb(222, 150, 20));
  coin.Fill([&](vec2 p) { return Circle(p, c + vec2(-9, -11), 6.0f); }, vec4(1, 1, 1, 0.55f));
  atlas.Add("coin_1", coin.Finish());

  Picture jewel(64, 64);
  const std::vector<vec2> gem{{10, 24}, {22, 10}, {42, 10}, {54, 24}, {32, 56}};
  jewel.Fill([&](vec2 p) { return Polygon(p, gem) - 1.5f; }, Rgb(20, 80, 190));
  // The dark gem is grown by 1.5 pixels and this one shrunk by 1.5, so a 3-pixel outline remains.
  jewel.Fill([&](vec2 p) { return Polygon(p, gem) + 1.5f; }, Rgb(60, 150, 255));
  jewel.Fill([](vec2 p) { return Polygon(p, {{22, 10}, {42, 10}, {48, 24}, {16, 24}}) + 1.0f; },
             Rgb(150, 210, 255));
  jewel.Fill([](vec2 p) { return Polygon(p, {{16, 24}, {48, 24}, {32, 52}}) + 1.0f; },
             Rgb(40, 120, 235));
  atlas.Add("jewel_1", jewel.Finish());

  Picture strength(64, 64);
  strength.Fill([](vec2 p) { return Polygon(p, Bolt(1.0f)) - 2.5f; }, Rgb(200, 90, 0));
  strength.Fill([](vec2 p) { return Polygon(p, Bolt(1.0f)); }, Rgb(255, 210, 40));
  atlas.Add("strength", strength.Finish());

  const auto star = [&](const char* name, vec4 rim, vec4 fill) {
    Picture picture(64, 64);
    // Set 2 pixels low because a star reaches 29 pixels up but only about 23 down from its centre.
    const std::vector<vec2> points = Star(c + vec2(0, 2), 29.0f, 13.0f);
    picture.Fill([&](vec2 p) { return Polygon(p, points) - 1.0f; }, rim);
    picture.Fill([&](vec2 p) { return Polygon(p, points) + 2.5f; }, fill);
    atlas.Add(name, picture.Finish());
  };
  star("star", Rgb(230, 130, 10), Rgb(255, 220, 50));
  star("star_gray", Rgb(110, 110, 120), Rgb(175, 178, 188));

  // Badges for the props and skills: a coloured tile with a white symbol, so that colour and
  // shape both tell them apart at a glance.
  const Sdf bolt = [](vec2 p) { return Polygon(p, Bolt(0.6f)); };
  // Two marks like \">\" side by side, with their tips at x = 32 and x = 44.
  const Sdf chevrons = [](vec2 p) {
    return std::min(Segment(p, {20, 20}, {32, 32}, 4.0f),
                    std::min(Segment(p, {20, 44}, {32, 32}, 4.0f),
                             std::min(Segment(p, {32, 20}, {44, 32}, 4.0f),
                                      Segment(p, {32, 44}, {44, 32}, 4.0f))));
  };
  const Sdf dot = [&](vec2 p) { return Circle(p, c, 12.0f); };
  const Sdf starMark = [&](vec2 p) { return Polygon(p, Star(c, 15.0f, 7.0f)); };
  const Sdf rocket = [](vec2 p) {
    return std::min(Segment(p, {20, 44}, {42, 22}, 6.0f), Polygon(p, {{18, 36}, {28, 46}, {16, 48}}));
  };
  const Sdf drop = [&](vec2 p) {
    return std::min(Circle(p, c + vec2(0, 5), 10.0f), Polygon(p, {{32, 14}, {41, 33}, {23, 33}}));
  };
  const Sdf shell = [&](vec2 p) { return std::abs(Circle(p, c, 11.0f)) - 3.0f; };
  const Sdf crescent = [&](vec2 p) {
    // Taking the larger of one distance and the negative of another cuts the second circle out of
    // the first.
    return std::max(Circle(p, c, 14.0f), -Circle(p, c + vec2(7, -7), 12.0f));
  };
  const Sdf mushroom = [](vec2 p) {
    // The cap is the part of the circle above y = 34, joined with a stem.
    return std::min(std::max(Circle(p, {32, 34}, 16.0f), p.y - 34.0f),
                    RoundBox(p, {32, 40}, {6, 8}, 3.0f));
  };
  const Sdf spikes = [&](vec2 p) { return std::min(Circle(p, c, 9.0f), Polygon(p, Star(c, 17.0f, 8.0f))); };
  const Sdf fist = [](vec2 p) { return RoundBox(p, {32, 33}, {13, 11}, 6.0f); };
  const Sdf robot = [](vec2 p) {
    return std::max(RoundBox(p, {32, 34}, {14, 12}, 3.0f),
                    -std::min(Circle(p, {26, 32}, 3.5f), Circle(p, {38, 32}, 3.5f)));
  };
  const struct {
    const char* name;
    vec4 color;
    // Points at the shapes above, so badges can share one; those shapes must outlive the loop
    // below.
    const Sdf* symbol;
  } badges[] = {
      {"prop_speed", Rgb(255, 140, 30), &chevrons},   {"prop_missile", Rgb(225, 50, 50), &rocket},
      {"prop_banana", Rgb(240, 200, 30), &crescent},  {"prop_mushroom", Rgb(235, 80, 120), &mushroom},
      {"prop_fireball", Rgb(255, 100, 20), &dot},     {"prop_mine", Rgb(80, 80, 95), &spikes},
      {"prop_gloves", Rgb(210, 40, 60), &fist},       {"prop_ink", Rgb(60, 50, 110), &drop},
      {"prop_greenshell", Rgb(40, 170, 70), &shell},  {"prop_redshell", Rgb(200, 30, 40), &shell},
      {"prop_lightning", Rgb(120, 90, 230), &bolt},   {"prop_robot", Rgb(90, 130, 160), &robot},
      {"skill_speedup", Rgb(255, 150, 0), &chevrons}, {"skill_flybomb", Rgb(230, 60, 40), &rocket},
      {"skill_shield", Rgb(40, 150, 240), &starMark},
  };
  for (const auto& badge : badges) {
    Picture picture(64, 64);
    picture.Fill([&](vec2 p) { return RoundBox(p, c, vec2(30.0f), 14.0f); },
                 [&](vec2 p) {
                   // The tile darkens downwards, to 78 percent of its colour at the bottom.
                   return vec4(glm::mix(glm::vec3(badge.color), glm::vec3(badge.color) * 0.78f, p.y / 64.0f), 1.0f);
                 });
    picture.Fill(*badge.symbol, kWhite);
    atlas.Add(badge.name, picture.Finish());
  }
}

void AddBackdrop(SpriteAtlas& atlas) {
  // The picture behind dialogs and the menu: a bright sky with soft light spots.
  Picture backdrop(96, 64);
  backdrop.Fill([](vec2) { return -1.0f; },
                [](vec2 p) { return glm::mix(Rgb(90, 170, 250), Rgb(200, 235, 255), p.y / 64.0f); });
  const vec2 spots[] = {{18, 14}, {70, 22}, {46, 46}, {88, 50}};
  for (vec2 spot : spots)
    backdrop.Glow([&](vec2 p) { return Circle(p, spot, 4.0f); }, vec4(1, 1, 1, 0.35f), 10.0f);
  atlas.Add("bg_image", backdrop.Finish());

  // The veils behind dialogs: plain dark, and a dark vignette that keeps the middle lighter.
  Picture black(4, 4);
  black.Fill([](vec2) { return -1.0f; }, vec4(0.0f, 0.0f, 0.0f, 0.6f));
  atlas.Add("mask_black", black.Finish());
  Picture vignette(64, 40);
  vignette.Fill([](vec2) { return -1.0f; }, [](vec2 p) {
    // Divided by half the size, the offset measures an ellipse: 0 in the middle and 1 at the
    // middle of each side. The alpha stays 0.35 up to 0.3, is 0.63 at 1 and reaches 0.75 in the
    // corners.
    const float edge = glm::length((p - vec2(32.0f, 20.0f)) / vec2(32.0f, 20.0f));
    return vec4(0.08f, 0.12f, 0.25f, 0.35f + 0.4f * std::clamp(edge - 0.3f, 0.0f, 1.0f));
  });
  atlas.Add("mask_image", vignette.Finish());
}

}  // namespace

void AddGeneratedSprites(SpriteAtlas& atlas) {
  AddShapes(atlas);
  AddIcons(atlas);
  AddBackdrop(atlas);
  // Packed once, after everything is added, since adding alone gives a picture no place in the
  // texture.
  atlas.Pack();
}

}  // namespace orvik
