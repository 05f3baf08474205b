/*
 * Puts karts, robots and traffic cars together from boxes, balls and cylinders. Each builder makes
 * a root node, asks SharedMesh for a body under a key that carries the type or variant, and hangs
 * it below the root with Part. Wheels and driver are nodes of their own, so other components can
 * turn or pose them apart from the body. The front faces +Z and the ground lies at y 0.
 */
#include "race/view/KartModel.h"

#include <array>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneRenderer.h"

using namespace orvik;

namespace {

struct Palette {
  Color body, trim, suit, skin;
  float bodyLength, bodyWidth, noseHeight;
};

// One look per character type: colours a player tells apart at a glance, and a body that
// hints at the character's driving personality (long and low, short and tall …).
const Palette& PaletteOf(int type) {
  static const std::array<Palette, 6> palettes = {{
      {{0.6f, 0.6f, 0.6f, 1}, {0.3f, 0.3f, 0.3f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.95f, 0.8f, 0.65f, 1}, 3.6f, 2.4f, 0.7f},
      {{0.92f, 0.18f, 0.16f, 1}, {1.0f, 0.85f, 0.2f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.96f, 0.8f, 0.66f, 1}, 4.0f, 2.5f, 0.6f},
      {{0.16f, 0.45f, 0.95f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.1f, 0.2f, 0.5f, 1}, {0.85f, 0.66f, 0.5f, 1}, 3.8f, 2.6f, 0.7f},
      {{0.2f, 0.78f, 0.3f, 1}, {0.1f, 0.3f, 0.12f, 1}, {0.95f, 0.6f, 0.1f, 1}, {0.7f, 0.5f, 0.36f, 1}, 3.5f, 2.7f, 0.8f},
      {{1.0f, 0.8f, 0.1f, 1}, {0.2f, 0.2f, 0.22f, 1}, {0.9f, 0.2f, 0.5f, 1}, {0.98f, 0.86f, 0.74f, 1}, 4.2f, 2.3f, 0.55f},
      {{0.6f, 0.3f, 0.85f, 1}, {0.95f, 0.95f, 0.95f, 1}, {0.25f, 0.8f, 0.85f, 1}, {0.92f, 0.76f, 0.62f, 1}, 3.7f, 2.5f, 0.75f},
  }};
  // Row 0, the grey look, serves any type outside 1 to 5, which keeps the index within the array.
  return palettes[(type >= 1 && type <= 5) ? type : 0];
}

const Color kTyre{0.1f, 0.1f, 0.11f, 1.0f};
const Color kRim{0.8f, 0.8f, 0.82f, 1.0f};

Node& Part(World& world, Node& parent, std::string_view name, glm::vec3 position, MeshId mesh) {
  Node& node = world.CreateNode(name, &parent);
  node.localPosition = position;
  Material material;
  node.AddComponent<MeshRenderer>(mesh, material);
  return node;
}

MeshId WheelMesh() {
  return SharedMesh("wheel", [](MeshBuilder& b) {
    // A tyre lying on its side: a cylinder turned so its axis is X.
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    // The cylinder starts at -0.3 and is 0.6 long, so after the turn it lies centred on the node's
    // origin and the wheel can spin about its own middle.
    b.AddCylinder({0, -0.3f, 0}, 0.55f, 0.6f, 10, kTyre, turn);
    // The rim is 0.04 longer than the tyre and stands out 0.02 on either side, so their faces do
    // not share a plane.
    b.AddCylinder({0, -0.32f, 0}, 0.28f, 0.64f, 8, kRim, turn);
  });
}

void AddWheels(World& world, Node& kart, float halfLength, float halfWidth) {
  // Wheel centres sit at 0.55, the tyre's radius, so the tyres just touch the ground. The axles
  // lie at 62 percent of the half length: a body 4.0 long has them at z 1.24 and -1.24.
  const glm::vec3 spots[4] = {{-halfWidth, 0.55f, halfLength * 0.62f}, {halfWidth, 0.55f, halfLength * 0.62f},
                              {-halfWidth, 0.55f, -halfLength * 0.62f}, {halfWidth, 0.55f, -halfLength * 0.62f}};
  // Names go to corners by index, so reordering either list puts a name on another wheel.
  for (int i = 0; i < 4; ++i) Part(world, kart, KartModel::kWheelNames[i], spots[i], WheelMesh());
}

}  // namespace

