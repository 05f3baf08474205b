/*
 * Paints one small landscape per scenery and adds it to the sheet under its level-button name.
 * AddLevelArt walks a table of names and painters, hands each painter a new picture and stores
 * what Finish returns. Shapes are functions of a point that are negative inside and positive
 * outside: min joins two shapes, max keeps their overlap, and a minus sign cuts one out of
 * another. Later paint covers earlier paint, so every painter starts with the sky, goes on to the
 * nearer scenery and ends with the road. y grows downwards, so a smaller y is higher in the
 * picture.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "SpriteArtParts.h"
#include "platform/SpritePicture.h"

namespace orvik {
namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

// The painters' coordinates are written for exactly this size; the road, for example, reaches down
// to y = 64. Changing either number does not scale the sceneries, it means placing their shapes
// anew.
constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Everything under the line y = height(x); close to a distance where the line is not steep.
template <typename Height>
Sdf Below(Height height) {
  // The result is negative where p.y is greater than the height, which is lower in the picture.
  // The height function is captured by value because callers pass a temporary lambda that is gone
  // before the shape is sampled.
  return [height](vec2 p) { return height(p.x) - p.y; };
}

// Swings between base - amplitude and base + amplitude. One full wave is 2 * pi * period wide, so
// a period of 14 gives about 88 units, nearly the whole picture.
float Wave(float x, float base, float amplitude, float period, float phase) {
  return base + amplitude * std::sin(x / period + phase);
}

// Inside everywhere, so a gradient through it covers the whole picture.
const Sdf kAll = [](vec2) { return -1.0f; };

// The race: a road winding across the front of every scenery, with a dashed middle line.
void PaintRoad(SpritePicture& picture, vec4 surface, vec4 edge) {
  // The middle stays between 51.5 and 56.5. With the edge's half width of 7.5 the road keeps
  // within y = 44 and y = 64, so it just fits above the bottom of the picture.
  const auto middle = [](float x) { return Wave(x, 54.0f, 2.5f, 14.0f, 0.6f); };
  // The wider band goes first; the narrower surface then leaves 1.5 units of it visible on both
  // sides. The distance is measured straight up and down, which is close enough because the road
  // is nowhere steep.
  picture.Fill([&](vec2 p) { return std::abs(p.y - middle(p.x)) - 7.5f; }, edge);
  picture.Fill([&](vec2 p) { return std::abs(p.y - middle(p.x)) - 6.0f; }, surface);
  picture.Fill(
      [&](vec2 p) {
        // Negative for x from 3 to 9 in every 12 units, which gives dashes 6 long with gaps of 6.
        // Taking the max with the thin middle band keeps only the part that is in both.
        const float dash = std::abs(std::fmod(p.x, 12.0f) - 6.0f) - 3.0f;
        return std::max(std::abs(p.y - middle(p.x)) - 0.8f, dash);
      },
      kWhite);
}

void Meadow(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(110, 190, 250), Rgb(205, 238, 255));
  // The glow goes first, so that the slightly larger solid disc covers its centre and only the
  // halo remains around it.
  picture.Glow([](vec2 p) { return Circle(p, {78, 14}, 6.0f); }, Rgb(255, 240, 150, 0.7f), 8.0f);
  picture.Fill([](vec2 p) { return Circle(p, {78, 14}, 6.5f); }, Rgb(255, 225, 80));
  picture.Fill(
      [](vec2 p) {
        // The two circles overlap and the paint is not fully opaque. Joined in one fill, the cloud
        // has an even tone; two fills would show the overlap as a brighter patch.
        return std::min(Circle(p, {22, 16}, 5.0f), Circle(p, {29, 14}, 6.0f));
      },
      vec4(1, 1, 1, 0.9f));
  picture.Fill([](vec2 p) { return Ellipse(p, {22, 50}, {42, 20}); }, Rgb(130, 205, 95));
  picture.Fill([](vec2 p) { return Ellipse(p, {76, 54}, {46, 18}); }, Rgb(90, 180, 65));
  picture.Fill(Below([](float x) { return Wave(x, 44.0f, 1.5f, 9.0f, 0.0f); }), Rgb(75, 160, 55));
  for (vec2 flower : {vec2(12, 42), vec2(40, 40), vec2(64, 43), vec2(86, 41)})
    picture.Fill([&](vec2 p) { return Circle(p, flower, 1.6f); }, Rgb(255, 240, 90));
  PaintRoad(picture, Rgb(95, 95, 105), Rgb(230, 230, 230));
}

void Harbour(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(120, 200, 250), Rgb(225, 243, 255));
  picture.Gradient(Below([](float) { return 34.0f; }), Rgb(20, 80, 170), Rgb(60, 160, 220));
  picture.Fill(
      [](vec2 p) {
        // Each 5-unit row moves its pattern by 3 more units, so the ripples do not line up in
        // columns. Of every 14 units, 6 are painted. At (0, 37.5) the row is 7 and the shift 21;
        // 21 mod 14 is 7, which is the middle of a ripple.
        const float ripple = std::abs(std::fmod(p.x + 3.0f * std::floor(p.y / 5.0f), 14.0f) - 7.0f) - 3.0f;
        // Thins the ripples to one unit in the middle of each row and keeps them below y = 36,
        // clear of the sea's upper edge at 34.
        return std::max(std::abs(std::fmod(p.y, 5.0f) - 2.5f) - 0.5f, std::max(ripple, 36.0f - p.y));
      },
      vec4(1, 1, 1, 0.35f));
  // A sailing boat and a lighthouse on its rock.
  picture.Fill([](vec2 p) { return Polygon(p, {{22, 34}, {40, 34}, {37, 38}, {25, 38}}); }, Rgb(150, 60, 40));
  picture.Fill([](vec2 p) { return Polygon(p, {{31, 12}, {31, 33}, {20, 33}}); }, kWhite);
  picture.Fill([](vec2 p) { return Polygon(p, {{33, 16}, {33, 33}, {41, 33}}); }, Rgb(240, 80, 70));
  picture.Fill([](vec2 p) { return Ellipse(p, {78, 40}, {14, 6}); }, Rgb(110, 100, 95));
  // The stripes come from the colour function, not from extra shapes: y from 20 to 25 is red, 25
  // to 30 is white, and so on down the tower.
  picture.Fill(
      [](vec2 p) {
        return Polygon(p, {{73, 38}, {83, 38}, {81, 12}, {75, 12}});
      },
      [](vec2 p) { return std::fmod(p.y, 10.0f) < 5.0f ? Rgb(235, 60, 60) : kWhite; });
  picture.Fill([](vec2 p) { return RoundBox(p, {78, 10}, {4.5f, 3.0f}, 1.0f); }, Rgb(255, 220, 80));
  PaintRoad(picture, Rgb(165, 120, 75), Rgb(105, 70, 40));
}

void Downtown(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(60, 50, 125), Rgb(250, 150, 110));
  picture.Fill([](vec2 p) { return Circle(p, {70, 34}, 9.0f); }, Rgb(255, 200, 120, 0.9f));
  // The centre, the half width and the roof's y of each tower; a smaller top is a taller tower.
  const struct {
    float x, half, top;
  } towers[] = {{8, 8, 22}, {24, 7, 12}, {38, 6, 28}, {52, 8, 18}, {68, 6, 8}, {82, 8, 24}, {94, 5, 30}};
  for (const auto& t : towers) {
    picture.Fill(
        [&](vec2 p) {
          // Centre and half height are worked out so that the box runs from the roof to the bottom
          // of the picture. A top of 22 gives centre 43 and half height 21, thus 22 to 64.
          return RoundBox(p, {t.x, (t.top + 64) / 2}, {t.half, (64 - t.top) / 2}, 1.0f);
        },
        Rgb(45, 45, 75));
    picture.Fill(
        [&](vec2 p) {
          // Folds the tower into cells of 4 by 5 units, so one window shape repeats in all of
          // them. Adding 40 keeps the fmod argument positive across the tower and, being a
          // multiple of 4, does not move the columns. The tower's middle falls on a cell border,
          // between two windows.
          const vec2 cell(std::fmod(p.x - t.x + 40.0f, 4.0f) - 2.0f, std::fmod(p.y, 5.0f) - 2.5f);
          const float window = RoundBox(cell, {0, 0}, {0.9f, 1.2f}, 0.3f);
          // Keeps windows 2 units away from the side walls and 3 units below the roof.
          return std::max({window, std::abs(p.x - t.x) - (t.half - 2.0f), t.top + 3.0f - p.y});
        },
        [&](vec2 p) {
          // One step in three along the columns and rows is dim. At (9, 27) the sum is 4 + 5 = 9,
          // which leaves 0 and is dim; at (11, 27) it is 10, which leaves 1 and is lit.
          return std::fmod(std::floor(p.x * 0.5f) + std::floor(p.y * 0.2f), 3.0f) < 1.0f ? Rgb(80, 80, 120)
                                                                                         : Rgb(255, 220, 120);
        });
  }
  PaintRoad(picture, Rgb(70, 70, 85), Rgb(200, 200, 210));
}

void Hills(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(140, 200, 240), Rgb(232, 246, 255));
  // Each ridge fills everything down to the bottom, so the far one has to be painted first or it
  // would hide the nearer ones.
  picture.Fill(Below([](float x) { return Wave(x, 24.0f, 7.0f, 11.0f, 1.0f); }), Rgb(160, 195, 170));
  picture.Fill(Below([](float x) { return Wave(x, 32.0f, 6.0f, 8.0f, 3.0f); }), Rgb(105, 170, 95));
  picture.Fill(Below([](float x) { return Wave(x, 40.0f, 4.0f, 6.0f, 0.0f); }), Rgb(70, 140, 60));
  for (vec2 tree : {vec2(14, 37), vec2(47, 40), vec2(80, 36)}) {
    // The trunk goes from the tree's point 5 units down. The crown is painted over it and ends 2
    // units below that point, so no gap shows between them.
    picture.Fill([&](vec2 p) { return Segment(p, tree, tree + vec2(0, 5), 1.0f); }, Rgb(90, 60, 30));
    picture.Fill(
        [&](vec2 p) {
          return Polygon(p, {tree + vec2(-4, 2), tree + vec2(0, -8), tree + vec2(4, 2)});
        },
        Rgb(40, 100, 50));
  }
  PaintRoad(picture, Rgb(95, 95, 105), Rgb(230, 230, 230));
}

void Canyon(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(250, 180, 110), Rgb(255, 232, 185));
  // The feet stand at y = 46, while the sand painted later begins at 45 or higher, so it always
  // hides the flat lower edges. The other sceneries with feet at 46 depend on their ground in the
  // same way.
  const std::vector<vec2> mesas[] = {{{0, 46}, {4, 18}, {26, 18}, {32, 46}},
                                     {{56, 46}, {62, 24}, {74, 22}, {80, 30}, {92, 30}, {96, 46}},
                                     {{30, 46}, {36, 30}, {50, 30}, {56, 46}}};
  const vec4 rock[] = {Rgb(175, 80, 45), Rgb(200, 100, 55), Rgb(150, 65, 40)};
  // The index pairs each outline with its colour, so both arrays need as many entries as the loop
  // counts. The layers are bands 1.2 units thick, repeated every 7; adding 1 to the polygon's
  // distance keeps them one unit inside the outline.
  for (int i = 0; i < 3; ++i) {
    picture.Fill([&](vec2 p) { return Polygon(p, mesas[i]); }, rock[i]);
    // The rock's layers.
    picture.Fill(
        [&](vec2 p) { return std::max(std::abs(std::fmod(p.y, 7.0f) - 3.5f) - 0.6f, Polygon(p, mesas[i]) + 1.0f); },
        Rgb(120, 50, 30, 0.4f));
  }
  picture.Fill(Below([](float x) { return Wave(x, 44.0f, 1.0f, 7.0f, 0.0f); }), Rgb(230, 170, 100));
  picture.Fill(
      [](vec2 p) {
        // The side arm spans x = 79 to 84 and the stem begins at 82.5, so the two boxes overlap
        // and read as one plant.
        return std::min(RoundBox(p, {84, 42}, {1.5f, 5}, 1.5f), RoundBox(p, {81.5f, 40}, {2.5f, 1.2f}, 1.2f));
      },
      Rgb(60, 140, 70));
  PaintRoad(picture, Rgb(110, 95, 90), Rgb(240, 220, 190));
}

void Glacier(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(165, 215, 250), Rgb(235, 250, 255));
  const struct {
    vec2 peak;
    float half, foot;
  } peaks[] = {{{20, 12}, 22, 46}, {{58, 6}, 26, 46}, {{88, 16}, 18, 46}};
  for (const auto& m : peaks) {
    picture.Fill(
        [&](vec2 p) {
          return Polygon(p, {m.peak, {m.peak.x + m.half, m.foot}, {m.peak.x - m.half, m.foot}});
        },
        Rgb(225, 242, 255));
    picture.Fill(
        [&](vec2 p) {
          // The shaded side shares the peak and the right foot with the white triangle. Its inner
          // edge ends 2 units right of the middle, which makes the ridge lean slightly.
          return Polygon(p, {m.peak, {m.peak.x + m.half, m.foot}, {m.peak.x + 2, m.foot}});
        },
        Rgb(160, 200, 235));
  }
  picture.Fill(Below([](float x) { return Wave(x, 42.0f, 1.5f, 10.0f, 2.0f); }), Rgb(245, 250, 255));
  PaintRoad(picture, Rgb(120, 135, 160), Rgb(200, 225, 245));
}

void Volcano(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(55, 30, 45), Rgb(210, 85, 50));
  for (vec2 puff : {vec2(50, 10), vec2(58, 6), vec2(44, 5)})
    picture.Fill([&](vec2 p) { return Circle(p, puff, 5.0f); }, Rgb(120, 100, 100, 0.8f));
  // Painted before the cone, so that the cone covers the lower part and the light seems to come
  // out of the crater.
  picture.Glow([](vec2 p) { return Circle(p, {50, 16}, 3.0f); }, Rgb(255, 170, 60, 0.8f), 10.0f);
  const std::vector<vec2> cone{{14, 46}, {42, 16}, {58, 16}, {86, 46}};
  picture.Fill([&](vec2 p) { return Polygon(p, cone); }, Rgb(70, 45, 45));
  picture.Fill(
      [&](vec2 p) {
        // The max with the cone cuts off the round ends of the streams, which would otherwise
        // stick out above the rim at y = 16.
        return std::max(Polygon(p, cone),
                        std::min(Segment(p, {47, 16}, {38, 40}, 1.8f), Segment(p, {54, 16}, {63, 36}, 1.5f)));
      },
      Rgb(255, 130, 30));
  picture.Fill([](vec2 p) { return RoundBox(p, {50, 16}, {8, 1.5f}, 1.0f); }, Rgb(255, 190, 60));
  picture.Fill(Below([](float x) { return Wave(x, 44.0f, 1.0f, 8.0f, 0.0f); }), Rgb(50, 35, 35));
  PaintRoad(picture, Rgb(60, 55, 60), Rgb(255, 140, 40));
}

void Coast(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(90, 175, 245), Rgb(215, 240, 255));
  picture.Gradient(Below([](float) { return 30.0f; }), Rgb(25, 95, 185), Rgb(70, 175, 225));
  // Pale cliffs standing out of the sea, grass on top, and the road's bridge between them.
  const std::vector<vec2> cliffs[] = {{{0, 46}, {0, 20}, {20, 18}, {28, 46}},
                                      {{66, 46}, {72, 22}, {96, 20}, {96, 46}}};
  for (const std::vector<vec2>& cliff : cliffs) {
    picture.Fill([&](vec2 p) { return Polygon(p, cliff); }, Rgb(225, 215, 190));
    // Grass is the part of the cliff less than 4 units below its second point. That point has to
    // stay a top corner: with 20 there, the grass ends at y = 24.
    picture.Fill([&](vec2 p) { return std::max(Polygon(p, cliff), p.y - cliff[1].y - 4.0f); }, Rgb(95, 170, 80));
  }
  picture.Fill([](vec2 p) { return RoundBox(p, {48, 24}, {26, 1.5f}, 0.5f); }, Rgb(240, 240, 235));
  // The piers run from y = 25 to 47, so their tops are tucked into the deck and their feet vanish
  // under the sand.
  for (float x : {34.0f, 48.0f, 62.0f})
    picture.Fill([&](vec2 p) { return RoundBox(p, {x, 36}, {1.3f, 11}, 0.5f); }, Rgb(200, 195, 185));
  picture.Fill(Below([](float x) { return Wave(x, 44.0f, 1.0f, 6.0f, 1.0f); }), Rgb(240, 220, 160));
  PaintRoad(picture, Rgb(100, 100, 108), Rgb(235, 235, 235));
}

void Dunes(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(120, 180, 235), Rgb(250, 235, 200));
  picture.Glow([](vec2 p) { return Circle(p, {20, 14}, 6.0f); }, Rgb(255, 245, 170, 0.8f), 10.0f);
  picture.Fill([](vec2 p) { return Circle(p, {20, 14}, 6.5f); }, Rgb(255, 240, 150));
  picture.Fill(Below([](float x) { return Wave(x, 30.0f, 6.0f, 10.0f, 2.0f); }), Rgb(235, 190, 120));
  picture.Fill(Below([](float x) { return Wave(x, 38.0f, 5.0f, 8.0f, 0.5f); }), Rgb(245, 205, 135));
  picture.Fill(Below([](float x) { return Wave(x, 44.0f, 2.0f, 7.0f, 3.0f); }), Rgb(225, 175, 105));
  picture.Fill(
      [](vec2 p) {
        return std::min({RoundBox(p, {76, 34}, {1.6f, 7}, 1.6f), RoundBox(p, {72.5f, 33}, {2.5f, 1.2f}, 1.2f),
                         RoundBox(p, {71, 30.5f}, {1.2f, 2.5f}, 1.2f)});
      },
      Rgb(60, 140, 70));
  PaintRoad(picture, Rgb(175, 140, 100), Rgb(130, 85, 50));
}

void NightCity(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(10, 12, 40), Rgb(45, 35, 95));
  for (vec2 star : {vec2(8, 6), vec2(30, 10), vec2(52, 4), vec2(66, 12), vec2(90, 7)})
    picture.Fill([&](vec2 p) { return Circle(p, star, 0.8f); }, kWhite);
  // The second circle is cut out of the first up and to the right, which leaves a crescent that is
  // thickest at the lower left.
  picture.Fill([](vec2 p) { return std::max(Circle(p, {80, 14}, 6.0f), -Circle(p, {83, 12}, 5.0f)); },
               Rgb(250, 240, 200));
  const struct {
    float x, half, top;
    vec4 light;
  } towers[] = {{10, 8, 16, Rgb(90, 235, 245)}, {28, 7, 26, Rgb(255, 90, 200)}, {46, 8, 10, Rgb(255, 220, 90)},
                {64, 6, 22, Rgb(90, 235, 245)}, {84, 9, 18, Rgb(255, 90, 200)}};
  for (const auto& t : towers) {
    picture.Fill([&](vec2 p) { return RoundBox(p, {t.x, (t.top + 64) / 2}, {t.half, (64 - t.top) / 2}, 1.0f); },
                 Rgb(25, 25, 50));
    // The sign's strip lies just under the roof and is one unit narrower than the tower on each
    // side; each tower brings its own light colour.
    picture.Glow([&](vec2 p) { return RoundBox(p, {t.x, t.top + 1.0f}, {t.half - 1.0f, 0.6f}, 0.5f); }, t.light, 3.0f);
  }
  // The overpass the road climbs onto, lit along its edge.
  picture.Fill([](vec2 p) { return RoundBox(p, {48, 38}, {50, 1.8f}, 0.5f); }, Rgb(60, 60, 90));
  // Like the deck, the strip is 100 units wide in a picture of 96, so its ends are never seen.
  picture.Glow([](vec2 p) { return RoundBox(p, {48, 36.5f}, {50, 0.3f}, 0.2f); }, Rgb(90, 235, 245), 2.0f);
  PaintRoad(picture, Rgb(45, 45, 60), Rgb(255, 90, 200));
}

void Autumn(SpritePicture& picture) {
  picture.Gradient(kAll, Rgb(120, 180, 235), Rgb(235, 225, 205));
  picture.Fill(Below([](float x) { return Wave(x, 26.0f, 6.0f, 12.0f, 0.5f); }), Rgb(150, 140, 120));
  picture.Fill(Below([](float x) { return Wave(x, 38.0f, 3.0f, 9.0f, 2.0f); }), Rgb(150, 150, 70));
  const struct {
    vec2 at;
    float size;
    vec4 leaf;
  } trees[] = {{{10, 36}, 6, Rgb(235, 120, 30)}, {{28, 33}, 7, Rgb(245, 190, 50)}, {{50, 37}, 5, Rgb(200, 60, 30)},
               {{70, 32}, 7, Rgb(235, 120, 30)}, {{88, 35}, 6, Rgb(245, 190, 50)}};
  for (const auto& t : trees) {
    picture.Fill([&](vec2 p) { return Segment(p, t.at, t.at + vec2(0, t.size), 1.0f); }, Rgb(90, 60, 30));
    // The crown's centre is raised by 0.3 of its size, so the lowest part of the trunk stays
    // visible. With size 6 at y = 36 the crown ends at 40.2 and the trunk goes on to 42.
    picture.Fill([&](vec2 p) { return Circle(p, t.at - vec2(0, t.size * 0.3f), t.size); }, t.leaf);
  }
  PaintRoad(picture, Rgb(125, 115, 105), Rgb(230, 200, 130));
}

}  // namespace

void AddLevelArt(SpriteSheet& sheet) {
  // The name becomes part of the sprite's name, so renaming an entry changes the key under which
  // the picture is found. A new scenery needs its painter and a row here.
  const struct {
    const char* name;
    void (*paint)(SpritePicture&);
  } sceneries[] = {{"Meadow", Meadow}, {"Harbour", Harbour}, {"Downtown", Downtown}, {"Hills", Hills},
                   {"Canyon", Canyon}, {"Glacier", Glacier}, {"Volcano", Volcano}, {"Coast", Coast},
                   {"Dunes", Dunes},   {"NightCity", NightCity}, {"Autumn", Autumn}};
  for (const auto& scenery : sceneries) {
    SpritePicture picture(kWidth, kHeight);
    scenery.paint(picture);
    sheet.Add(std::string("LevelIcon_") + scenery.name, picture.Finish());
  }
}

}  // namespace orvik
