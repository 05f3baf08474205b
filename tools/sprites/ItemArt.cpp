/*
 * Paints the item and activity pictures, one function per picture, and AddItemArt puts them into
 * the sprite sheet under their names. The functions share a pattern: start a 64 by 64 picture, lay
 * shapes over one another from back to front, and return the finished image. Shapes are signed
 * distances, negative inside, with y growing downwards. So min joins two shapes, max keeps their
 * overlap, abs(d) - w turns an outline into a band 2w wide, and max with p.y - k cuts off what
 * lies below the height k. The pictures do not depend on one another.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "SpriteArtParts.h"
#include "platform/SpritePicture.h"

namespace orvik {
namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

const vec4 kStem = Rgb(120, 75, 35);
const vec4 kLeaf = Rgb(70, 170, 60);
const vec4 kLeafRim = Rgb(30, 100, 30);
// Half transparent, so the colour beneath still tints the highlight.
const vec4 kShine = vec4(1, 1, 1, 0.5f);

// A leaf between two circles: pointed at both ends.
float Leaf(vec2 p, vec2 a, vec2 b, float width) {
  // The ends must differ, since normalising a zero vector has no usable result.
  const vec2 mid = (a + b) * 0.5f, along = glm::normalize(b - a);
  const vec2 across(-along.y, along.x);
  const float half = glm::length(b - a) * 0.5f;
  // The radius of the circle that passes through both tips and bulges by `width` at the middle.
  // For the apple's leaf, half is about 8.3 and width 5, so r is about 9.4. Moving the two centres
  // r - width to either side of the middle makes the overlap 2 * width across.
  const float r = (half * half + width * width) / (2.0f * width);
  return std::max(Circle(p, mid + across * (r - width), r), Circle(p, mid - across * (r - width), r));
}

// A check mark from `start` down to `corner` and up to `end`.
float Tick(vec2 p, vec2 start, vec2 corner, vec2 end, float r) {
  return std::min(Segment(p, start, corner, r), Segment(p, corner, end, r));
}

SpriteImage Apple() {
  SpritePicture picture(64, 64);
  // Stem and leaf are painted before the body, which then covers the foot of the stem.
  picture.Outlined([](vec2 p) { return Segment(p, {32, 24}, {35, 10}, 2.5f); }, kStem, kStem, 0.5f);
  picture.Outlined([](vec2 p) { return Leaf(p, {35, 16}, {50, 9}, 5.0f); }, kLeaf, kLeafRim, 1.5f);
  const Sdf body = [](vec2 p) {
    // Two lobes side by side and a third below them. The small blend of 4 softens the joints but
    // leaves the dip at the top.
    return SmoothUnion(SmoothUnion(Circle(p, {24, 38}, 15.0f), Circle(p, {40, 38}, 15.0f), 4.0f),
                       Circle(p, {32, 44}, 14.0f), 4.0f);
  };
  picture.Outlined(body, Rgb(230, 40, 40), Rgb(140, 15, 20));
  picture.Fill([](vec2 p) { return Circle(p, {23, 32}, 4.5f); }, kShine);
  return picture.Finish();
}

SpriteImage Pear() {
  SpritePicture picture(64, 64);
  picture.Outlined([](vec2 p) { return Segment(p, {32, 16}, {34, 6}, 2.5f); }, kStem, kStem, 0.5f);
  picture.Outlined([](vec2 p) { return Leaf(p, {34, 10}, {47, 6}, 4.5f); }, kLeaf, kLeafRim, 1.5f);
  // The wide blend of 10 fills the waist between the two circles, giving a smooth neck where the
  // apple keeps its lobes.
  const Sdf body = [](vec2 p) { return SmoothUnion(Circle(p, {32, 44}, 16.0f), Circle(p, {32, 24}, 9.0f), 10.0f); };
  picture.Outlined(body, Rgb(200, 215, 60), Rgb(110, 130, 20));
  picture.Fill([](vec2 p) { return Ellipse(p, {25, 40}, {3.5f, 6.0f}); }, kShine);
  return picture.Finish();
}

SpriteImage Banana() {
  SpritePicture picture(64, 64);
  // The centre of the circle along which the banana bends, not the centre of the fruit.
  const vec2 c(16, 17);
  constexpr float kRadius = 30.0f, kFrom = 0.0f, kSweep = 100.0f;
  // A point on the banana's middle line. With y downwards the angles run clockwise: 0 degrees is
  // the upper right end at (46, 17) and 100 degrees the lower left one, near (11, 47).
  const auto at = [&](float degrees) {
    return c + kRadius * vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
  };
  // Fat in the middle, thin at the ends.
  const Sdf body = [&](vec2 p) {
    const vec2 d = p - c;
    // Position along the fruit, 0 at one end and 1 at the other. atan2 jumps at 180 degrees, so
    // the range from kFrom to kFrom + kSweep must not cross that angle.
    const float along = (glm::degrees(std::atan2(d.y, d.x)) - kFrom) / kSweep;
    if (along < 0.0f || along > 1.0f)
      return std::min(glm::length(p - at(kFrom)), glm::length(p - at(kFrom + kSweep))) - 3.0f;
    // Half the thickness goes from 3 at the ends to 10 in the middle, where the sine is 1. The 3
    // has to match the radius of the caps, or a step would show where they meet.
    return std::abs(glm::length(d) - kRadius) - (3.0f + 7.0f * std::sin(along * std::acos(-1.0f)));
  };
  picture.Outlined(body, Rgb(255, 215, 40), Rgb(190, 140, 0));
  picture.Fill([&](vec2 p) { return Arc(p, c, kRadius - 3.0f, 25.0f, 50.0f, 1.5f); }, Rgb(235, 175, 20));
  // Stem and tip are placed through `at`, so they follow the ends when the radius or the angles
  // change.
  picture.Outlined([&](vec2 p) { return Segment(p, at(kFrom), at(kFrom) + vec2(4, -7), 2.5f); }, Rgb(150, 160, 50),
                   kStem, 1.5f);
  picture.Fill([&](vec2 p) { return Circle(p, at(kFrom + kSweep), 3.0f); }, Rgb(110, 70, 20));
  return picture.Finish();
}

SpriteImage Grape() {
  SpritePicture picture(64, 64);
  picture.Outlined([](vec2 p) { return Segment(p, {32, 18}, {30, 6}, 2.5f); }, kStem, kStem, 0.5f);
  picture.Outlined([](vec2 p) { return Leaf(p, {31, 12}, {48, 10}, 5.0f); }, kLeaf, kLeafRim, 1.5f);
  const vec2 berries[] = {{21, 25}, {32, 24}, {43, 25}, {26, 35}, {38, 35}, {21, 45}, {32, 45}, {43, 45}, {32, 55}};
  // Entries 6 and 7 are swapped so that the middle berry of the third row is painted after both
  // neighbours and lies over them. Berries in a row are 11 pixels apart but 13 across, so the
  // order shows.
  const vec2 order[] = {berries[0], berries[1], berries[2], berries[3], berries[4],
                        berries[5], berries[7], berries[6], berries[8]};
  for (vec2 b : order) {
    picture.Outlined([&](vec2 p) { return Circle(p, b, 6.5f); }, Rgb(140, 60, 190), Rgb(70, 20, 100), 1.5f);
    // Drawn within the loop, so a later berry can cover the highlight of an earlier one.
    picture.Fill([&](vec2 p) { return Circle(p, b + vec2(-2, -2), 2.0f); }, kShine);
  }
  return picture.Finish();
}

SpriteImage Ginseng() {
  SpritePicture picture(64, 64);
  // The leaves share the foot (32, 20), which is just inside the top of the root and disappears
  // under it.
  for (vec2 tip : {vec2(22, 6), vec2(32, 3), vec2(42, 6)})
    picture.Outlined([&](vec2 p) { return Leaf(p, {32, 20}, tip, 4.0f); }, kLeaf, kLeafRim, 1.5f);
  const Sdf root = [](vec2 p) {
    // The body is joined with two legs and then two arms. Each join blends over 3 pixels, so the
    // limbs grow out of the root without a crease.
    float d = Ellipse(p, {32, 34}, {9, 15});
    d = SmoothUnion(d, Segment(p, {29, 44}, {21, 59}, 3.5f), 3.0f);
    d = SmoothUnion(d, Segment(p, {35, 44}, {43, 59}, 3.5f), 3.0f);
    d = SmoothUnion(d, Segment(p, {27, 31}, {15, 40}, 2.5f), 3.0f);
    return SmoothUnion(d, Segment(p, {37, 31}, {49, 40}, 2.5f), 3.0f);
  };
  picture.Outlined(root, Rgb(240, 210, 155), Rgb(160, 115, 60));
  for (float y : {30.0f, 37.0f})
    picture.Fill([&](vec2 p) { return Segment(p, {27, y}, {37, y + 1.0f}, 0.8f); }, Rgb(190, 150, 95));
  return picture.Finish();
}

SpriteImage Ganoderma() {
  SpritePicture picture(64, 64);
  // The stalk comes first so that the cap covers its upper end.
  picture.Outlined(
      [](vec2 p) {
        return RoundBox(p, {32, 46}, {4.5f, 12}, 3.0f);
      },
      Rgb(170, 110, 60), Rgb(90, 50, 25));
  // The ellipse would reach down to y = 47; cutting it at 38 gives the cap its flat underside.
  const Sdf cap = [](vec2 p) { return std::max(Ellipse(p, {32, 30}, {27, 17}), p.y - 38.0f); };
  picture.Outlined(cap, Rgb(170, 60, 30), Rgb(90, 25, 10));
  // Growth rings and the pale growing edge of the cap.
  for (float scale : {0.45f, 0.72f})
    picture.Fill(
        [&](vec2 p) {
          // The rings are centred on the cap's underside and cut at y = 37, so only their upper
          // halves appear, as arches inside the cap.
          return std::max(std::abs(Ellipse(p, {32, 38}, vec2(27, 17) * scale)) - 1.0f, p.y - 37.0f);
        },
        Rgb(120, 35, 15));
  // Adding 2 moves the outline inwards, and the band is 3 pixels wide, so it covers the cap from
  // 0.5 to 3.5 pixels inside its edge.
  picture.Fill([&](vec2 p) { return std::max(std::abs(cap(p) + 2.0f) - 1.5f, p.y - 37.0f); }, Rgb(240, 170, 70));
  return picture.Finish();
}

SpriteImage Stopwatch() {
  SpritePicture picture(64, 64);
  picture.Outlined([](vec2 p) { return RoundBox(p, {32, 10}, {6, 4}, 2.0f); }, Rgb(90, 150, 230), Rgb(30, 60, 130));
  picture.Outlined([](vec2 p) { return Circle(p, {32, 36}, 21.0f); }, kWhite, Rgb(30, 60, 130), 4.0f);
  picture.Fill(
      [](vec2 p) {
        // Both hands start at (32, 36), the centre of the dial; moving the dial means moving them
        // too.
        return std::min(Segment(p, {32, 36}, {32, 22}, 2.2f), Segment(p, {32, 36}, {42, 41}, 2.2f));
      },
      Rgb(40, 40, 60));
  // The extra time: a green plus on the watch's corner.
  picture.Outlined([](vec2 p) { return Circle(p, {50, 50}, 10.0f); }, Rgb(60, 190, 70), Rgb(20, 100, 30), 1.5f);
  picture.Fill(
      [](vec2 p) {
        return std::min(Segment(p, {45, 50}, {55, 50}, 2.2f), Segment(p, {50, 45}, {50, 55}, 2.2f));
      },
      kWhite);
  return picture.Finish();
}

SpriteImage Magnet() {
  SpritePicture picture(64, 64);
  const Sdf horseshoe = [](vec2 p) {
    // From 0 degrees, a sweep of 180 draws the lower half of the circle, since y grows downwards.
    // It ends at x = 47 and x = 17, where the two legs carry on upwards with the same stroke.
    return std::min({Arc(p, {32, 32}, 15.0f, 0.0f, 180.0f, 8.0f), Segment(p, {17, 32}, {17, 12}, 8.0f),
                     Segment(p, {47, 32}, {47, 12}, 8.0f)});
  };
  picture.Outlined(horseshoe, Rgb(220, 40, 40), Rgb(120, 10, 20));
  // Reuses the horseshoe and keeps what lies above y = 20, so the pale tips follow its outline
  // exactly.
  picture.Fill([&](vec2 p) { return std::max(horseshoe(p), p.y - 20.0f); }, Rgb(215, 220, 230));
  return picture.Finish();
}

SpriteImage Battery() {
  SpritePicture picture(64, 64);
  picture.Outlined([](vec2 p) { return RoundBox(p, {32, 10}, {6, 4}, 1.5f); }, Rgb(200, 200, 205), Rgb(70, 70, 80));
  picture.Outlined(
      [](vec2 p) {
        return RoundBox(p, {32, 36}, {14, 22}, 5.0f);
      },
      Rgb(70, 200, 80), Rgb(20, 90, 30), 3.0f);
  // Built once outside the lambda rather than again for every point that is tested.
  const std::vector<vec2> bolt{{35, 20}, {24, 38}, {31, 38}, {28, 52}, {41, 33}, {34, 33}, {38, 20}};
  picture.Fill([&](vec2 p) { return Polygon(p, bolt); }, kWhite);
  return picture.Finish();
}

SpriteImage ColourEgg() {
  SpritePicture picture(64, 64);
  const Sdf egg = [](vec2 p) {
    // A large circle below and a tall, narrow ellipse above, blended so that the egg is fuller at
    // the bottom.
    return SmoothUnion(Circle(p, {32, 41}, 17.0f), Ellipse(p, {32, 27}, {12, 19}), 8.0f);
  };
  const vec4 bands[] = {Rgb(255, 90, 140), Rgb(255, 210, 50), Rgb(70, 200, 230), Rgb(150, 100, 230)};
  // The outline is a grown copy of the egg painted beneath it; the next Fill takes its colour from
  // a function instead of a single value.
  picture.Fill([&](vec2 p) { return egg(p) - 2.5f; }, Rgb(80, 50, 90));
  picture.Fill(egg, [&](vec2 p) {
    // Shifts the band edges up and down by as much as 3 pixels, which turns straight stripes into
    // waves.
    const float wave = p.y + 3.0f * std::sin(p.x * 0.7f);
    // Bands are 10 pixels high. Floor puts values just below zero into band -1, where a plain cast
    // would merge them with band 0.
    const int band = static_cast<int>(std::floor(wave / 10.0f));
    // Wraps the band number into 0..3, negative ones included: 4 gives 0 and -1 gives 3.
    return bands[((band % 4) + 4) % 4];
  });
  picture.Fill([](vec2 p) { return Ellipse(p, {25, 28}, {3.5f, 6.0f}); }, kShine);
  return picture.Finish();
}

SpriteImage Trophy() {
  SpritePicture picture(64, 64);
  const vec4 gold = Rgb(255, 200, 40), rim = Rgb(170, 100, 0);
  picture.Fill(
      [](vec2 p) {
        // The left handle sweeps from 90 to 270 degrees, the left half of its circle, and the
        // right one covers the opposite half. They are painted first so that the cup hides their
        // inner ends.
        return std::min(Arc(p, {15, 22}, 7.0f, 90.0f, 180.0f, 2.5f), Arc(p, {49, 22}, 7.0f, 270.0f, 180.0f, 2.5f));
      },
      rim);
  picture.Outlined([](vec2 p) { return RoundBox(p, {32, 53}, {14, 5}, 2.0f); }, Rgb(150, 90, 40), Rgb(90, 50, 20));
  picture.Outlined([](vec2 p) { return RoundBox(p, {32, 42}, {3.5f, 7}, 1.0f); }, gold, rim);
  // Keeps only the part of the circle below y = 13, which leaves a bowl with a flat top.
  picture.Outlined([](vec2 p) { return std::max(Circle(p, {32, 14}, 18.0f), 13.0f - p.y); }, gold, rim);
  const std::vector<vec2> star = Star({32, 22}, 6.5f, 3.0f);
  picture.Fill([&](vec2 p) { return Polygon(p, star); }, kWhite);
  return picture.Finish();
}

SpriteImage Calendar() {
  SpritePicture picture(64, 64);
  const Sdf page = [](vec2 p) { return RoundBox(p, {32, 36}, {23, 21}, 5.0f); };
  picture.Outlined(page, kWhite, Rgb(60, 70, 90));
  // The red header is the page itself cut at y = 25, so it shares the page's rounded upper
  // corners.
  picture.Fill([&](vec2 p) { return std::max(page(p), p.y - 25.0f); }, Rgb(230, 60, 60));
  picture.Fill(
      [](vec2 p) {
        return std::min(Segment(p, {22, 10}, {22, 19}, 2.5f), Segment(p, {42, 10}, {42, 19}, 2.5f));
      },
      Rgb(60, 70, 90));
  // The corner has the largest y of the three points because y grows downwards.
  picture.Fill([](vec2 p) { return Tick(p, {23, 41}, {30, 48}, {42, 33}, 3.0f); }, Rgb(60, 180, 70));
  return picture.Finish();
}

SpriteImage Clipboard() {
  SpritePicture picture(64, 64);
  picture.Outlined([](vec2 p) { return RoundBox(p, {32, 35}, {20, 26}, 4.0f); }, Rgb(190, 130, 70), Rgb(110, 70, 30));
  picture.Fill([](vec2 p) { return RoundBox(p, {32, 38}, {15, 20}, 2.0f); }, kWhite);
  picture.Outlined(
      [](vec2 p) {
        return RoundBox(p, {32, 10}, {9, 5}, 2.0f);
      },
      Rgb(190, 195, 205), Rgb(80, 85, 95), 1.5f);
  for (float y : {27.0f, 38.0f, 49.0f}) {
    picture.Fill([&](vec2 p) { return std::abs(RoundBox(p, {23, y}, {3.5f, 3.5f}, 1.0f)) - 1.0f; }, Rgb(80, 90, 110));
    picture.Fill([&](vec2 p) { return Segment(p, {30, y}, {42, y}, 1.5f); }, Rgb(150, 160, 175));
  }
  // Only the first row is ticked; its points are set around that row's y of 27 and do not follow
  // the loop.
  picture.Fill([](vec2 p) { return Tick(p, {21, 26}, {23, 29}, {27, 23}, 1.5f); }, Rgb(60, 180, 70));
  return picture.Finish();
}

SpriteImage Medal() {
  SpritePicture picture(64, 64);
  picture.Fill([](vec2 p) { return Polygon(p, {{14, 2}, {26, 2}, {36, 28}, {26, 32}}); }, Rgb(40, 110, 220));
  // The mirror image of the first ribbon about x = 32. It is painted second, so it lies on top
  // where the two cross.
  picture.Fill([](vec2 p) { return Polygon(p, {{50, 2}, {38, 2}, {28, 28}, {38, 32}}); }, Rgb(220, 50, 60));
  // The disc starts at y = 26 and hides the lower ends of the ribbons, which stop between 28 and
  // 32.
  picture.Outlined([](vec2 p) { return Circle(p, {32, 42}, 16.0f); }, Rgb(255, 200, 40), Rgb(170, 100, 0), 3.0f);
  const std::vector<vec2> star = Star({32, 43}, 9.0f, 4.0f);
  picture.Fill([&](vec2 p) { return Polygon(p, star); }, Rgb(255, 240, 170));
  return picture.Finish();
}

SpriteImage Wheel() {
  SpritePicture picture(64, 64);
  const vec2 c(32, 34);
  const vec4 sectors[] = {Rgb(240, 70, 70), Rgb(255, 200, 40), Rgb(60, 170, 240), Rgb(90, 200, 90)};
  picture.Fill([&](vec2 p) { return Circle(p, c, 27.0f); }, Rgb(80, 50, 30));
  picture.Fill([&](vec2 p) { return Circle(p, c, 24.0f); },
               [&](vec2 p) {
                 // atan2 gives -pi to pi; adding pi makes the angle start at 0, so the index below
                 // cannot be negative.
                 const float angle = std::atan2(p.y - c.y, p.x - c.x) + std::acos(-1.0f);
                 // Steps of pi / 4 make eight sectors, so the four colours appear twice around the
                 // wheel. At a full turn the quotient is 8, which the modulo brings back to 0.
                 return sectors[static_cast<int>(angle / (std::acos(-1.0f) / 4.0f)) % 4];
               });
  picture.Outlined([&](vec2 p) { return Circle(p, c, 5.0f); }, kWhite, Rgb(80, 50, 30), 1.5f);
  // Painted last because the pointer's tip at y = 14 reaches over the wheel, whose top is at y =
  // 7.
  picture.Outlined([](vec2 p) { return Polygon(p, {{26, 2}, {38, 2}, {32, 14}}); }, kWhite, Rgb(80, 50, 30), 1.5f);
  return picture.Finish();
}

}  // namespace

// The strings are the names in the sheet and need not match the functions: "addtime_1" is the
// stopwatch and "activity_turnplate" the wheel. Renaming a function leaves its sprite name as it
// is.
void AddItemArt(SpriteSheet& sheet) {
  sheet.Add("apple_1", Apple());
  sheet.Add("pear_1", Pear());
  sheet.Add("banana_1", Banana());
  sheet.Add("grape_1", Grape());
  sheet.Add("ginseng_1", Ginseng());
  sheet.Add("ganoderma_1", Ganoderma());
  sheet.Add("addtime_1", Stopwatch());
  sheet.Add("magnet_1", Magnet());
  sheet.Add("extrapower_1", Battery());
  sheet.Add("coloregg_1", ColourEgg());
  sheet.Add("score_1", Trophy());
  sheet.Add("activity_signin", Calendar());
  sheet.Add("activity_dailymission", Clipboard());
  sheet.Add("activity_achievement", Medal());
  sheet.Add("activity_turnplate", Wheel());
}

}  // namespace orvik