Node& KartModel::BuildKart(World& world, int type, std::string_view name) {
  const Palette& look = PaletteOf(type);
  const float halfLength = look.bodyLength * 0.5f, halfWidth = look.bodyWidth * 0.5f;
  Node& kart = world.CreateNode(name);
  // The shape function refers to this builder's local half sizes, so it may only run before the
  // builder returns. The type is in the key because size and colours depend on it.
  const MeshId body = SharedMesh("kart" + std::to_string(type), [&](MeshBuilder& b) {
    b.AddBox({0, 0.55f, 0}, {look.bodyWidth - 0.3f, 0.5f, look.bodyLength}, look.body);
    // The nose stands a little proud of the body's front: faces in one plane flicker.
    b.AddBox({0, 0.45f + look.noseHeight * 0.5f, halfLength - 0.48f}, {look.bodyWidth - 0.9f, look.noseHeight, 1.0f}, look.trim);
    b.AddBox({0, 0.95f, -halfLength + 0.35f}, {look.bodyWidth + 0.2f, 0.15f, 0.6f}, look.trim);  // spoiler
    // The post spans y 0.55 to 0.95, sunk into the body, whose top is at 0.8, and into the
    // spoiler, whose underside is at 0.875, so no gap shows.
    b.AddBox({0, 0.75f, -halfLength + 0.35f}, {0.2f, 0.4f, 0.2f}, look.trim);
    // The body's side is 0.15 inside halfWidth and the pod reaches 0.175 inside it, so the pod
    // bites 0.025 into the body.
    b.AddBox({-halfWidth + 0.05f, 0.45f, 0}, {0.25f, 0.35f, look.bodyLength * 0.55f}, look.trim);  // side pods
    b.AddBox({halfWidth - 0.05f, 0.45f, 0}, {0.25f, 0.35f, look.bodyLength * 0.55f}, look.trim);
    b.AddCylinder({0, 0.8f, 0.5f}, 0.35f, 0.1f, 10, {0.15f, 0.15f, 0.15f, 1});  // steering wheel
  });
  Part(world, kart, "Body", {0, 0, 0}, body);
  AddWheels(world, kart, halfLength, halfWidth);

  const MeshId driver = SharedMesh("driver" + std::to_string(type), [&](MeshBuilder& b) {
    b.AddBox({0, 0.45f, 0}, {0.9f, 0.9f, 0.6f}, look.suit);                // torso
    b.AddBall({0, 1.25f, 0}, 0.45f, 5, 8, look.skin);                       // head
    b.AddBall({0, 1.38f, -0.05f}, 0.5f, 4, 8, look.body);                   // helmet
    b.AddBox({0, 1.3f, 0.32f}, {0.6f, 0.18f, 0.12f}, {0.15f, 0.2f, 0.3f, 1});  // visor
    b.AddBox({-0.55f, 0.55f, 0.3f}, {0.22f, 0.22f, 0.7f}, look.suit);       // arms to the wheel
    b.AddBox({0.55f, 0.55f, 0.3f}, {0.22f, 0.22f, 0.7f}, look.suit);
  });
  // The node sits at the body's top and the torso starts at its origin, so a lean turns the driver
  // about the seat.
  Part(world, kart, "Driver", {0, 0.8f, -0.3f}, driver);
  return kart;
}

Node& KartModel::BuildMecha(World& world, int type, std::string_view name) {
  const Palette& look = PaletteOf(type);
  Node& mecha = world.CreateNode(name);
  // The limbs are all part of one mesh, so they move only as a whole. The legs end at y 0, which
  // stands the robot on the ground.
  const MeshId body = SharedMesh("mecha" + std::to_string(type), [&](MeshBuilder& b) {
    b.AddBox({0, 2.4f, 0}, {2.6f, 2.0f, 1.6f}, look.body);        // chest
    b.AddBox({0, 3.8f, 0}, {1.2f, 0.9f, 1.1f}, look.trim);        // head
    // The band's front is at z 0.585 and the head's at 0.55, so the band stays visible.
    b.AddBox({0, 3.85f, 0.56f}, {0.9f, 0.25f, 0.05f}, {0.3f, 0.95f, 1.0f, 1});  // eye band
    b.AddBox({-1.8f, 2.4f, 0}, {0.8f, 2.2f, 0.8f}, look.trim);    // arms
    b.AddBox({1.8f, 2.4f, 0}, {0.8f, 2.2f, 0.8f}, look.trim);
    b.AddBox({-0.7f, 0.7f, 0}, {0.8f, 1.4f, 0.9f}, look.suit);    // legs
    b.AddBox({0.7f, 0.7f, 0}, {0.8f, 1.4f, 0.9f}, look.suit);
  });
  Part(world, mecha, "Body", {0, 0, 0}, body);
  return mecha;
}

Node& KartModel::BuildTrafficCar(World& world, int variant, std::string_view name) {
  static const Color colours[] = {{0.95f, 0.95f, 0.92f, 1}, {0.2f, 0.6f, 0.95f, 1}, {0.95f, 0.55f, 0.15f, 1}, {0.5f, 0.8f, 0.3f, 1}};
  // The second remainder brings negative variants into 0 to 3: -1 % 4 is -1, and adding 4 gives 3.
  // Variants 1 and 5 share a colour, and the mesh key below is reduced the same way to match.
  const Color colour = colours[((variant % 4) + 4) % 4];
  Node& car = world.CreateNode(name);
  const MeshId body = SharedMesh("traffic" + std::to_string(((variant % 4) + 4) % 4), [&](MeshBuilder& b) {
    b.AddBox({0, 0.9f, 0}, {2.8f, 1.0f, 5.2f}, colour);
    b.AddBox({0, 1.8f, -0.3f}, {2.5f, 0.9f, 2.8f}, {0.75f, 0.85f, 0.95f, 1});  // cabin glass
  });
  Part(world, car, "Body", {0, 0, 0}, body);
  // 2.6 and 1.4 are half the 5.2 by 2.8 body above, so a change of its size must be made here too.
  AddWheels(world, car, 2.6f, 1.4f);
  return car;
}
