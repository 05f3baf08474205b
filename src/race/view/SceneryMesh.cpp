/*
 * Turns a scenery name and a road path into one mesh of scattered props and distant hills. Build
 * looks up the style, seeds a random stream from the name, then throws props beside the road,
 * dropping those that land too near another stretch or in the sea. The rest are set on the height
 * field of the given ground and drawn by AddProp. One stream feeds both props and hills, so an
 * extra draw early on changes what follows it.
 */
#include "race/view/SceneryMesh.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/Device.h"
#include "platform/MeshBuilder.h"

using namespace orvik;

namespace {

// Mixes the name byte by byte into a 64-bit seed, letting the unsigned product wrap. Reading the
// bytes as unsigned char keeps the result the same whether plain char is signed or not. Changing
// either constant reshuffles the props of each scenery.
std::uint64_t Fnv(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

// Compares squared distances and takes one root at the end. Height is ignored, so a spot right
// under a bridge counts as being on the road. With no points the result is about 31623, the root
// of the starting value.
float DistanceToPath(const RoadPath& path, glm::vec3 point) {
  float best = 1e9f;
  // Every fourth sample is plenty: samples lie a few units apart.
  for (std::size_t i = 0; i < path.smoothPointList.size(); i += 4) {
    const glm::vec3 d = path.smoothPointList[i] - point;
    best = std::min(best, d.x * d.x + d.z * d.z);
  }
  return std::sqrt(best);
}

// Draws one prop with its foot at `at`, scaled by `size`. The colour is drawn from the stream
// before the switch, so the order of draws here is part of what fixes a track's look.
void AddProp(MeshBuilder& b, SceneryStyle::Prop kind, glm::vec3 at, float size, const SceneryStyle& style,
             RandomStream& random) {
  const Color trunk{0.45f, 0.3f, 0.18f, 1};
  const Color leaf = style.props[random.Range(0, 3)];
  switch (kind) {
    case SceneryStyle::Prop::Tree:
      b.AddCylinder(at, 0.5f * size, 3.0f * size, 6, trunk);
      // Parts overlap so that no gap shows: at size 1 the trunk ends at 3.0 while the crown,
      // centred at 4.2 with radius 2.4, begins at 1.8.
      b.AddBall(at + glm::vec3(0, 4.2f * size, 0), 2.4f * size, 4, 7, leaf);
      break;
    case SceneryStyle::Prop::Pine:
      b.AddCylinder(at, 0.45f * size, 2.0f * size, 6, trunk);
      // At size 1 the lower cone spans 1.5 to 5.5 and the upper one 3.8 to 7.0, so the tiers
      // overlap and the trunk's top at 2.0 is hidden.
      b.AddCone(at + glm::vec3(0, 1.5f * size, 0), 2.6f * size, 4.0f * size, 7, leaf);
      b.AddCone(at + glm::vec3(0, 3.8f * size, 0), 1.9f * size, 3.2f * size, 7, leaf);
      break;
    case SceneryStyle::Prop::Cactus:
      b.AddCylinder(at, 0.7f * size, 5.0f * size, 7, leaf);
      b.AddCylinder(at + glm::vec3(1.2f * size, 2.0f * size, 0), 0.45f * size, 2.2f * size, 6, leaf);
      break;
    case SceneryStyle::Prop::Rock:
      // Centred on the land, so the lower half is buried and the rock sits firmly on a slope.
      b.AddBall(at, 2.0f * size, 3, 6, leaf);
      break;
    case SceneryStyle::Prop::Building: {
      const float height = random.Range(8.0f, 30.0f) * size;
      b.AddBox(at + glm::vec3(0, height * 0.5f, 0), glm::vec3(9, height, 9) * size, leaf);
      b.AddBox(at + glm::vec3(0, height + 0.5f, 0), glm::vec3(7, 1, 7) * size, {0.3f, 0.3f, 0.35f, 1});
      break;
    }
    case SceneryStyle::Prop::Lamp:
      // A street lamp: a dark post and a bright head, which is what a night road reads by.
      b.AddCylinder(at, 0.25f * size, 7.0f * size, 5, {0.12f, 0.12f, 0.16f, 1});
      b.AddBall(at + glm::vec3(0, 7.3f * size, 0), 0.9f * size, 3, 6, leaf);
      break;
    case SceneryStyle::Prop::Palm:
      b.AddCylinder(at, 0.4f * size, 6.0f * size, 6, trunk);
      // A wide, flat cone for the fronds; it starts at 5.6, just under the trunk's top at 6.0.
      b.AddCone(at + glm::vec3(0, 5.6f * size, 0), 3.2f * size, 1.2f * size, 6, leaf);
      break;
  }
}

}  // namespace

namespace {
using Prop = SceneryStyle::Prop;
struct NamedStyle {
  std::string_view name;
  SceneryStyle style;
};
// Both suns are copied into the table below, so they must stay declared above it.
const Sun kDaylight{};
const Sun kNight{{0.2f, -1.0f, 0.4f}, {0.45f, 0.5f, 0.75f, 1.0f}, {0.4f, 0.4f, 0.55f, 1.0f}};
// The values are positional: ground, sky, fog, three prop colours, main prop, second prop, sun,
// then the sea flag, which is false when left out. A new field in the middle of SceneryStyle would
// shift them. A new scenery also needs its name in kSceneries in TrackModels.cpp to be registered.
const NamedStyle kStyles[] = {
    {"Meadow", {{0.42f, 0.72f, 0.32f, 1}, {0.5f, 0.78f, 0.98f, 1}, {0.75f, 0.87f, 0.97f, 1},
                {{0.2f, 0.62f, 0.25f, 1}, {0.35f, 0.7f, 0.2f, 1}, {0.95f, 0.6f, 0.7f, 1}}, Prop::Tree, Prop::Rock, kDaylight}},
    {"Hills", {{0.38f, 0.66f, 0.3f, 1}, {0.55f, 0.8f, 0.98f, 1}, {0.78f, 0.88f, 0.96f, 1},
               {{0.12f, 0.45f, 0.18f, 1}, {0.2f, 0.55f, 0.2f, 1}, {0.3f, 0.6f, 0.15f, 1}}, Prop::Pine, Prop::Tree, kDaylight}},
    {"Harbour", {{0.95f, 0.88f, 0.64f, 1}, {0.45f, 0.78f, 1.0f, 1}, {0.8f, 0.92f, 1.0f, 1},
                 {{0.2f, 0.7f, 0.3f, 1}, {0.3f, 0.8f, 0.35f, 1}, {0.6f, 0.6f, 0.55f, 1}}, Prop::Palm, Prop::Building, kDaylight}},
    {"Canyon", {{0.88f, 0.62f, 0.42f, 1}, {0.6f, 0.8f, 0.98f, 1}, {0.95f, 0.82f, 0.68f, 1},
                {{0.3f, 0.62f, 0.3f, 1}, {0.75f, 0.45f, 0.28f, 1}, {0.65f, 0.4f, 0.28f, 1}}, Prop::Rock, Prop::Cactus, kDaylight}},
    {"Glacier", {{0.92f, 0.94f, 0.98f, 1}, {0.7f, 0.82f, 0.95f, 1}, {0.85f, 0.9f, 0.97f, 1},
                 {{0.15f, 0.42f, 0.3f, 1}, {0.2f, 0.5f, 0.36f, 1}, {0.8f, 0.85f, 0.9f, 1}}, Prop::Pine, Prop::Rock, kDaylight}},
    {"Downtown", {{0.42f, 0.5f, 0.42f, 1}, {0.5f, 0.65f, 0.9f, 1}, {0.7f, 0.75f, 0.85f, 1},
                  {{0.85f, 0.75f, 0.6f, 1}, {0.6f, 0.7f, 0.85f, 1}, {0.9f, 0.5f, 0.4f, 1}}, Prop::Building, Prop::Tree, kDaylight}},
    {"Volcano", {{0.3f, 0.24f, 0.22f, 1}, {0.85f, 0.55f, 0.4f, 1}, {0.7f, 0.45f, 0.38f, 1},
                 {{0.25f, 0.2f, 0.2f, 1}, {0.95f, 0.4f, 0.1f, 1}, {0.4f, 0.3f, 0.28f, 1}}, Prop::Rock, Prop::Rock, kDaylight}},
    // Sea cliffs: short grass over pale rock under a wide blue sky, palms and boulders.
    {"Coast", {{0.5f, 0.7f, 0.38f, 1}, {0.38f, 0.7f, 0.95f, 1}, {0.62f, 0.82f, 0.95f, 1},
               {{0.78f, 0.76f, 0.7f, 1}, {0.25f, 0.62f, 0.3f, 1}, {0.9f, 0.88f, 0.82f, 1}}, Prop::Rock, Prop::Palm, kDaylight,
               true}},
    // Dunes: warm sand to the haze, cacti and sun-bleached rocks.
    {"Dunes", {{0.93f, 0.78f, 0.5f, 1}, {0.72f, 0.82f, 0.92f, 1}, {0.96f, 0.88f, 0.72f, 1},
               {{0.35f, 0.6f, 0.3f, 1}, {0.8f, 0.62f, 0.42f, 1}, {0.45f, 0.66f, 0.32f, 1}}, Prop::Cactus, Prop::Rock, kDaylight}},
    // Autumn woods: russet and gold trees among dark evergreens over a brown-green land. The
    // evergreen comes first because the far hills take the first colour: wooded hills, where
    // a russet first colour made them read as sand dunes.
    {"Autumn", {{0.55f, 0.58f, 0.3f, 1}, {0.58f, 0.75f, 0.92f, 1}, {0.9f, 0.85f, 0.75f, 1},
                {{0.2f, 0.38f, 0.2f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.75f, 0.22f, 0.12f, 1}}, Prop::Tree, Prop::Pine, kDaylight}},
    // A city at night: dark blue sky, towers in deep colours and a street lamp between them.
    {"NightCity", {{0.12f, 0.13f, 0.18f, 1}, {0.05f, 0.06f, 0.16f, 1}, {0.1f, 0.1f, 0.22f, 1},
                   {{0.98f, 0.85f, 0.35f, 1}, {0.3f, 0.9f, 0.95f, 1}, {0.95f, 0.35f, 0.75f, 1}}, Prop::Building, Prop::Lamp, kNight}},
};
}  // namespace

// Names must match exactly, including case. The reference points into the static table, so callers
// may keep it.
const SceneryStyle& SceneryMesh::StyleFor(std::string_view name) {
  for (const NamedStyle& entry : kStyles)
    if (entry.name == name) return entry.style;
  // The fallback is whatever stands first in the table, so Meadow has to stay there.
  return kStyles[0].style;
}

MeshData SceneryMesh::Build(const RoadPath& path, std::string_view name, const TrackGround& ground) {
  MeshBuilder builder;
  // The centre of the hills is divided by the number of points further down, so an unusable path
  // leaves here with an empty mesh. A plain return would copy the member; std::move avoids that.
  if (!path.IsValid()) return std::move(builder.mesh);
  const SceneryStyle& style = StyleFor(name);
  RandomStream random(Fnv(name));
  // About one try per 9 units of road: 1800 units give 200, anything under 540 gives 60 and
  // anything over 3600 gives 400.
  const int props = std::clamp(static_cast<int>(path.pathLen / 9.0f), 60, 400);
  for (int i = 0; i < props; ++i) {
    const float along = random.Range(0.0f, path.pathLen);
    const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
    const float out = side * random.Range(kClearance + 4.0f, kClearance + 90.0f);
    glm::vec3 at = path.GetPointByLen(along, out);
    // The offset is at least 38 from the road at `along`, but a bend or another stretch may pass
    // closer. A rejected try is not repeated, so `props` is an upper limit.
    if (DistanceToPath(path, at) < kClearance) continue;
    // The path point carries the road's height, which would leave the prop floating or buried this
    // far out.
    at.y = ground.HeightAt(at.x, at.z);
    // Keeps props half a unit above the water: with the start line at 10 the sea lies at 5, and
    // land below 5.5 gets nothing.
    if (style.sea && at.y < ground.BaseHeight() - SceneryStyle::kSeaLevel + 0.5f) continue;
    const auto kind = random.Value() < 0.7f ? style.main : style.second;
    AddProp(builder, kind, at, random.Range(0.8f, 1.6f), style, random);
  }
  // Far hills ring the whole track so the horizon is never empty.
  glm::vec3 centre(0.0f);
  for (const glm::vec3& point : path.smoothPointList) centre += point;
  centre /= static_cast<float>(path.smoothPointList.size());
  float radius = 0.0f;
  // Measured in 3D, so it is never less than the horizontal distance to the farthest point.
  for (const glm::vec3& point : path.smoothPointList) radius = std::max(radius, glm::length(point - centre));
  for (int i = 0; i < 24; ++i) {
    // Hills are about 0.26 radians apart and move by at most 0.1 each, so neighbours cannot swap
    // places.
    const float angle = 6.2831853f * i / 24.0f + random.Range(-0.1f, 0.1f);
    // At least 150 beyond the farthest road point; with the widest base radius of 110, a hill
    // still stays 40 clear of the centre line.
    const glm::vec3 at = centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * (radius + random.Range(150.0f, 260.0f));
    builder.AddCone({at.x, centre.y - 1.0f, at.z}, random.Range(60.0f, 110.0f), random.Range(30.0f, 70.0f), 9,
                    glm::mix(style.ground, style.props[0], 0.4f));
  }
  return std::move(builder.mesh);
}
