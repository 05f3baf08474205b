/*
 * Builds the visible models of track items and traffic from simple solids. Dress picks a builder
 * by the prefab name and passes it to Model, which adds a child node with a mesh shared by name
 * and returns it, so that an ItemSpin can be hung on it. The builders add shapes to the
 * MeshBuilder they are given, in the model's own space with y up. Colours and symbols that follow
 * the accessibility settings are baked into the mesh, so those meshes carry the settings in their
 * name.
 */
#include "props/view/ItemModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Log.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "platform/Settings.h"
#include "props/PropPalette.h"
#include "props/placement/ItemTemplates.h"
#include "race/traffic/TrafficKinds.h"

using namespace orvik;

namespace {

// Turns a model about its up axis and lets it bob, on frame time: only the look moves.
class ItemSpin : public Component {
 public:
  ItemSpin(float degreesPerSecond, float bobHeight) : spin(degreesPerSecond), bob(bobHeight) {}
  void Update() override {
    age += GetWorld().time.deltaTime;
    Node& node = GetNode();
    // The angle comes from the total age, not from the last rotation: at 90 degrees a second, a
    // full turn takes four seconds.
    node.localRotation = glm::angleAxis(glm::radians(spin * age), glm::vec3(0, 1, 0));
    // Set from base rather than added to the current height, so the bob does not pile up frame by
    // frame. The sine repeats about every 2.1 seconds.
    node.localPosition.y = base + bob * std::sin(age * 3.0f);
  }
  void OnEnable() override { base = GetNode().localPosition.y; }

 private:
  float spin, bob;
  float age = 0.0f;
  float base = 0.0f;
};

// Tips the y axis onto z, so a cylinder built upright becomes a disc that faces along z.
const glm::mat4 kStandUp = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));

Node& Model(Node& item, std::string_view mesh, const std::function<void(MeshBuilder&)>& shape,
            Blend blend = Blend::Opaque, Shading shading = Shading::Lit) {
  Node& model = item.GetWorld().CreateNode("Model", &item);
  // The mesh name is the key for sharing, so two different shapes must not use the same name.
  // Without a mesh the node is still returned, bare, so callers can go on to add components.
  if (const MeshId id = SharedMesh(mesh, shape); id != kNoMesh) {
    Material material;
    material.blend = blend;
    material.shading = shading;
    model.AddComponent<MeshRenderer>(id, material);
  }
  return model;
}

// The models differ with the accessibility settings, so each look is its own shared mesh.
std::string LookName(std::string_view name) {
  const AccessibilitySettings& look = AccessibilitySettings::Current();
  // With both settings on, "CoinBig" becomes "CoinBig.safe.shapes"; with neither it stays as it
  // is.
  return std::string(name) + (look.safePalette ? ".safe" : "") + (look.shapes ? ".shapes" : "");
}

Color Shade(Color c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

void Coin(MeshBuilder& b, float radius) {
  const Color gold = PropPalette::CoinGold(), rim = Shade(gold, 0.8f);
  const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.2f, 0)) * kStandUp;
  b.AddCylinder({0, -0.12f, 0}, radius, 0.24f, 16, rim, at);
  // The inner disc is 0.28 thick against the rim's 0.24, so it stands out by 0.02 on each face and
  // is not hidden in the rim.
  b.AddCylinder({0, -0.14f, 0}, radius * 0.7f, 0.28f, 16, gold, at);
}

void Egg(MeshBuilder& b) {
  const glm::mat4 tall = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.3f, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(0.8f, 1.05f, 0.8f));
  b.AddBall({0, 0, 0}, 1.0f, 6, 10, PropPalette::EggShell(), tall);
  const Color stripes[] = {{1.0f, 0.85f, 0.1f, 1.0f}, {0.2f, 0.7f, 1.0f, 1.0f}, {0.4f, 0.9f, 0.25f, 1.0f}};
  for (int i = 0; i < 3; ++i)
    b.AddCylinder({0, -0.6f + 0.45f * i, 0}, 0.84f - 0.08f * std::abs(i - 1), 0.16f, 12, stripes[i], tall);
}

