/*
 * Builds the car effects from simple shapes and registers them as pool templates. A look gives a
 * name, a blend, a shape function and optional spin and pulse; Register wraps it in a factory that
 * makes a node, gives it the mesh and, if the look moves, an EffectMotion. Fixed effects come from
 * one table, and three numbered families from a loop after it.
 */
#include "race/view/CarEffectTemplates.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/Pool.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "race/car/CarParticleControl.h"

using namespace orvik;

namespace {

// Spins an effect round its up axis and breathes its size, on frame time only.
class EffectMotion : public Component {
 public:
  EffectMotion(float spin, float pulse) : spinDegrees(spin), pulseRate(pulse) {}
  // Age restarts at each enable, so a reused effect starts from the same phase instead of where it
  // last stopped.
  void OnEnable() override { age = 0.0f; }
  void Update() override {
    age += GetWorld().time.deltaTime;
    Node& node = GetNode();
    // The turn is worked out from the whole age, not added to the last one, so uneven frames leave
    // no drift. At 720 degrees a second the effect makes two turns a second.
    node.localRotation = glm::angleAxis(glm::radians(spinDegrees * age), glm::vec3(0, 1, 0));
    // The scale swings between 0.85 and 1.15; at rate 20 one pulse takes 6.28 / 20, about 0.31
    // seconds. At rate 0 the node's scale is left alone.
    if (pulseRate > 0.0f) node.localScale = glm::vec3(1.0f + 0.15f * std::sin(age * pulseRate));
  }

 private:
  float spinDegrees, pulseRate;
  float age = 0.0f;
};

struct EffectLook {
  std::string name;
  Blend blend;
  std::function<void(MeshBuilder&)> shape;
  float spin = 0.0f;
  float pulse = 0.0f;
};

void Register(Pool& pool, const EffectLook& look) {
  // The first template under a name stays, so registering the effects again changes nothing.
  if (pool.HasTemplate(look.name)) return;
  // The factory holds its own copy of the look, because the table and the temporaries handed in
  // are gone by the time it runs.
  pool.RegisterTemplate(look.name, [look](World& world) -> Node& {
    Node& node = world.CreateNode(look.name);
    // Without a mesh the node is still returned, only with nothing to draw.
    if (const MeshId mesh = SharedMesh(look.name, look.shape); mesh != kNoMesh) {
      Material material;
      material.shading = Shading::Unlit;
      material.blend = look.blend;
      material.doubleSided = true;
      node.AddComponent<MeshRenderer>(mesh, material);
    }
    if (look.spin != 0.0f || look.pulse != 0.0f) node.AddComponent<EffectMotion>(look.spin, look.pulse);
    return node;
  });
}

// Spaces the balls evenly round a level circle: five of them stand 72 degrees apart. A count of 0
// adds nothing.
void Stars(MeshBuilder& b, Color color, float radius, float height, int count) {
  for (int i = 0; i < count; ++i) {
    const float a = 6.2831853f * i / count;
    b.AddBall({std::cos(a) * radius, height, std::sin(a) * radius}, 0.28f, 3, 5, color);
  }
}

void Bolt(MeshBuilder& b, Color color) {
  // Five corners running downwards from 7 to 0.5 make four strokes, so the loop stops one corner
  // short of the end.
  const glm::vec3 points[] = {{0, 7, 0}, {0.8f, 5.2f, 0}, {-0.4f, 4.2f, 0}, {0.6f, 2.0f, 0}, {0, 0.5f, 0}};
  for (int i = 0; i + 1 < 5; ++i) {
    const glm::vec3 mid = (points[i] + points[i + 1]) * 0.5f;
    const glm::vec3 along = points[i + 1] - points[i];
    // Negating y measures the tilt from straight down. The first stroke runs (0.8, -1.8), which
    // gives atan2(0.8, 1.8), about 24 degrees, and its box is 1.97 long.
    const float tilt = std::atan2(along.x, -along.y);
    // Each stroke is an upright box turned about its own middle to run between two corners.
    const glm::mat4 turn = glm::translate(glm::mat4(1.0f), mid) *
                           glm::rotate(glm::mat4(1.0f), tilt, glm::vec3(0, 0, 1)) *
                           glm::translate(glm::mat4(1.0f), -mid);
    b.AddBox(mid, {0.35f, glm::length(along), 0.35f}, color, turn);
  }
}

}  // namespace

