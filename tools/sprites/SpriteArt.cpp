/*
 * Draws the interface's sprites in code and delivers them, with the other groups' pictures, to the
 * atlas. PaintAll collects every group in one sheet; AddGeneratedSprites moves the images from
 * there into the atlas and packs it once all are in. The pictures are built from distance
 * functions that are negative inside: subtracting a number grows a shape, adding one shrinks it,
 * and abs(d) - w turns its outline into a band 2w wide. Many shapes are plain white so that
 * widgets can tint them, and the symbols of the badges are shared between several tables.
 */
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "SpriteArtParts.h"
#include "platform/SpriteAtlas.h"
#include "platform/SpritePicture.h"

namespace orvik {
namespace {

using glm::vec2;
using glm::vec4;
using namespace sdf;

// Scales the points about the picture's centre (32, 32), so the bolt stays in place at any size.
// With s = 0.6 the point (36, 4) becomes (34.4, 15.2).
std::vector<vec2> Bolt(float s) {
  std::vector<vec2> points{{36, 4}, {14, 36}, {29, 36}, {24, 60}, {50, 25}, {35, 25}, {42, 4}};
  for (vec2& p : points) p = vec2(32.0f) + (p - vec2(32.0f)) * s;
  return points;
}

void AddShapes(SpriteSheet& sheet) {
  const vec2 c(32.0f);
  SpritePicture white(4, 4);
  // The constant -1 counts as inside at every point, so the whole picture is filled.
  white.Fill([](vec2) { return -1.0f; }, kWhite);
  sheet.Add("white", white.Finish());

  SpritePicture panel(64, 64);
  panel.Fill([&](vec2 p) { return RoundBox(p, c, vec2(31.0f), 20.0f); }, kWhite);
  sheet.Add("panel", panel.Finish(vec4(24.0f)));

  SpritePicture outline(64, 64);
  // The band reaches 2 units to each side of a box of half size 29 and radius 18. Its outer edge
  // is therefore that of the panel, half size 31 and radius 20, and the two fit when laid over
  // each other.
  outline.Fill([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(29.0f), 18.0f)) - 2.0f; },
               kWhite);
  sheet.Add("panel_outline", outline.Finish(vec4(24.0f)));

  // A raised key: a darker lip under a face that is lit from above; tinted by the widget.
  SpritePicture button(64, 64);
  button.Fill([&](vec2 p) { return RoundBox(p, c, vec2(31.0f), 18.0f); }, vec4(0.72f, 0.72f, 0.76f, 1));
  // The face is moved up by 3 and is 3 shorter in half height, so both boxes share the top edge at
  // y = 1. The face ends at 57 and the lip at 63, which leaves 6 units of lip visible. The face's
  // brightness falls from about 1 at the top to about 0.89 at its lower edge.
  button.Fill([&](vec2 p) { return RoundBox(p, c - vec2(0, 3), vec2(31.0f, 28.0f), 17.0f); },
              [](vec2 p) { return vec4(glm::vec3(1.0f - 0.12f * p.y / 64.0f), 1.0f); });
  sheet.Add("button", button.Finish(vec4(24.0f)));

  SpritePicture pill(64, 32);
  // The corner radius equals the half height, which makes the ends half circles.
  pill.Fill([](vec2 p) { return RoundBox(p, vec2(32, 16), vec2(31, 15), 15.0f); }, kWhite);
  sheet.Add("pill", pill.Finish(vec4(16.0f, 16.0f, 16.0f, 16.0f)));

  SpritePicture circle(64, 64);
  circle.Fill([&](vec2 p) { return Circle(p, c, 31.0f); }, kWhite);
  sheet.Add("circle", circle.Finish());

  SpritePicture ring(64, 64);
  // Covers radius 25 to 31, so its outer edge is the same as the filled circle's.
  ring.Fill([&](vec2 p) { return std::abs(Circle(p, c, 28.0f)) - 3.0f; }, kWhite);
  sheet.Add("ring", ring.Finish());