// A question mark of small blocks on the face of a box, drawn in the face's own plane (x
// across, y up), standing `out` in front of the face.
void QuestionMark(MeshBuilder& b, const glm::mat4& face, float out, Color color) {
  // Each pair is a centre and a size. The stem ends at -0.175 and the dot starts at -0.35, which
  // leaves the gap that makes the mark readable.
  const glm::vec3 blocks[][2] = {
      {{-0.35f, 0.55f, 0}, {0.2f, 0.35f, 0}}, {{0.0f, 0.72f, 0}, {0.5f, 0.2f, 0}}, {{0.35f, 0.5f, 0}, {0.2f, 0.4f, 0}},
      {{0.15f, 0.22f, 0}, {0.3f, 0.2f, 0}},   {{0.0f, 0.0f, 0}, {0.2f, 0.35f, 0}},  {{0.0f, -0.45f, 0}, {0.22f, 0.2f, 0}},
  };
  for (const auto& [at, size] : blocks)
    b.AddBox({at.x, at.y, out}, {size.x, size.y, 0.06f}, color, face);
}

void PropBox(MeshBuilder& b) {
  const Color blue = PropPalette::PropBoxBlue(), edge{0.95f, 0.95f, 1.0f, 1.0f}, mark{1.0f, 0.85f, 0.1f, 1.0f};
  const glm::mat4 centre = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.4f, 0));
  b.AddBox({0, 0, 0}, {1.8f, 1.8f, 1.8f}, blue, centre);
  // One post on each upright edge. At 1.95 high against the box's 1.8, they stick out by 0.075 at
  // top and bottom.
  for (float x : {-0.9f, 0.9f})
    for (float z : {-0.9f, 0.9f}) b.AddBox({x, 0, z}, {0.15f, 1.95f, 0.15f}, edge, centre);
  // Quarter turns put the same mark on the four sides. The face lies at 0.9 and the blocks reach
  // from 0.89 to 0.95, so they are rooted in the box and do not share its surface.
  for (int side = 0; side < 4; ++side)
    QuestionMark(b, centre * glm::rotate(glm::mat4(1.0f), glm::radians(90.0f * side), glm::vec3(0, 1, 0)), 0.92f,
                 mark);
}

// A pad flat on the road with three chevrons pointing the way.
void SpeedPad(MeshBuilder& b) {
  const Color arrow = PropPalette::SpeedPadArrow(), base = Shade(arrow, 0.35f);
  b.AddBox({0, 0.04f, 0}, {5.0f, 0.08f, 4.0f}, base);
  for (int i = 0; i < 3; ++i) {
    const float z = -1.2f + 1.2f * i;
    for (float side : {-1.0f, 1.0f}) {
      // The opposite turns swing both outer ends towards -z, so the arms nearly meet at the middle
      // and point along +z. They span 0.07 to 0.13 in height, just through the pad's top at 0.08.
      const glm::mat4 arm = glm::translate(glm::mat4(1.0f), glm::vec3(side * 0.8f, 0.1f, z)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(side * 40.0f), glm::vec3(0, 1, 0));
      b.AddBox({0, 0, 0}, {1.9f, 0.06f, 0.35f}, arrow, arm);
    }
  }
}

void GiftBag(MeshBuilder& b) {
  const Color sack = PropPalette::GiftBag(), ribbon{1.0f, 0.85f, 0.2f, 1.0f};
  b.AddBall({0, 1.2f, 0}, 1.1f, 5, 10, sack);
  b.AddCylinder({0, 2.0f, 0}, 0.45f, 0.5f, 10, sack);
  b.AddCylinder({0, 1.95f, 0}, 0.5f, 0.15f, 10, ribbon);
  b.AddBox({0, 2.6f, 0}, {0.9f, 0.3f, 0.2f}, ribbon);
}

