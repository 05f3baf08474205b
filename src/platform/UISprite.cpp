/*
 * Turns an atlas picture into textured quads for the widget's rectangle: one when stretched, up to
 * nine when sliced, and one cropped quad or up to four quadrant pieces when filled. The base
 * class's Draw asks SameLook first and runs Build only when something has changed; Build then
 * picks the path by type. The frame looked up in the atlas is cached and fetched again after a new
 * name or a new atlas version. Positions are node-local with y upwards while uv y grows downwards,
 * so the bottom edge pairs with uvBottomRight.y throughout.
 */
#include "platform/UISprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/SpriteAtlas.h"
#include "platform/UI.h"

namespace orvik {

void UISprite::SetSpriteName(std::string_view name) {
  if (spriteName == name) return;
  spriteName = name;
  // Look compares this count in place of the string itself. Going from one name to another and
  // back therefore counts as two changes and causes a rebuild.
  ++nameChanges;
  frame = nullptr;
}

// The bools are widened to 32-bit integers so that the record is made of whole words, with no
// padding bytes to upset memcmp. The record is overwritten even when it differs, so a second call
// with nothing changed in between returns true.
bool UISprite::SameLook(UI& ui) {
  const Look now{.type = static_cast<std::int32_t>(type),
                 .fillMethod = static_cast<std::int32_t>(fillMethod),
                 .fillAmount = fillAmount,
                 .fillInvert = fillInvert,
                 .flipHorizontal = flipHorizontal,
                 .flipVertical = flipVertical,
                 .borderScale = borderScale,
                 .atlasVersion = ui.Atlas().Version(),
                 .atlasTexture = ui.AtlasTexture(),
                 .nameChanges = nameChanges};
  const bool same = std::memcmp(&now, &drawnLook, sizeof now) == 0;  // bit for bit
  drawnLook = now;
  return same;
}

const SpriteFrame& UISprite::Frame(UI& ui) {
  if (!frame || frameVersion != ui.Atlas().Version()) {
    // The pointer refers to the atlas's own entry, so it is trusted only for the version it was
    // fetched from.
    frame = &ui.Atlas().Find(spriteName);
    frameVersion = ui.Atlas().Version();
  }
  return *frame;
}

void UISprite::MakePixelPerfect() {
  if (UI* ui = UI::Current(); ui && !spriteName.empty()) size = Frame(*ui).pixelSize;
}

void UISprite::Build(UIDrawContext& context) {
  const Color tint = DrawColor();
  if (spriteName.empty() || tint.a <= 0.0f) return;
  const SpriteFrame& picture = Frame(context.ui);
  if (type == Type::Sliced) BuildSliced(context, picture, tint);
  else if (type == Type::Filled) BuildFilled(context, picture, tint);
  else {
    glm::vec2 uvA = picture.uvTopLeft, uvB = picture.uvBottomRight;
    // Swapping the uv ends mirrors the picture while the rectangle stays where it is.
    if (flipHorizontal) std::swap(uvA.x, uvB.x);
    if (flipVertical) std::swap(uvA.y, uvB.y);
    context.AddLocalQuad(LocalMin(), LocalMax(), uvA, uvB, tint, context.ui.AtlasTexture());
  }
}

void UISprite::BuildSliced(UIDrawContext& context, const SpriteFrame& picture, Color tint) {
  const glm::vec2 min = LocalMin(), max = LocalMax();
  // Borders in interface units, shrunk together when the widget is smaller than both.
  glm::vec4 border = picture.border * borderScale;
  const glm::vec2 span = max - min;
  // Each axis shrinks on its own. Borders of 20 and 20 on a span of 30 give a factor of 0.75, so
  // each becomes 15 and the middle column has no width left.
  const float fitX = border.x + border.z > span.x ? span.x / (border.x + border.z) : 1.0f;
  const float fitY = border.y + border.w > span.y ? span.y / (border.y + border.w) : 1.0f;
  border *= glm::vec4(fitX, fitY, fitX, fitY);
  const float xs[4] = {min.x, min.x + border.x, max.x - border.z, max.x};
  const float ys[4] = {min.y, min.y + border.y, max.y - border.w, max.y};
  const glm::vec2 uvSize = picture.uvBottomRight - picture.uvTopLeft;
  // The uv size of one atlas pixel. The uv cuts use the picture's unscaled borders, so borderScale
  // changes how large a border is drawn and not which part of the picture it shows.
  const glm::vec2 texel = uvSize / picture.pixelSize;
  float us[4] = {picture.uvTopLeft.x, picture.uvTopLeft.x + picture.border.x * texel.x,
                 picture.uvBottomRight.x - picture.border.z * texel.x, picture.uvBottomRight.x};
  // Rows: uv y runs downwards, so the bottom of the widget takes the bottom of the picture.
  float vs[4] = {picture.uvBottomRight.y, picture.uvBottomRight.y - picture.border.y * texel.y,
                 picture.uvTopLeft.y + picture.border.w * texel.y, picture.uvTopLeft.y};
  if (flipHorizontal) std::reverse(us, us + 4);
  if (flipVertical) std::reverse(vs, vs + 4);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Skips cells with no area, such as the middle column once the borders have been shrunk to
      // fit.
      if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
      // ys rises with the row, so the cell's upper edge is row + 1, and that entry of vs goes with
      // the top-left uv.
      context.AddLocalQuad({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]},
                           {us[column], vs[row + 1]}, {us[column + 1], vs[row]}, tint,
                           context.ui.AtlasTexture());
    }
}