void RegisterCarEffectTemplates(World& world) {
  Pool& pool = world.GetPools().Get(CarParticleControl::kPoolName);
  const Color gold{1.0f, 0.85f, 0.2f, 0.9f}, orange{1.0f, 0.5f, 0.1f, 0.85f}, cyan{0.3f, 0.9f, 1.0f, 0.35f};
  // The shapes run later, when the pool first spawns an effect, so they keep copies of the colours.
  const EffectLook looks[] = {
      {"FX_taihen01", Blend::Transparent, [](MeshBuilder& b) { b.AddBox({0, 0.05f, -1.2f}, {0.5f, 0.04f, 2.4f}, {0.05f, 0.05f, 0.05f, 0.5f}); }},
      {"FX_huohua02", Blend::Additive, [=](MeshBuilder& b) { Stars(b, gold, 0.5f, 0.3f, 5); }, 720.0f},
      {"explosion", Blend::Additive, [=](MeshBuilder& b) { b.AddBall({0, 1.5f, 0}, 2.2f, 5, 8, orange); }, 0.0f, 20.0f},
      {"FX_baozha01_hg", Blend::Additive, [=](MeshBuilder& b) { b.AddBall({0, 1.5f, 0}, 3.0f, 5, 8, orange); }, 0.0f, 25.0f},
      {"FX_wudijiasu01_hg", Blend::Additive,
       [](MeshBuilder& b) {
         // The turn works about the node's origin, so it moves the cone's base too: a quarter turn
         // about X takes (0, 1, -2) to (0, 2, 1). The negative height then points along -Z,
         // towards the kart's rear.
         b.AddCone({0, 1.0f, -2.0f}, 1.6f, -4.5f, 10, {0.35f, 0.6f, 1.0f, 0.6f},
                   glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
       },
       0.0f, 30.0f},
      {"FX_hudun02", Blend::Transparent, [=](MeshBuilder& b) { b.AddBall({0, 1.2f, -1.0f}, 3.2f, 6, 10, cyan); }, 40.0f, 6.0f},
      {"FX_citie01_hg", Blend::Additive,
       [](MeshBuilder& b) { b.AddCylinder({0, 0.1f, -1.0f}, 4.0f, 0.15f, 16, {0.8f, 0.3f, 1.0f, 0.6f}); }, 180.0f},
      {"FX_shandian01_hg", Blend::Additive, [](MeshBuilder& b) { Bolt(b, {1.0f, 1.0f, 0.4f, 0.95f}); }, 0.0f, 30.0f},
      {"FX_xuanyun01_hg", Blend::Additive, [=](MeshBuilder& b) { Stars(b, gold, 1.0f, 2.8f, 5); }, 240.0f},
      {"FX_bianda01_hg", Blend::Additive,
       [](MeshBuilder& b) { b.AddCylinder({0, 0.1f, -1.0f}, 3.0f, 0.2f, 14, {0.4f, 1.0f, 0.4f, 0.6f}); }, 0.0f, 12.0f},
      {"FX_jinbi01_hg", Blend::Additive, [=](MeshBuilder& b) { Stars(b, gold, 0.9f, 1.2f, 6); }, 540.0f, 18.0f},
      {"FX_chidaoju01_hg", Blend::Additive, [](MeshBuilder& b) { Stars(b, {1, 1, 1, 0.9f}, 1.2f, 1.5f, 6); }, 360.0f},
  };
  for (const EffectLook& look : looks) Register(pool, look);
  // Each pass adds one effect to each family with the number as suffix, so type 3 gives
  // "FX_attack_3". The shapes are the same for all five numbers; only the names differ.
  for (int type = 1; type <= 5; ++type) {
    std::string suffix("_");
    suffix += std::to_string(type);
    Register(pool, {"FX_shapespeedup" + suffix, Blend::Additive,
                    [](MeshBuilder& b) {
                      b.AddCone({0, 2.0f, -2.0f}, 2.0f, -5.0f, 10, {1.0f, 0.6f, 0.2f, 0.6f},
                                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
                    },
                    0.0f, 30.0f});
    Register(pool, {"FX_attack" + suffix, Blend::Additive,
                    [=](MeshBuilder& b) { b.AddBall({0, 2.5f, 3.0f}, 1.5f, 4, 8, orange); }, 0.0f, 25.0f});
    Register(pool, {"FX_attackdunvo" + suffix, Blend::Additive,
                    [](MeshBuilder& b) { b.AddCylinder({0, 0.2f, 0}, 6.0f, 0.3f, 18, {1.0f, 0.4f, 0.2f, 0.5f}); }, 90.0f});
  }
}