// A prop's own symbol as a solid, about the orb's size, standing at `at`: what tells the props
// apart without colour.
void Symbol(MeshBuilder& b, PropPalette::Symbol symbol, Color colour, glm::vec3 at) {
  using S = PropPalette::Symbol;
  const Color dark = Shade(colour, 0.6f);
  const glm::mat4 place = glm::translate(glm::mat4(1.0f), at);
  // Turns about the symbol's own centre, as the move to its place is applied last.
  const auto turned = [&](float degrees, glm::vec3 axis) {
    return place * glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis);
  };
  switch (symbol) {
    case S::Cube: b.AddBox({0, 0, 0}, {1.2f, 1.2f, 1.2f}, colour, turned(45.0f, {1, 1, 0})); break;
    case S::Rocket:
      b.AddCylinder({0, -0.8f, 0}, 0.35f, 1.0f, 10, colour, place);
      b.AddCone({0, 0.2f, 0}, 0.35f, 0.7f, 10, dark, place);
      b.AddBox({0, -0.7f, 0}, {1.1f, 0.3f, 0.1f}, dark, place);
      break;
    case S::Crescent:
      // Five blocks 0.6 out from the centre, at -56, -28, 0, 28 and 56 degrees, make the arc.
      for (int i = -2; i <= 2; ++i)
        b.AddBox({0.0f, 0.6f, 0}, {0.35f, 0.55f, 0.35f}, colour, turned(28.0f * i, {0, 0, 1}));
      break;
    case S::Mushroom:
      b.AddCylinder({0, -0.8f, 0}, 0.3f, 0.8f, 10, {0.95f, 0.92f, 0.85f, 1}, place);
      b.AddCone({0, 0.0f, 0}, 0.9f, 0.7f, 12, colour, place);
      break;
    case S::Flame:
      b.AddBall({0, -0.3f, 0}, 0.55f, 5, 10, colour, place);
      b.AddCone({0, -0.2f, 0}, 0.5f, 1.2f, 10, colour, place);
      break;
    case S::Spikes:
      b.AddBall({0, 0, 0}, 0.55f, 5, 10, colour, place);
      for (int i = 0; i < 6; ++i) {
        const glm::vec3 axes[] = {{1, 0, 0}, {0, 0, 1}};
        b.AddCone({0, 0.45f, 0}, 0.22f, 0.5f, 6, dark, turned(90.0f * static_cast<float>(i % 4), axes[i / 4]));
      }
      break;
    case S::Fist:
      b.AddBox({0, 0, 0}, {1.0f, 0.8f, 0.7f}, colour, place);
      b.AddBox({0.55f, 0.1f, 0}, {0.3f, 0.45f, 0.5f}, dark, place);
      break;
    case S::Blot:
      b.AddCylinder({0, -0.1f, 0}, 0.8f, 0.2f, 12, colour, turned(90.0f, {1, 0, 0}));
      for (int i = 0; i < 4; ++i) b.AddBall({0.85f, 0, 0}, 0.22f, 3, 6, colour, turned(90.0f * i, {0, 0, 1}));
      break;
    case S::Dome:
      b.AddBall({0, 0, 0}, 0.8f, 5, 10, colour, place * glm::scale(glm::mat4(1.0f), {1.0f, 0.6f, 1.0f}));
      b.AddCylinder({0, -0.15f, 0}, 0.85f, 0.15f, 12, {0.95f, 0.95f, 0.9f, 1}, place);
      break;
    case S::Target:
      // Each smaller disc is thicker, 0.2, 0.3 and 0.4, so it stands out of the one around it on
      // both sides.
      b.AddCylinder({0, -0.1f, 0}, 0.85f, 0.2f, 14, colour, turned(90.0f, {1, 0, 0}));
      b.AddCylinder({0, -0.15f, 0}, 0.55f, 0.3f, 14, {0.95f, 0.95f, 0.9f, 1}, turned(90.0f, {1, 0, 0}));
      b.AddCylinder({0, -0.2f, 0}, 0.25f, 0.4f, 10, colour, turned(90.0f, {1, 0, 0}));
      break;
    case S::Bolt:
      b.AddBox({0.2f, 0.45f, 0}, {0.3f, 0.8f, 0.25f}, colour, turned(-25.0f, {0, 0, 1}));
      b.AddBox({0, 0, 0}, {0.8f, 0.22f, 0.25f}, colour, place);
      b.AddBox({-0.2f, -0.45f, 0}, {0.3f, 0.8f, 0.25f}, colour, turned(-25.0f, {0, 0, 1}));
      break;
    case S::Chevron:
      // The outer ends drop, so the two arms form a peak that points up.
      for (float side : {-1.0f, 1.0f})
        b.AddBox({side * 0.3f, 0.0f, 0}, {0.8f, 0.25f, 0.25f}, colour, turned(side * -40.0f, {0, 0, 1}));
      break;
  }
}

