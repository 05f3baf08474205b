/*
 * Paints two pictures for each entry of kCharacters, a round icon and a larger portrait, and adds
 * them to the sprite sheet. Shapes are functions giving the signed distance from a point to an
 * edge, negative inside, so min joins shapes, max intersects them and subtracting a number grows
 * them. Icon and Portrait paint a background and then call PaintHead, which draws the ears and one
 * of two faces from the entry's colours. Heads are designed on a 64-pixel square, and Place moves
 * and scales them into the picture. Later paint covers earlier paint, so the order of calls
 * matters.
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

// Chooses more than the ears: Bolts selects the robot face, Small widens the head, Tall and Round
// change the muzzle and Pointed gives a pink nose. A new value needs a look at all those places.
enum class Ears { Pointed, Tall, Round, Small, Bolts };

// One character's head, and the colours of its kart and suit, which the race shows too.
struct Character {
  // Becomes the ending of both sprite names, as in "icon_tobi" and "role_tobi".
  const char* name;
  // The kart colour fills the background of both pictures; the suit shows only in the portrait.
  vec4 kart, suit;
  // An eye colour other than kInk also gets a slit pupil on the animal faces.
  vec4 fur, furRim, muzzle, earInside, eye;
  Ears ears;
  // Read only by the animal face, so it does nothing for a character with Bolts.
  bool whiskers;
};

// Serves as paint and as the mark of a plain dark eye, and has to be defined before the table that
// uses it.
const vec4 kInk = Rgb(40, 30, 35);

vec4 Darker(vec4 color, float factor) { return vec4(glm::vec3(color) * factor, color.a); }

// Shapes drawn in a 64-pixel head design, put at `offset` and grown by `scale`.
struct Place {
  // In pixels of the finished picture, not of the design, because it is taken off before the
  // division by scale.
  vec2 offset{0.0f};
  float scale = 1.0f;
  Sdf operator()(Sdf shape) const {
    // Takes the point back into the design and multiplies the distance by scale, so that distances
    // remain in picture pixels. With offset (8, 1) and scale 1.25, the design point (32, 36) lands
    // at (48, 46). The members are copied into the lambda, so the shape does not depend on the
    // Place living on.
    return [shape = std::move(shape), offset = offset, scale = scale](vec2 p) {
      return shape((p - offset) / scale) * scale;
    };
  }
};

// The ears go down before the face, which then covers their lower ends.
void PaintEars(SpritePicture& picture, const Character& who, const Place& at) {
  const auto pair = [&](const std::vector<vec2>& left, float round, vec4 color, vec4 rim) {
    std::vector<vec2> right = left;
    // Mirrors the ear about the middle of the design, x = 32: a corner at 14 gets its twin at 50.
    for (vec2& v : right) v.x = 64.0f - v.x;
    // Subtracting `round` swells the triangles and rounds their corners. The rim width is passed
    // outside the placed shape, so it has to be scaled separately.
    picture.Outlined(at([=](vec2 p) { return std::min(Polygon(p, left), Polygon(p, right)) - round; }), color, rim,
                     2.5f * at.scale);
  };
  const auto discs = [&](vec2 left, float r, vec4 color, vec4 rim, float rimWidth) {
    const vec2 right(64.0f - left.x, left.y);
    picture.Outlined(at([=](vec2 p) { return std::min(Circle(p, left, r), Circle(p, right, r)); }), color, rim,
                     rimWidth * at.scale);
  };
  switch (who.ears) {
    case Ears::Tall:
      pair({{14, 31}, {16, 4}, {31, 20}}, 1.5f, who.fur, who.furRim);
      pair({{19, 26}, {19, 12}, {27, 21}}, 0.5f, who.earInside, who.earInside);
      break;
    case Ears::Pointed:
      pair({{15, 29}, {17, 10}, {30, 20}}, 1.5f, who.fur, who.furRim);
      pair({{19, 25}, {19.5f, 15}, {26, 21}}, 0.5f, who.earInside, who.earInside);
      break;
    case Ears::Round:
      discs({17, 21}, 8.0f, who.fur, who.furRim, 2.5f);
      discs({17, 21}, 4.5f, who.earInside, who.earInside, 0.0f);
      break;
    case Ears::Small:
      discs({15, 30}, 5.0f, who.fur, who.furRim, 2.5f);
      discs({15, 30}, 2.5f, who.earInside, who.earInside, 0.0f);
      break;
    case Ears::Bolts:
      // The discs are centred just outside the robot's head, whose box runs from x = 14 to 50, so
      // only their outer parts stay visible once the face is painted.
      discs({13, 36}, 4.5f, who.furRim, who.furRim, 0.0f);
      picture.Fill(at([](vec2 p) { return Segment(p, {32, 20}, {32, 10}, 1.8f); }), who.furRim);
      picture.Outlined(at([](vec2 p) {
                         return Circle(p, {32, 8}, 3.5f);
                       }),
                       Rgb(240, 60, 60), who.furRim, 1.5f * at.scale);
      break;
  }
}

void PaintRobotFace(SpritePicture& picture, const Character& who, const Place& at) {
  picture.Outlined(at([](vec2 p) {
                     return RoundBox(p, {32, 36}, {18, 16}, 6.0f);
                   }),
                   who.fur, who.furRim, 2.5f * at.scale);
  picture.Fill(at([](vec2 p) { return RoundBox(p, {32, 33}, {13, 6}, 5.0f); }), Rgb(30, 40, 60));
  for (float x : {26.0f, 38.0f}) {
    // The glow comes before the solid eye, which stays crisp on top of it.
    picture.Glow(at([=](vec2 p) {
                   return Circle(p, {x, 33}, 2.5f);
                 }),
                 vec4(glm::vec3(who.eye), 0.6f), 3.0f * at.scale);
    picture.Fill(at([=](vec2 p) { return Circle(p, {x, 33}, 2.8f); }), who.eye);
  }
  picture.Fill(at([](vec2 p) { return RoundBox(p, {32, 45}, {7, 2.5f}, 1.0f); }), who.furRim);
}

void PaintAnimalFace(SpritePicture& picture, const Character& who, const Place& at) {
  const bool wide = who.ears == Ears::Small;
  picture.Outlined(at([=](vec2 p) {
                     return wide ? Ellipse(p, {32, 37}, {20, 17}) : Circle(p, {32, 36}, 18.0f);
                   }),
                   who.fur, who.furRim, 2.5f * at.scale);
  // A fox has a white lower face, a bear a round snout, the others two whisker pads.
  switch (who.ears) {
    case Ears::Tall:
      // y grows downwards, so 37 - p.y is negative below y = 37 and the max keeps only that part
      // of the ellipse. This gives the muzzle a straight upper edge.
      picture.Fill(at([](vec2 p) { return std::max(Ellipse(p, {32, 46}, {15, 9}), 37.0f - p.y); }), who.muzzle);
      break;
    case Ears::Round:
      picture.Fill(at([](vec2 p) { return Ellipse(p, {32, 44}, {9, 7}); }), who.muzzle);
      break;
    default:
      picture.Fill(at([](vec2 p) {
                     return std::min(Circle(p, {27, 44}, 5.5f), Circle(p, {37, 44}, 5.5f));
                   }),
                   who.muzzle);
      break;
  }
  for (float x : {25.0f, 39.0f}) {
    picture.Fill(at([=](vec2 p) { return Ellipse(p, {x, 33}, {2.8f, 3.3f}); }), who.eye);
    // A slit would not show on an ink-coloured eye, so it is left out there.
    if (who.eye != kInk) picture.Fill(at([=](vec2 p) { return Ellipse(p, {x, 33}, {1.0f, 2.8f}); }), kInk);
    // The glint is shifted the same way in both eyes rather than mirrored, as if from a single
    // light.
    picture.Fill(at([=](vec2 p) { return Circle(p, {x + 0.9f, 31.8f}, 1.0f); }), kWhite);
  }
  picture.Fill(at([](vec2 p) {
                 return Ellipse(p, {32, 40}, {3.0f, 2.2f});
               }),
               who.ears == Ears::Pointed ? Rgb(235, 120, 150) : kInk);
  if (who.whiskers) {
    picture.Fill(
        at([](vec2 p) {
          // Starts far away, so the first whisker always replaces it.
          float d = 1e9f;
          for (float side : {-1.0f, 1.0f})
            for (float dy : {-2.0f, 2.0f})
              d = std::min(d, Segment(p, {32 + side * 9, 44 + dy * 0.5f}, {32 + side * 21, 43 + dy * 1.5f}, 0.6f));
          return d;
        }),
        who.furRim);
  }
}

void PaintHead(SpritePicture& picture, const Character& who, const Place& at) {
  PaintEars(picture, who, at);
  if (who.ears == Ears::Bolts)
    PaintRobotFace(picture, who, at);
  else
    PaintAnimalFace(picture, who, at);
}

// In the order of the character types; the kart and suit colours are those of the karts.
const Character kCharacters[] = {
    {"tobi", Rgb(235, 46, 41), Rgb(242, 242, 242), Rgb(240, 120, 30), Rgb(150, 60, 10), kWhite, Rgb(90, 40, 20),
     kInk, Ears::Tall, false},
    {"brix", Rgb(41, 115, 242), Rgb(26, 51, 128), Rgb(150, 95, 55), Rgb(80, 45, 20), Rgb(225, 190, 145),
     Rgb(225, 170, 130), kInk, Ears::Round, false},
    {"otto", Rgb(51, 199, 77), Rgb(242, 153, 26), Rgb(135, 95, 65), Rgb(70, 45, 25), Rgb(235, 215, 185),
     Rgb(90, 60, 40), kInk, Ears::Small, true},
    {"rook", Rgb(255, 204, 26), Rgb(230, 51, 128), Rgb(175, 185, 200), Rgb(70, 80, 95), kWhite, kWhite,
     Rgb(80, 230, 255), Ears::Bolts, false},
    {"mira", Rgb(153, 77, 217), Rgb(64, 204, 217), Rgb(170, 175, 195), Rgb(80, 85, 105), kWhite, Rgb(240, 150, 170),
     Rgb(90, 200, 90), Ears::Pointed, true},
};

// The head on a disc in the kart's colour, drawn in the 64-pixel design and grown to `size`.
SpriteImage Icon(const Character& who, int size = 64) {
  SpritePicture picture(size, size);
  const float scale = static_cast<float>(size) / 64.0f;
  const Place at{{0.0f, 0.0f}, scale};
  // The darker disc is 2.5 design pixels larger than the one painted over it, which leaves a ring
  // around the icon.
  picture.Fill(at([](vec2 p) { return Circle(p, {32, 32}, 31.0f); }), Darker(who.kart, 0.6f));
  picture.Gradient(at([](vec2 p) { return Circle(p, {32, 32}, 28.5f); }), glm::mix(who.kart, kWhite, 0.35f), who.kart);
  // The offset makes up for the shrinking and keeps the head in the middle: 32 * 0.95 + 1.6 = 32.
  // It is multiplied by scale because Place expects picture pixels.
  PaintHead(picture, who, Place{vec2(1.6f, 1.0f) * scale, 0.95f * scale});
  return picture.Finish();
}

// The character screen's picture: the head above the shoulders of the racing suit.
SpriteImage Portrait(const Character& who) {
  SpritePicture picture(96, 96);
  // Also used below to clip the suit, so that nothing spills over the rounded corners.
  const Sdf tile = [](vec2 p) { return RoundBox(p, {48, 48}, {47, 47}, 16.0f); };
  picture.Gradient(tile, glm::mix(who.kart, kWhite, 0.45f), who.kart);
  picture.Glow([](vec2 p) { return Circle(p, {48, 44}, 20.0f); }, vec4(1, 1, 1, 0.45f), 16.0f);
  // The same ellipse as the suit, grown by 2.5 pixels and painted first, so its edge remains as an
  // outline. Its centre lies below the picture, and only the top of it shows, as shoulders.
  picture.Fill(
      [&](vec2 p) {
        return std::max(Ellipse(p, {48, 102}, {34, 30}) - 2.5f, tile(p));
      },
      Darker(who.suit, 0.55f));
  picture.Fill([&](vec2 p) { return std::max(Ellipse(p, {48, 102}, {34, 30}), tile(p)); }, who.suit);
  picture.Fill([&](vec2 p) { return std::max(RoundBox(p, {48, 80}, {4, 10}, 2.0f), tile(p)); }, who.kart);
  // Painted last so that the head lies over the suit.
  PaintHead(picture, who, Place{{8.0f, 1.0f}, 1.25f});
  return picture.Finish();
}

}  // namespace

void AddCharacterArt(SpriteSheet& sheet) {
  for (const Character& who : kCharacters) {
    sheet.Add(std::string("icon_") + who.name, Icon(who));
    sheet.Add(std::string("role_") + who.name, Portrait(who));
  }
}

// Uses the first entry of the table, so reordering the characters changes the emblem too.
SpriteImage PaintEmblem(int size) { return Icon(kCharacters[0], size); }

}  // namespace orvik