// Cuts the rectangle and the uv range by the same share, so the picture is uncovered rather than
// squeezed. With x from 0 to 100, uv from 0 to 1 and an amount of 0.25, the quad ends at x = 25
// and uv = 0.25.
void UISprite::BuildFilled(UIDrawContext& context, const SpriteFrame& picture, Color tint) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0.0f) return;
  if (fillMethod == FillMethod::Radial) {
    BuildRadial(context, picture, tint);
    return;
  }
  glm::vec2 min = LocalMin(), max = LocalMax();
  glm::vec2 uvA = picture.uvTopLeft, uvB = picture.uvBottomRight;
  // Flipping before the cut keeps the fill growing from the same side of the widget, whichever way
  // the picture faces.
  if (flipHorizontal) std::swap(uvA.x, uvB.x);
  if (flipVertical) std::swap(uvA.y, uvB.y);
  if (fillMethod == FillMethod::Horizontal) {
    if (fillInvert) {
      min.x = max.x - (max.x - min.x) * amount;
      uvA.x = uvB.x - (uvB.x - uvA.x) * amount;
    } else {
      max.x = min.x + (max.x - min.x) * amount;
      uvB.x = uvA.x + (uvB.x - uvA.x) * amount;
    }
  } else if (fillInvert) {
    // The top edge stays, so the uv that moves is the bottom one, uvB.y; the other branch keeps
    // the bottom and moves uvA.y.
    min.y = max.y - (max.y - min.y) * amount;
    uvB.y = uvA.y + (uvB.y - uvA.y) * amount;
  } else {
    max.y = min.y + (max.y - min.y) * amount;
    uvA.y = uvB.y - (uvB.y - uvA.y) * amount;
  }
  context.AddLocalQuad(min, max, uvA, uvB, tint, context.ui.AtlasTexture());
}

void UISprite::BuildRadial(UIDrawContext& context, const SpriteFrame& picture, Color tint) {
  const glm::vec2 min = LocalMin(), max = LocalMax();
  glm::vec2 uvA = picture.uvTopLeft, uvB = picture.uvBottomRight;
  if (flipHorizontal) std::swap(uvA.x, uvB.x);
  if (flipVertical) std::swap(uvA.y, uvB.y);
  const auto uvAt = [&](glm::vec2 p) {
    const glm::vec2 t = (p - min) / (max - min);
    return glm::vec2(glm::mix(uvA.x, uvB.x, t.x), glm::mix(uvB.y, uvA.y, t.y));
  };
  const glm::vec2 centre = (min + max) * 0.5f, half = (max - min) * 0.5f;
  // Quadrants in sweep order from twelve o'clock, each as the direction of its first edge
  // and of its last; clockwise unless inverted.
  const glm::vec2 up{0, 1}, right{1, 0}, down{0, -1}, left{-1, 0};
  const glm::vec2 clockwise[4][2] = {{up, right}, {right, down}, {down, left}, {left, up}};
  const glm::vec2 counter[4][2] = {{up, left}, {left, down}, {down, right}, {right, up}};
  const auto& quadrants = fillInvert ? counter : clockwise;
  // Counts quarter turns: a fill of 0.625 gives 2.5, which draws two whole quadrants and half of
  // the third.
  float sweep = std::clamp(fillAmount, 0.0f, 1.0f) * 4.0f;
  for (int q = 0; q < 4 && sweep > 0.0f; ++q, sweep -= 1.0f) {
    const glm::vec2 a = quadrants[q][0], b = quadrants[q][1];
    // Both factors are in half-sizes, so 1 reaches the rectangle's edge on either axis. Angles are
    // thus measured in a square and stretched with the widget when it is not square.
    const auto at = [&](float alongB, float alongA) { return centre + half * (b * alongB + a * alongA); };
    const float angle = std::min(sweep, 1.0f) * std::numbers::pi_v<float> / 2.0f;
    std::array<glm::vec2, 4> corners;
    // Up to 45 degrees the ray leaves through the edge that a points to, so the piece is a
    // triangle, passed as four corners with the last one repeated.
    if (angle <= std::numbers::pi_v<float> / 4.0f) {
      const glm::vec2 hit = at(std::tan(angle), 1.0f);
      corners = {centre, at(0.0f, 1.0f), hit, hit};
    } else {
      // Past 45 degrees the quadrant's outer corner is covered and the ray leaves through the edge
      // that b points to. At 90 degrees the tangent is 0, and the piece is the full quarter
      // rectangle.
      corners = {centre, at(0.0f, 1.0f), at(1.0f, 1.0f), at(1.0f, std::tan(std::numbers::pi_v<float> / 2.0f - angle))};
    }
    context.AddLocalCorners(corners, {uvAt(corners[0]), uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3])},
                            tint, context.ui.AtlasTexture());
  }
}

}  // namespace orvik