// A prop that lies on the road as it is: an orb in the prop's colour inside a white ring, or
// with the shapes switched on the prop's own symbol in its colour.
void FixedProp(MeshBuilder& b, int propId) {
  const PropPalette::Look look = PropPalette::RoadProp(propId);
  // The setting is read while the mesh is built, which is why the mesh name has to come from
  // LookName.
  if (AccessibilitySettings::Current().shapes)
    Symbol(b, look.symbol, look.colour, {0, 1.4f, 0});
  else
    b.AddBall({0, 1.4f, 0}, 0.8f, 5, 10, look.colour);
  // A flat disc through the orb's middle: the orb's 0.8 radius covers its centre, and what is left
  // up to 1.2 shows as the ring.
  b.AddCylinder({0, -0.08f, 0}, 1.2f, 0.16f, 16, {1, 1, 1, 1},
                glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.4f, 0)) * kStandUp);
}

void Wheels(MeshBuilder& b, const TrafficKind& kind) {
  const Color tyre{0.1f, 0.1f, 0.1f, 1.0f};
  // Lays the cylinder's axis across the vehicle. The wheel's centre height equals its radius of
  // 0.45, so it just touches y = 0.
  const glm::mat4 side = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
  for (float z : {kind.length * 0.32f, -kind.length * 0.32f})
    for (float x : {kind.width * 0.5f, -kind.width * 0.5f - 0.3f})
      b.AddCylinder({0, 0, 0}, 0.45f, 0.3f, 10, tyre, glm::translate(glm::mat4(1.0f), {x + 0.15f, 0.45f, z}) * side);
}

// A road vehicle: body, cabin with windows, lights and wheels.
void Vehicle(MeshBuilder& b, const TrafficKind& kind, Color paint, bool boxy) {
  const Color glass{0.25f, 0.35f, 0.45f, 1.0f}, light{1.0f, 0.95f, 0.7f, 1.0f}, rear{0.9f, 0.1f, 0.1f, 1.0f};
  // The body starts 0.35 above the road, and what is left over it is the cabin. A car 1.5 high
  // gets a body of 0.75 and a cabin of 0.4, while a boxy one 2.5 high has a body of 2.0 and 0.15
  // left, too little for a cabin.
  const float body = boxy ? kind.height * 0.8f : kind.height * 0.5f;
  b.AddBox({0, 0.35f + body * 0.5f, 0}, {kind.width, body, kind.length}, paint);
  const float cabinLength = boxy ? kind.length * 0.9f : kind.length * 0.5f;
  const float cabinHeight = kind.height - body - 0.35f;
  if (cabinHeight > 0.2f) {
    b.AddBox({0, 0.35f + body + cabinHeight * 0.5f, -kind.length * 0.05f},
             {kind.width * 0.9f, cabinHeight, cabinLength}, Shade(paint, 0.9f));
    // A little wider than the cabin but shorter, so the glass shows at the sides and not at the
    // ends.
    b.AddBox({0, 0.35f + body + cabinHeight * 0.5f, -kind.length * 0.05f},
             {kind.width * 0.92f, cabinHeight * 0.6f, cabinLength * 0.95f}, glass);
  } else {
    b.AddBox({0, 0.35f + body * 0.75f, kind.length * 0.48f}, {kind.width * 0.9f, body * 0.35f, 0.08f}, glass);
  }
  for (float x : {kind.width * 0.35f, -kind.width * 0.35f}) {
    // Half sunk into the end faces, so 0.03 of each lamp stands out; +z is the front.
    b.AddBox({x, 0.6f, kind.length * 0.5f}, {0.45f, 0.25f, 0.06f}, light);
    b.AddBox({x, 0.6f, -kind.length * 0.5f}, {0.45f, 0.25f, 0.06f}, rear);
  }
  Wheels(b, kind);
}

// A town driver's kart: a low tub, a driver with a helmet in the kart's colour.
void TownKart(MeshBuilder& b, const TrafficKind& kind, Color paint) {
  b.AddBox({0, 0.55f, 0}, {kind.width, 0.5f, kind.length}, paint);
  b.AddBox({0, 0.9f, kind.length * 0.3f}, {kind.width * 0.8f, 0.3f, kind.length * 0.35f}, Shade(paint, 0.8f));
  b.AddBox({0, 0.8f, -kind.length * 0.45f}, {kind.width * 1.1f, 0.15f, 0.5f}, {0.2f, 0.2f, 0.2f, 1.0f});
  b.AddBall({0, 1.35f, -0.3f}, 0.45f, 4, 8, {0.95f, 0.8f, 0.65f, 1.0f});
  b.AddBall({0, 1.75f, -0.3f}, 0.5f, 4, 8, Shade(paint, 1.15f));
  Wheels(b, kind);
}