  SpritePicture shadow(64, 64);
  shadow.Glow([&](vec2 p) { return RoundBox(p, c, vec2(18.0f), 10.0f); }, vec4(0, 0, 0, 0.45f), 13.0f);
  sheet.Add("shadow", shadow.Finish(vec4(28.0f)));

  SpritePicture focus(64, 64);
  // The same band is painted twice: the glow first, then the solid line on top, so the line stays
  // sharp within its halo.
  focus.Glow([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(25.0f), 16.0f)) - 2.5f; },
             Rgb(255, 214, 64, 0.55f), 5.0f);
  focus.Fill([&](vec2 p) { return std::abs(RoundBox(p, c, vec2(25.0f), 16.0f)) - 2.5f; },
             Rgb(255, 226, 90));
  sheet.Add("focus_point", focus.Finish(vec4(24.0f)));

  // `along` points to the tip and `across` is perpendicular to it. The left arrow has its tip at
  // (16, 32) and its base corners at (44, 52) and (44, 12). The order of the corners turns the
  // other way for some directions, so this relies on Polygon accepting both.
  const auto arrow = [&](const char* name, vec2 along, vec2 across) {
    SpritePicture picture(64, 64);
    const std::vector<vec2> points{c + along * 16.0f, c - along * 12.0f + across * 20.0f,
                                   c - along * 12.0f - across * 20.0f};
    // Growing the triangle by 3 also rounds its corners.
    picture.Fill([&](vec2 p) { return Polygon(p, points) - 3.0f; }, kWhite);
    sheet.Add(name, picture.Finish());
  };
  arrow("arrow_left", vec2(-1, 0), vec2(0, 1));
  arrow("arrow_right", vec2(1, 0), vec2(0, 1));
  arrow("arrow_up", vec2(0, -1), vec2(1, 0));
  arrow("arrow_down", vec2(0, 1), vec2(1, 0));

  // The tutorial's pointing hand: the index finger points to the top-left corner; the
  // overlay turns and mirrors it towards the button it points at.
  SpritePicture hand(96, 96);
  // The parts are joined into one shape before it is outlined, so the line runs around the whole
  // hand and not between finger, fist and thumb.
  const auto palm = [](vec2 p) {
    const float finger = Segment(p, {48, 48}, {16, 16}, 7.5f);
    const float fist = Circle(p, {55, 57}, 17.0f);
    const float knuckles = Segment(p, {41, 61}, {55, 74}, 9.0f);
    const float thumb = Segment(p, {59, 40}, {71, 29}, 6.5f);
    return std::min(std::min(finger, fist), std::min(knuckles, thumb));
  };
  // The sleeve goes first, so that the fist and its outline lie over the sleeve's end.
  hand.Outlined([](vec2 p) { return Segment(p, {68, 70}, {78, 80}, 10.0f); }, Rgb(70, 130, 230), Rgb(30, 40, 70), 3.0f);
  hand.Outlined(palm, Rgb(255, 224, 190), Rgb(60, 40, 30), 3.5f);
  sheet.Add("guide_hand", hand.Finish());

  SpritePicture close(64, 64);
  close.Fill([](vec2 p) {
    return std::min(Segment(p, {18, 18}, {46, 46}, 5.0f), Segment(p, {46, 18}, {18, 46}, 5.0f));
  }, kWhite);
  sheet.Add("close", close.Finish());

  SpritePicture check(64, 64);
  check.Fill([](vec2 p) {
    // Both strokes share the point (27, 47), which gives the tick a closed, round corner.
    return std::min(Segment(p, {14, 34}, {27, 47}, 5.0f), Segment(p, {27, 47}, {50, 17}, 5.0f));
  }, kWhite);
  sheet.Add("check", check.Finish());

  SpritePicture lock(64, 64);
  lock.Fill([](vec2 p) {
    // Only the part of the ring above y = 34 counts; below it, the huge distance makes min ignore
    // the ring. The body begins at y = 31, so it hides the place where the ring is cut.
    const float shackle = p.y < 34.0f ? std::abs(Circle(p, {32, 26}, 11.0f)) - 3.0f : 1e9f;
    return std::min(RoundBox(p, {32, 44}, {18, 13}, 4.0f), shackle);
  }, kWhite);
  sheet.Add("lock", lock.Finish());
}

