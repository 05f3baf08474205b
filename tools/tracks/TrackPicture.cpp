/*
 * Draws a track from above into an RGB buffer and writes it out as a PNG. Draw fits the scale to
 * the bounds of the smoothed points, paints a background, then stamps overlapping disks along the
 * path through a Canvas that writes straight into the picture. Later stamps overwrite earlier
 * ones, so the drawing order decides what stays visible.
 */
#include "TrackPicture.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "race/track/RoadCrossings.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// World units from the centre line: the road ends at 23, which leaves a 3 unit band of wall up to
// 26.
constexpr float kLaneEdge = 18.0f;
constexpr float kRoadHalfWidth = 23.0f;
constexpr float kWallHalfWidth = 26.0f;

struct Colour {
  std::uint8_t r, g, b;
};

class Canvas {
 public:
  Canvas(TrackPicture& picture, glm::vec2 origin, float scale)
      : picture(picture), origin(origin), scale(scale) {}

  // With height 100, scale 2 and origin.y 10, z = 10 lands on row 99 and z = 20 on row 79.
  glm::vec2 ToPixel(const glm::vec3& world) const {
    // Forward (+z) is up in the picture and +x to the right.
    return {(world.x - origin.x) * scale, picture.height - 1 - (world.z - origin.y) * scale};
  }