void DressTraffic(Node& item, const TrafficKind& kind, int index) {
  // One paint for each place in the list of traffic kinds. The index is used unchecked, so the
  // kinds must not outgrow these nine.
  static const Color paints[] = {{0.2f, 0.45f, 0.85f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}, {0.85f, 0.45f, 0.15f, 1.0f},
                                 {1.0f, 0.8f, 0.1f, 1.0f},   {0.2f, 0.65f, 0.3f, 1.0f},   {0.8f, 0.2f, 0.6f, 1.0f},
                                 {0.1f, 0.75f, 0.75f, 1.0f}, {0.55f, 0.3f, 0.85f, 1.0f},  {0.9f, 0.25f, 0.2f, 1.0f}};
  const Color paint = paints[index];
  const bool isKart = kind.name.starts_with("NormalNPCCar");
  const bool boxy = kind.height > 2.0f;
  // The plain kind name is enough as a mesh name, since the accessibility settings do not enter
  // here.
  Model(item, kind.name, [&kind, paint, isKart, boxy](MeshBuilder& b) {
    if (isKart)
      TownKart(b, kind, paint);
    else
      Vehicle(b, kind, paint, boxy);
  });
}

void Placeholder(Node& item, std::string_view prefabName) {
  Log::Warning("ItemModels: no model for \"", prefabName, "\"; it shows as a magenta block");
  Model(item, "ItemPlaceholder", [](MeshBuilder& b) { b.AddBox({0, 1, 0}, {2, 2, 2}, {1, 0, 1, 1}); });
}

}  // namespace

// Tests the names in a fixed order and returns at the first match; a name that matches nothing
// gets the placeholder. The spin goes on the child model, so the item's own node keeps its place.
void ItemModels::Dress(Node& item, std::string_view prefabName) {
  // A tutorial mark is felt, not seen: the lesson it starts is the overlay's.
  if (prefabName == "GuideItem") return;
  if (prefabName == "CoinBig") {
    Model(item, LookName("CoinBig"), [](MeshBuilder& b) { Coin(b, 1.0f); }, Blend::Opaque, Shading::Unlit).AddComponent<ItemSpin>(180.0f, 0.0f);
    return;
  }
  if (prefabName == "CoinSmall") {
    Model(item, LookName("CoinSmall"), [](MeshBuilder& b) { Coin(b, 0.7f); }, Blend::Opaque, Shading::Unlit).AddComponent<ItemSpin>(220.0f, 0.0f);
    return;
  }
  if (prefabName == "ColorEgg") {
    Model(item, LookName("ColorEgg"), Egg).AddComponent<ItemSpin>(60.0f, 0.25f);
    return;
  }
  if (prefabName == "PropBox") {
    Model(item, LookName("PropBox"), PropBox).AddComponent<ItemSpin>(90.0f, 0.2f);
    return;
  }
  if (prefabName == "SpeedPad") {
    Model(item, LookName("SpeedPad"), SpeedPad, Blend::Opaque, Shading::Unlit);
    return;
  }
  if (prefabName == "GiftBag") {
    // Half a turn every two seconds.
    Model(item, LookName("GiftBag"), GiftBag).AddComponent<ItemSpin>(90.0f, 0.15f);
    return;
  }
  for (int prop = ItemTemplates::kFirstTrackProp; prop <= ItemTemplates::kLastTrackProp; ++prop)
    if (prefabName == ItemTemplates::FixedPropName(prop)) {
      const std::string name = LookName(ItemTemplates::FixedPropName(prop));
      Model(item, name, [prop](MeshBuilder& b) { FixedProp(b, prop); }).AddComponent<ItemSpin>(120.0f, 0.25f);
      return;
    }
  const auto& kinds = TrafficKinds::All();
  // The place in the list also picks the paint, so reordering the kinds repaints them.
  for (std::size_t i = 0; i < kinds.size(); ++i)
    if (kinds[i].name == prefabName) return DressTraffic(item, kinds[i], static_cast<int>(i));
  Placeholder(item, prefabName);
}