void AddIcons(SpriteSheet& sheet) {
  const vec2 c(32.0f);
  // Offsets and radii are given for a coin of size 1 and scaled about `at`. The line width of the
  // inner ring is scaled separately, because disc only scales the centre and the radius.
  const auto paintCoin = [](SpritePicture& picture, vec2 at, float size) {
    const auto disc = [&](vec2 p, vec2 offset, float r) { return Circle(p, at + offset * size, r * size); };
    picture.Fill([&](vec2 p) { return disc(p, {0, 0}, 30.0f); }, Rgb(214, 134, 16));
    picture.Fill([&](vec2 p) { return disc(p, {0, -1.5f}, 26.0f); }, Rgb(255, 200, 40));
    picture.Fill([&](vec2 p) { return std::abs(disc(p, {0, -1.5f}, 18.0f)) - 1.5f * size; },
                 Rgb(222, 150, 20));
    picture.Fill([&](vec2 p) { return disc(p, {-9, -11}, 6.0f); }, vec4(1, 1, 1, 0.55f));
  };
  SpritePicture coin(64, 64);
  paintCoin(coin, c, 1.0f);
  sheet.Add("coin_1", coin.Finish());
  // Price tags name their currency's icon as the currency in lower case + "_icon".
  sheet.Add("coin_icon", coin.Finish());
  // The permanent double-coin reward: a second coin behind the first.
  SpritePicture doubleCoin(64, 64);
  // At 0.7 the radius is 21, so the coins cover 2 to 44 and 20 to 62 on both axes and stay within
  // the picture. The second call paints the coin in front.
  paintCoin(doubleCoin, {23, 23}, 0.7f);
  paintCoin(doubleCoin, {41, 41}, 0.7f);
  sheet.Add("doublecoin_1", doubleCoin.Finish());

  SpritePicture jewel(64, 64);
  const std::vector<vec2> gem{{10, 24}, {22, 10}, {42, 10}, {54, 24}, {32, 56}};
  // The outline grown by 1.5 is covered by the same outline shrunk by 1.5, which leaves a dark rim
  // 3 units wide.
  jewel.Fill([&](vec2 p) { return Polygon(p, gem) - 1.5f; }, Rgb(20, 80, 190));
  jewel.Fill([&](vec2 p) { return Polygon(p, gem) + 1.5f; }, Rgb(60, 150, 255));
  // This facet and the next meet at y = 24, and both are shrunk by 1. The blue beneath shows
  // through as a seam 2 units wide.
  jewel.Fill([](vec2 p) { return Polygon(p, {{22, 10}, {42, 10}, {48, 24}, {16, 24}}) + 1.0f; },
             Rgb(150, 210, 255));
  jewel.Fill([](vec2 p) { return Polygon(p, {{16, 24}, {48, 24}, {32, 52}}) + 1.0f; },
             Rgb(40, 120, 235));
  sheet.Add("jewel_1", jewel.Finish());
  sheet.Add("jewel_icon", jewel.Finish());

  SpritePicture strength(64, 64);
  strength.Fill([](vec2 p) { return Polygon(p, Bolt(1.0f)) - 2.5f; }, Rgb(200, 90, 0));
  strength.Fill([](vec2 p) { return Polygon(p, Bolt(1.0f)); }, Rgb(255, 210, 40));
  sheet.Add("strength", strength.Finish());
  sheet.Add("strength_1", strength.Finish());

  const auto star = [&](const char* name, vec4 rim, vec4 fill) {
    SpritePicture picture(64, 64);
    const std::vector<vec2> points = Star(c + vec2(0, 2), 29.0f, 13.0f);
    // As with the jewel, the rim is what the shrunken fill leaves uncovered: 1 unit outside the
    // points' outline and 2.5 inside it.
    picture.Fill([&](vec2 p) { return Polygon(p, points) - 1.0f; }, rim);
    picture.Fill([&](vec2 p) { return Polygon(p, points) + 2.5f; }, fill);
    sheet.Add(name, picture.Finish());
  };
  star("star", Rgb(230, 130, 10), Rgb(255, 220, 50));
  star("star_gray", Rgb(110, 110, 120), Rgb(175, 178, 188));

  // Badges for the props and skills: a coloured tile with a white symbol, so that colour and
  // shape both tell them apart at a glance.
  const Sdf bolt = [](vec2 p) { return Polygon(p, Bolt(0.6f)); };
  // Two arrowheads pointing right, with their tips at (32, 32) and (44, 32).
  const Sdf chevrons = [](vec2 p) {
    return std::min(Segment(p, {20, 20}, {32, 32}, 4.0f),
                    std::min(Segment(p, {20, 44}, {32, 32}, 4.0f),
                             std::min(Segment(p, {32, 20}, {44, 32}, 4.0f),
                                      Segment(p, {32, 44}, {44, 32}, 4.0f))));
  };
  const Sdf dot = [&](vec2 p) { return Circle(p, c, 12.0f); };
  // Drawn along its own axis, then turned to fly up and to the right.
  const std::vector<vec2> nose{{7, -6}, {18, 0}, {7, 6}};
  const std::vector<vec2> fins{{-6, -5}, {-15, -12}, {-15, 12}, {-6, 5}};
  const Sdf rocket = [&](vec2 p) {
    constexpr float kSize = 1.25f;
    // Turns the point into the rocket's own axes: q.x runs along the flight direction and q.y
    // across it. The point (42, 22) gives d = (8, -8) and q = (11.3, 0), which lies in the nose.
    const vec2 axis = glm::normalize(vec2(1, -1)), d = (p - c) / kSize;
    const vec2 q(glm::dot(d, axis), glm::dot(d, vec2(-axis.y, axis.x)));
    const float body = std::min({RoundBox(q, {-2, 0}, {11, 6}, 5.0f), Polygon(q, nose) - 1.0f, Polygon(q, fins)});
    // Cuts out the round window, then multiplies by kSize because the point was divided by it.
    // Without that the distances would be too small by this factor, and soft edges and offsets
    // would no longer match the picture's units.
    return std::max(body, -Circle(q, {2, 0}, 2.5f)) * kSize;
  };
  const Sdf drop = [&](vec2 p) {
    // The triangle's base at y = 33 is 18 wide, almost exactly the circle's width at that height,
    // so the sides run smoothly into the round part.
    return std::min(Circle(p, c + vec2(0, 5), 10.0f), Polygon(p, {{32, 14}, {41, 33}, {23, 33}}));
  };
  const Sdf shell = [&](vec2 p) { return std::abs(Circle(p, c, 11.0f)) - 3.0f; };
  const Sdf crescent = [&](vec2 p) {
    return std::max(Circle(p, c, 14.0f), -Circle(p, c + vec2(7, -7), 12.0f));
  };
  const Sdf mushroom = [](vec2 p) {
    // The cap is a circle cut off below y = 34. The stem starts at 32, so it overlaps the cap and
    // leaves no gap.
    return std::min(std::max(Circle(p, {32, 34}, 16.0f), p.y - 34.0f),
                    RoundBox(p, {32, 40}, {6, 8}, 3.0f));
  };
  // The circle's radius of 9 is larger than the star's inner radius of 8, so it fills the notches
  // and only the points stand out as spikes.
  const Sdf spikes = [&](vec2 p) { return std::min(Circle(p, c, 9.0f), Polygon(p, Star(c, 17.0f, 8.0f))); };
  const Sdf fist = [](vec2 p) { return RoundBox(p, {32, 33}, {13, 11}, 6.0f); };
  const Sdf robot = [](vec2 p) {
    // The eyes are joined first and then cut out of the head, so what lies behind the symbol shows
    // through them.
    return std::max(RoundBox(p, {32, 34}, {14, 12}, 3.0f),
                    -std::min(Circle(p, {26, 32}, 3.5f), Circle(p, {38, 32}, 3.5f)));
  };
  const std::vector<vec2> shieldOutline{{18, 15}, {32, 11}, {46, 15}, {45, 33}, {32, 51}, {19, 33}};
  const Sdf shield = [&](vec2 p) { return Polygon(p, shieldOutline) - 1.5f; };
  const Sdf paw = [](vec2 p) {
    float d = Ellipse(p, {32, 41}, {11, 9});
    for (vec2 toe : {vec2(19, 29), vec2(27, 20), vec2(37, 20), vec2(45, 29)})
      d = std::min(d, Circle(p, toe, 4.5f));
    return d;
  };
  // The tile shades from the given colour to 78 % of it, for example from 255 to about 199 in one
  // channel. The second colour is always opaque, whatever alpha the first one has.
  const auto paintBadge = [&](const Sdf& tile, vec4 color, const Sdf& symbol) {
    SpritePicture picture(64, 64);
    picture.Gradient(tile, color, vec4(glm::vec3(color) * 0.78f, 1.0f));
    picture.Fill(symbol, kWhite);
    return picture.Finish();
  };
  const Sdf square = [&](vec2 p) { return RoundBox(p, c, vec2(30.0f), 14.0f); };
  // A stocked item shows the picture of its skill or prop.
  const struct {
    const char* name;
    vec4 color;
    const Sdf* symbol;
    const char* itemName;
  } badges[] = {
      {"prop_speed", Rgb(255, 140, 30), &chevrons, nullptr},
      {"prop_missile", Rgb(225, 50, 50), &rocket, nullptr},
      {"prop_banana", Rgb(240, 200, 30), &crescent, nullptr},
      {"prop_mushroom", Rgb(235, 80, 120), &mushroom, nullptr},
      {"prop_fireball", Rgb(255, 100, 20), &dot, nullptr},
      {"prop_mine", Rgb(80, 80, 95), &spikes, nullptr},
      {"prop_gloves", Rgb(210, 40, 60), &fist, nullptr},
      {"prop_ink", Rgb(60, 50, 110), &drop, nullptr},
      {"prop_greenshell", Rgb(40, 170, 70), &shell, nullptr},
      {"prop_redshell", Rgb(200, 30, 40), &shell, nullptr},
      {"prop_lightning", Rgb(120, 90, 230), &bolt, nullptr},
      {"prop_robot", Rgb(90, 130, 160), &robot, "robot_1"},
      {"skill_speedup", Rgb(255, 150, 0), &chevrons, "speedup_1"},
      {"skill_flybomb", Rgb(230, 60, 40), &rocket, "flybomb_1"},
      {"skill_shield", Rgb(40, 150, 240), &shield, "shield_1"},
  };
  for (const auto& badge : badges) {
    SpriteImage image = paintBadge(square, badge.color, *badge.symbol);
    // The item's entry has to be added before the next line moves the image away; in the other
    // order it would get an emptied picture.
    if (badge.itemName) sheet.Add(badge.itemName, image);
    sheet.Add(badge.name, std::move(image));
  }

  // The characters' own bonuses: a round badge in the colour of the character's kart, with
  // the symbol of what the bonus improves.
  const Sdf round = [&](vec2 p) { return Circle(p, c, 30.0f); };
  // Uses the same symbols as the badges above, so a change to one of those shapes changes these
  // pictures too.
  const struct {
    const char* name;
    vec4 color;
    const Sdf* symbol;
  } bonuses[] = {
      {"skill_tobi", Rgb(235, 46, 41), &chevrons}, {"skill_brix", Rgb(41, 115, 242), &paw},
      {"skill_otto", Rgb(51, 199, 77), &shield},   {"skill_rook", Rgb(240, 180, 20), &robot},
      {"skill_mira", Rgb(153, 77, 217), &rocket},
  };
  for (const auto& bonus : bonuses) sheet.Add(bonus.name, paintBadge(round, bonus.color, *bonus.symbol));

  // The props' symbols alone, for a widget to tint: what tells the props apart without colour.
  const Sdf target = [&](vec2 p) { return std::min(std::abs(Circle(p, c, 13.0f)) - 3.0f, Circle(p, c, 4.5f)); };
  const Sdf starShape = [&](vec2 p) { return Polygon(p, Star(c + vec2(0, 2), 24.0f, 11.0f)); };
  const struct {
    const char* name;
    const Sdf* symbol;
  } symbols[] = {
      {"symbol_cube", &robot},    {"symbol_rocket", &rocket}, {"symbol_crescent", &crescent},
      {"symbol_mushroom", &mushroom}, {"symbol_flame", &drop},  {"symbol_spikes", &spikes},
      {"symbol_fist", &fist},     {"symbol_blot", &dot},      {"symbol_dome", &shell},
      {"symbol_target", &target}, {"symbol_bolt", &bolt},     {"symbol_chevron", &chevrons},
      {"symbol_star", &starShape},
  };
  // Sampling at 0.75 of the distance from the centre enlarges the symbol by 4/3, so the dot's
  // radius of 12 becomes 16. Dividing the result by 0.75 brings the distance back to the picture's
  // units. Anything more than 24 units from the centre across or down would fall outside the
  // picture.
  for (const auto& symbol : symbols) {
    SpritePicture picture(64, 64);
    // A third larger than on the badges: it fills its own picture.
    picture.Fill([&](vec2 p) { return (*symbol.symbol)(c + (p - c) * 0.75f) / 0.75f; }, kWhite);
    sheet.Add(symbol.name, picture.Finish());
  }
}