  // The box around the disk is clipped to the picture, which lets Put write without a bounds check
  // of its own.
  void Disk(glm::vec2 centre, float radius, Colour colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int x1 = std::min(picture.width - 1, static_cast<int>(std::ceil(centre.x + radius)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int y1 = std::min(picture.height - 1, static_cast<int>(std::ceil(centre.y + radius)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float dx = x - centre.x, dy = y - centre.y;
        if (dx * dx + dy * dy <= radius * radius) Put(x, y, colour);
      }
  }

  void Put(int x, int y, Colour colour) {
    // Rows are packed without padding, three bytes to a pixel; the cast makes the index arithmetic
    // size_t rather than int.
    std::uint8_t* pixel = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
  }

  float Scale() const { return scale; }

 private:
  TrackPicture& picture;
  glm::vec2 origin;
  float scale;
};

// Walks the path in small steps so that stamped disks join into bands: the road on the ground,
// or only its bridges, which are drawn over it.
template <typename Stamp>
void Along(const RoadPath& path, float step, const std::vector<RoadCrossings::Span>& bridges, bool onBridges,
           Stamp stamp) {
  for (float len = 0.0f; len <= path.pathLen; len += step)
    if (RoadCrossings::IsOnBridge(bridges, len) == onBridges) stamp(len);
}

}  // namespace

TrackPicture TrackPicture::Draw(const RoadPath& path, int size, const std::vector<Mark>& marks) {
  // The bounds start inside out, so the first point replaces both.
  glm::vec3 low(1e30f), high(-1e30f);
  for (const glm::vec3& point : path.smoothPointList) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  // The margin leaves 20 units of background beyond the wall on each side.
  const float margin = kWallHalfWidth + 20.0f;
  const float spanX = high.x - low.x + 2 * margin;
  const float spanZ = high.z - low.z + 2 * margin;
  // The longer side gets `size` pixels. A track of 300 by 200 units spans 392 by 292 with margins;
  // size 784 gives scale 2 and a picture of 784 by 584.
  const float scale = size / std::max(spanX, spanZ);

  TrackPicture picture;
  picture.width = std::max(1, static_cast<int>(std::ceil(spanX * scale)));
  picture.height = std::max(1, static_cast<int>(std::ceil(spanZ * scale)));
  picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
  Canvas canvas(picture, {low.x - margin, low.z - margin}, scale);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      canvas.Put(x, y, ((x / 16 + y / 16) % 2) ? Colour{92, 160, 84} : Colour{86, 150, 78});
  // An invalid path yields the background alone, before any point is asked for by length.
  if (!path.IsValid()) return picture;

  // Half a pixel, but no less than half a unit: scale 0.25 steps 2 units, scale 2 steps 0.5.
  const float step = std::max(0.5f, 0.5f / scale);
  // At least 1, so that a flat track does not divide by zero in the shade below.
  const float heightRange = std::max(1.0f, high.y - low.y);
  const float line = std::max(0.8f, 0.7f * scale);
  const std::vector<RoadCrossings::Span> bridges = RoadCrossings::BridgeSpans(path);
  // The ground pass finishes before the bridge pass, so a bridge covers the lines of the road
  // under it. Within a pass, walls, road and lines each take their own walk; in a single walk the
  // next wall disk would paint over the road just drawn.
  for (bool onBridges : {false, true}) {
    Along(path, step, bridges, onBridges, [&](float len) {
      canvas.Disk(canvas.ToPixel(path.GetPointByLen(len, 0)), kWallHalfWidth * scale, {70, 60, 56});
    });
    Along(path, step, bridges, onBridges, [&](float len) {
      const glm::vec3 centre = path.GetPointByLen(len, 0);
      // Grey runs from 95 at the lowest point towards 165 at the highest.
      const auto shade = static_cast<std::uint8_t>(95 + 70 * (centre.y - low.y) / heightRange);
      canvas.Disk(canvas.ToPixel(centre), kRoadHalfWidth * scale, {shade, shade, shade});
    });
    Along(path, step, bridges, onBridges, [&](float len) {
      canvas.Disk(canvas.ToPixel(path.GetPointByLen(len, kLaneEdge)), line, {245, 245, 245});
      canvas.Disk(canvas.ToPixel(path.GetPointByLen(len, -kLaneEdge)), line, {245, 245, 245});
      // Dashes of 12 units with gaps of 12: length 30 leaves 6 and is drawn, length 40 leaves 16
      // and is not.
      if (std::fmod(len, 24.0f) < 12.0f)
        canvas.Disk(canvas.ToPixel(path.GetPointByLen(len, 0)), line, {240, 200, 40});
    });
  }
  // Start line: a chequered bar across the road at length 0.
  for (float across = -kRoadHalfWidth; across <= kRoadHalfWidth; across += 0.25f)
    for (float along = 0.0f; along < 4.0f; along += 0.25f) {
      // Squares of 2 units. Adding 40 keeps the value positive, as truncation towards zero would
      // otherwise make one double-width square around the centre line.
      const bool dark = (static_cast<int>((across + 40) / 2) + static_cast<int>(along / 2)) % 2;
      canvas.Disk(canvas.ToPixel(path.GetPointByLen(along, across)), std::max(0.7f, 0.2f * scale),
                  dark ? Colour{20, 20, 20} : Colour{250, 250, 250});
    }
  // Arrows every 200 units: a short head of two strokes pointing along the road.
  for (float len = 100.0f; len < path.pathLen; len += 200.0f)
    for (float back = 0.0f; back < 10.0f; back += 0.25f)
      for (float side : {-1.0f, 1.0f})
        canvas.Disk(canvas.ToPixel(path.GetPointByLen(len - back, side * back * 0.8f)),
                    std::max(0.9f, 0.8f * scale), {30, 110, 220});
  // The last control point is left out; writing the test as i + 1 also keeps an empty list from
  // wrapping below zero.
  for (std::size_t i = 0; i + 1 < path.origPointList.size(); ++i)
    canvas.Disk(canvas.ToPixel(path.origPointList[i]), std::max(1.5f, 1.6f * scale),
                i == 0 ? Colour{20, 20, 200} : Colour{210, 40, 40});
  // Marks come last so that nothing covers them, and their minimum radius keeps them visible at
  // small scales.
  for (const Mark& mark : marks)
    canvas.Disk(canvas.ToPixel(path.GetPointByLen(mark.len, mark.offset)), std::max(1.2f, mark.radius * scale),
                {mark.r, mark.g, mark.b});
  return picture;
}

bool TrackPicture::WritePng(const std::string& fileName) const {
  return stbi_write_png(fileName.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}