void AddBackdrop(SpriteSheet& sheet) {
  // The picture behind dialogs and the menu: a bright sky with soft light spots.
  SpritePicture backdrop(96, 64);
  backdrop.Gradient([](vec2) { return -1.0f; }, Rgb(90, 170, 250), Rgb(200, 235, 255));
  const vec2 spots[] = {{18, 14}, {70, 22}, {46, 46}, {88, 50}};
  for (vec2 spot : spots)
    backdrop.Glow([&](vec2 p) { return Circle(p, spot, 4.0f); }, vec4(1, 1, 1, 0.35f), 10.0f);
  sheet.Add("bg_image", backdrop.Finish());

  // The veils behind dialogs: plain dark, and a dark vignette that keeps the middle lighter.
  SpritePicture black(4, 4);
  black.Fill([](vec2) { return -1.0f; }, vec4(0.0f, 0.0f, 0.0f, 0.6f));
  sheet.Add("mask_black", black.Finish());
  SpritePicture vignette(64, 40);
  vignette.Fill([](vec2) { return -1.0f; }, [](vec2 p) {
    // 0 in the middle, 1 where the ellipse touches the sides and about 1.41 in the corners. The
    // alpha stays at 0.35 up to 0.3, is 0.63 at the middle of each side and reaches its limit of
    // 0.75 in the corners.
    const float edge = glm::length((p - vec2(32.0f, 20.0f)) / vec2(32.0f, 20.0f));
    return vec4(0.08f, 0.12f, 0.25f, 0.35f + 0.4f * std::clamp(edge - 0.3f, 0.0f, 1.0f));
  });
  sheet.Add("mask_image", vignette.Finish());
}

SpriteSheet PaintAll() {
  SpriteSheet sheet;
  AddShapes(sheet);
  AddIcons(sheet);
  AddBackdrop(sheet);
  AddItemArt(sheet);
  AddCharacterArt(sheet);
  AddLevelArt(sheet);
  AddCountdownArt(sheet);
  return sheet;
}

}  // namespace

void AddGeneratedSprites(SpriteAtlas& atlas) {
  // The loop refers directly to a member of the temporary sheet, which keeps the sheet alive until
  // the loop ends. A function returning a reference to the pictures would not do so before C++23.
  // Each image can be moved out because nothing reads the sheet afterwards.
  for (auto& [name, image] : PaintAll().pictures) atlas.Add(name, std::move(image));
  atlas.Pack();
}

}  // namespace orvik
