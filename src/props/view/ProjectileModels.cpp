/*
 * Gives pooled projectiles and kart-borne props their looks and shows the blasts. Dress picks a
 * builder by template name; the builder hangs child nodes with shared meshes under the node, and
 * small components then turn, blink, scale or hide those children on frame time. A template's
 * behaviour component has to be in place before Dress, as the mine and bomb builders look it up.
 * PlayBlast takes its node from a pool, and BlastLife returns it there once it has swollen.
 */
#include "props/view/ProjectileModels.h"

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/InterpolatedNode.h"
#include "platform/MeshBuilder.h"
#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/Pool.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "props/projectiles/FlyBmobBehaviour.h"
#include "props/projectiles/MineBehaviour.h"

using namespace orvik;

namespace {

// PlayBlast spawns from this pool and BlastLife returns to it, so both must use the same name.
constexpr const char* kBlastPool = "CarParticlePool";
constexpr float kBlastTime = 0.8f;

const Color kRed{0.9f, 0.12f, 0.1f, 1.0f};
const Color kWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Color kBlack{0.1f, 0.1f, 0.12f, 1.0f};
const Color kSmoke{0.75f, 0.75f, 0.78f, 0.45f};
const Color kYellow{1.0f, 0.86f, 0.15f, 1.0f};

// Along +Z instead of +Y, for shapes that point the way they fly.
const glm::mat4 kAlongZ = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0));

Node& Model(Node& parent, const std::string& meshName, const std::function<void(MeshBuilder&)>& shape,
            Blend blend = Blend::Opaque, Shading shading = Shading::Lit) {
  Node& node = parent.GetWorld().CreateNode(meshName, &parent);
  // Meshes are shared by name, so anything baked into one, such as a shell's colour, needs a name
  // of its own. The node comes back even without a mesh.
  if (const MeshId mesh = SharedMesh(meshName, shape); mesh != kNoMesh) {
    Material material;
    material.shading = shading;
    material.blend = blend;
    // Blended shapes are drawn from both sides, as their far walls can be seen through the near
    // ones.
    material.doubleSided = blend != Blend::Opaque;
    node.AddComponent<MeshRenderer>(mesh, material);
  }
  return node;
}

// Turns its node about the local up axis, on frame time: only the look moves.
class Spin : public Component {
 public:
  explicit Spin(float degreesPerSecond) : rate(degreesPerSecond) {}
  void Update() override {
    // The wrap at 360 keeps the angle small, so a long-lived node does not lose float precision.
    angle = std::fmod(angle + rate * GetWorld().time.deltaTime, 360.0f);
    GetNode().localRotation = glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0));
  }

 private:
  float rate;
  float angle = 0.0f;
};

// Switches its node on and off, a warning light.
class Blink : public Component {
 public:
  explicit Blink(float perSecond) : rate(perSecond) {}
  void Update() override {
    age += GetWorld().time.deltaTime;
    // At a rate of 4, each quarter second is lit for its first 0.125 s and dark for the rest.
    const bool lit = std::fmod(age * rate, 1.0f) < 0.5f;
    if (MeshRenderer* light = GetComponent<MeshRenderer>()) light->SetEnabled(lit);
  }

 private:
  float rate;
  float age = 0.0f;
};

// Breathes its node's size: smoke puffs, the punching gloves.
class Pulse : public Component {
 public:
  Pulse(float rate, float amount, float phase) : rate(rate), amount(amount), phase(phase) {}
  void Update() override {
    age += GetWorld().time.deltaTime;
    // An amount of 0.35 swings the size between 0.65 and 1.35. The node's scale is overwritten, so
    // a lasting scale has to sit on a parent or in the mesh.
    GetNode().localScale = glm::vec3(1.0f + amount * std::sin(age * rate + phase));
  }

 private:
  float rate, amount, phase;
  float age = 0.0f;
};

// A mine out of sight at the top of its throw hides its model.
class MineView : public Component {
 public:
  MineView(MineBehaviour& mine, Node& model) : mine(mine), model(model.Handle()) {}
  void Update() override {
    if (Node* shown = GetWorld().Get(model)) shown->SetActive(mine.ModelsShown());
  }

 private:
  MineBehaviour& mine;
  NodeHandle model;
};

// A falling bomb's shadow on the road where it will land, darker and larger as it comes.
class BombShadow : public Component {
 public:
  explicit BombShadow(FlyBmobBehaviour& bomb) : bomb(bomb) {}
  void LateUpdate() override {
    Node& self = GetNode();
    // The shadow is a child of the bomb and would travel and tilt with it, so its world place and
    // rotation are set anew each frame. The 0.08 lifts it off the road surface.
    self.SetWorldPosition(bomb.endPos + glm::vec3(0.0f, 0.08f, 0.0f));
    self.SetWorldRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A flyTime of 0 counts as landed, which avoids dividing by zero. With startTime 0.5 and
    // flyTime 2, t is 0.25 and the shadow is scaled by 0.6; it ends at 1.2.
    const float t = bomb.flyTime > 0.0f ? std::min(bomb.startTime / bomb.flyTime, 1.0f) : 1.0f;
    self.localScale = glm::vec3(0.4f + 0.8f * t, 1.0f, 0.4f + 0.8f * t);
  }

 private:
  FlyBmobBehaviour& bomb;
};

// A blast that swells and is gone.
class BlastLife : public Component {
 public:
  // Blast nodes are used again, so the age has to start over each time one is enabled.
  void OnEnable() override { age = 0.0f; }
  void Update() override {
    age += GetWorld().time.deltaTime;
    // Grows from 0.6 to 2.0 over the life; at 0.4 s it is 1.3.
    GetNode().localScale = glm::vec3(0.6f + 1.4f * age / kBlastTime);
    if (age < kBlastTime) return;
    Pool& pool = GetWorld().GetPools().Get(kBlastPool);
    if (pool.IsSpawned(GetNode())) pool.Despawn(GetNode());
  }

 private:
  float age = 0.0f;
};

void Missile(Node& node) {
  Node& body = Model(node, "missile", [](MeshBuilder& b) {
    b.AddCylinder({0, 0, -1.2f}, 0.35f, 2.2f, 10, kRed, glm::translate(glm::mat4(1.0f), {0, 0.9f, 0}) * kAlongZ);
    b.AddCone({0, 0, 1.0f}, 0.35f, 0.8f, 10, kWhite, glm::translate(glm::mat4(1.0f), {0, 0.9f, 0}) * kAlongZ);
    for (float side : {-1.0f, 1.0f}) {
      b.AddBox({side * 0.45f, 0.9f, -1.0f}, {0.5f, 0.08f, 0.5f}, kWhite);
      b.AddBox({0, 0.9f + side * 0.45f, -1.0f}, {0.08f, 0.5f, 0.5f}, kWhite);
    }
  });
  body.localScale = glm::vec3(2.2f);
  // The puffs hang on the missile's node, not on the body, so the body's 2.2 scale does not
  // stretch their spacing: they sit at -3.6, -5.4, -7.2 and -9.0. The shift of 1.3 in phase makes
  // them swell one after another.
  for (int puff = 0; puff < 4; ++puff) {
    Node& smoke = Model(node, "missile_smoke", [](MeshBuilder& b) { b.AddBall({0, 1.6f, 0}, 0.9f, 3, 6, kSmoke); },
                        Blend::Transparent, Shading::Unlit);
    smoke.localPosition = {0.0f, 0.0f, -3.6f - 1.8f * puff};
    smoke.AddComponent<Pulse>(14.0f, 0.35f, 1.3f * puff);
  }
}

void Shell(Node& node, bool red) {
  const Color shell = red ? Color{0.92f, 0.12f, 0.12f, 1.0f} : Color{0.15f, 0.8f, 0.25f, 1.0f};
  Node& model = Model(node, red ? "shell_red" : "shell_green", [shell](MeshBuilder& b) {
    b.AddBall({0, 0.55f, 0}, 1.0f, 4, 10, shell, glm::scale(glm::mat4(1.0f), {1.0f, 0.6f, 1.0f}));
    b.AddCylinder({0, 0.05f, 0}, 1.05f, 0.3f, 14, kWhite);
    for (int spot = 0; spot < 5; ++spot) {
      const float a = 6.2831853f * spot / 5.0f;
      b.AddBox({0.55f * std::cos(a), 0.95f, 0.55f * std::sin(a)}, {0.3f, 0.2f, 0.3f}, kWhite);
    }
  });
  model.localScale = glm::vec3(1.8f);
  // Half a turn every half second.
  model.AddComponent<Spin>(360.0f);
}

void Mine(Node& node) {
  Node& model = Model(node, "mine", [](MeshBuilder& b) {
    b.AddBall({0, 1.0f, 0}, 1.0f, 4, 8, kBlack);
    const glm::vec3 spikes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (const glm::vec3& d : spikes) {
      // The cone is built pointing up, and the quaternion turns up onto d; for the spike straight
      // down, glm picks a perpendicular axis for the half turn. The base sits 0.9 from the centre,
      // inside the ball of radius 1, so no gap shows.
      const glm::mat4 turn = glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.0f, 0) + d * 0.9f) *
                             glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), d));
      b.AddCone({0, 0, 0}, 0.25f, 0.6f, 6, {0.35f, 0.35f, 0.4f, 1.0f}, turn);
    }
  });
  model.localScale = glm::vec3(1.5f);
  // A child of the model, not of the mine, so it takes the model's scale and vanishes with it when
  // MineView hides it.
  Node& light = Model(model, "mine_light", [](MeshBuilder& b) { b.AddBall({0, 2.05f, 0}, 0.28f, 3, 6, {1, 0.1f, 0.1f, 1}); },
                      Blend::Additive, Shading::Unlit);
  light.AddComponent<Blink>(4.0f);
  // MineView sits on the mine's node, because on the model it hides it would be switched off along
  // with it.
  if (MineBehaviour* mine = node.GetComponent<MineBehaviour>()) node.AddComponent<MineView>(*mine, model);
}

void Bomb(Node& node) {
  Node& model = Model(node, "flybomb", [](MeshBuilder& b) {
    b.AddBall({0, 0, 0}, 1.0f, 4, 8, kBlack, glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, 1.3f}));
    b.AddCylinder({0, -0.15f, 0}, 1.02f, 0.3f, 10, kRed, kAlongZ);
    for (float side : {-1.0f, 1.0f}) {
      b.AddBox({side * 0.4f, 0, -1.4f}, {0.7f, 0.08f, 0.6f}, kRed);
      b.AddBox({0, side * 0.4f, -1.4f}, {0.08f, 0.7f, 0.6f}, kRed);
    }
  });
  model.localScale = glm::vec3(1.4f);
  // The shadow reads the landing point from the bomb's behaviour, so without that component none
  // is made.
  if (FlyBmobBehaviour* bomb = node.GetComponent<FlyBmobBehaviour>()) {
    Node& shadow = Model(node, "bomb_shadow", [](MeshBuilder& b) { b.AddCylinder({0, 0, 0}, 2.2f, 0.05f, 16, {0, 0, 0, 0.45f}); },
                         Blend::Transparent, Shading::Unlit);
    shadow.AddComponent<BombShadow>(*bomb);
  }
}

void Banana(Node& node) {
  Node& peel = Model(node, "banana_peel", [](MeshBuilder& b) {
    for (int leaf = 0; leaf < 3; ++leaf) {
      const float a = glm::radians(120.0f * leaf + 30.0f);
      // Read right to left: the leaf is tilted so that its outer end rises, turned to its
      // direction of 30, 150 or 270 degrees, and lifted by 0.3.
      const glm::mat4 turn = glm::translate(glm::mat4(1.0f), {0, 0.3f, 0}) *
                             glm::rotate(glm::mat4(1.0f), a, glm::vec3(0, 1, 0)) *
                             glm::rotate(glm::mat4(1.0f), glm::radians(-20.0f), glm::vec3(1, 0, 0));
      b.AddBall({0, 0, 0.9f}, 0.5f, 3, 6, kYellow, turn * glm::scale(glm::mat4(1.0f), {0.9f, 0.35f, 2.0f}));
    }
    b.AddBall({0, 0.5f, 0}, 0.45f, 3, 6, kYellow);
    b.AddBox({0, 0.95f, 0}, {0.2f, 0.35f, 0.2f}, {0.35f, 0.22f, 0.05f, 1.0f});
  });
  peel.localScale = glm::vec3(1.7f);
}

void FireBalls(Node& node) {
  // An empty node in the middle carries the spin, so the three balls circle it at a radius of 3.2
  // while their own local positions stay fixed.
  Node& ring = node.GetWorld().CreateNode("fireballs", &node);
  ring.localPosition = {0.0f, 1.0f, 0.8f};
  for (int ball = 0; ball < 3; ++ball) {
    const float a = 6.2831853f * ball / 3.0f;
    Node& fire = Model(ring, "fireball", [](MeshBuilder& b) {
      b.AddBall({0, 0, 0}, 0.8f, 3, 8, {1.0f, 0.32f, 0.0f, 1.0f});
      b.AddBall({0, 0.25f, -0.45f}, 0.5f, 3, 6, {1.0f, 0.75f, 0.1f, 1.0f});
    }, Blend::Opaque, Shading::Unlit);
    fire.localPosition = {3.2f * std::cos(a), 0.0f, 3.2f * std::sin(a)};
    fire.AddComponent<Pulse>(18.0f, 0.2f, a);
  }
  ring.AddComponent<Spin>(300.0f);
}

void Gloves(Node& node) {
  for (float side : {-1.0f, 1.0f}) {
    Node& glove = Model(node, "glove", [](MeshBuilder& b) {
      b.AddBall({0, 0, 0.2f}, 0.8f, 4, 8, kRed, glm::scale(glm::mat4(1.0f), {1.0f, 0.9f, 1.2f}));
      b.AddBall({0.55f, 0.1f, 0.3f}, 0.35f, 3, 6, kRed);
      b.AddCylinder({0, 0, -0.9f}, 0.55f, 0.6f, 10, kWhite, kAlongZ);
    });
    glove.localPosition = {side * 2.3f, 1.3f, 3.6f};
    // Half a cycle apart: while one glove is at 1.25, the other is at 0.75.
    glove.AddComponent<Pulse>(10.0f, 0.25f, side > 0.0f ? 0.0f : 3.1416f);
  }
}

void MushroomCap(Node& node) {
  Node& cap = Model(node, "mushroom_cap", [](MeshBuilder& b) {
    b.AddCylinder({0, 2.6f, -1.0f}, 0.35f, 0.7f, 8, {0.95f, 0.9f, 0.8f, 1.0f});
    b.AddBall({0, 3.4f, -1.0f}, 1.2f, 4, 10, {0.9f, 0.1f, 0.15f, 1.0f}, glm::scale(glm::mat4(1.0f), {1.0f, 0.55f, 1.0f}));
    for (int spot = 0; spot < 5; ++spot) {
      const float a = 6.2831853f * spot / 5.0f;
      b.AddBall({0.7f * std::cos(a), 3.75f, -1.0f + 0.7f * std::sin(a)}, 0.22f, 2, 6, kWhite);
    }
  });
  cap.AddComponent<Pulse>(6.0f, 0.08f, 0.0f);
}

void Bolt(Node& node) {
  Model(node, "lightning_bolt", [](MeshBuilder& b) {
    const glm::vec3 points[] = {{0, 9, 0}, {1.2f, 6.5f, 0}, {-0.6f, 5.2f, 0}, {0.9f, 2.4f, 0}, {0, 0.3f, 0}};
    for (int i = 0; i + 1 < 5; ++i) {
      const glm::vec3 mid = (points[i] + points[i + 1]) * 0.5f;
      const glm::vec3 along = points[i + 1] - points[i];
      // Turns the box about its own middle. The angle is measured from straight down: the first
      // stretch runs 1.2 across and 2.5 down, which gives about 26 degrees and a box about 2.77
      // long.
      const glm::mat4 turn = glm::translate(glm::mat4(1.0f), mid) *
                             glm::rotate(glm::mat4(1.0f), std::atan2(along.x, -along.y), glm::vec3(0, 0, 1)) *
                             glm::translate(glm::mat4(1.0f), -mid);
      b.AddBox(mid, {0.5f, glm::length(along), 0.5f}, {1.0f, 0.9f, 0.1f, 1.0f}, turn);
    }
  }, Blend::Opaque, Shading::Unlit);
}

void RegisterBlasts(Pool& pool) {
  struct Look {
    const char* name;
    float radius;
    Color color;
  };
  // The first and last names are those that the missile and the shells pass to PlayEffect.
  const Look looks[] = {{"FX_daodan02_hg", 3.0f, {1.0f, 0.55f, 0.1f, 0.85f}},
                        {"FX_baozha02_hg", 5.0f, {1.0f, 0.4f, 0.05f, 0.8f}},
                        {"explosion", 2.2f, {1.0f, 0.5f, 0.1f, 0.85f}}};
  for (const Look& look : looks) {
    // PlayBlast comes through here on each call, so templates already in the pool are skipped.
    if (pool.HasTemplate(look.name)) continue;
    // look is captured by value because the pool keeps the builder after this array is gone.
    pool.RegisterTemplate(look.name, [look](World& world) -> Node& {
      Node& node = world.CreateNode(look.name);
      Model(node, std::string(look.name) + "_blast", [look](MeshBuilder& b) {
        b.AddBall({0, 0, 0}, look.radius, 5, 10, look.color);
        b.AddBall({0, 0, 0}, look.radius * 0.6f, 4, 8, {1.0f, 0.95f, 0.5f, 0.9f});
      }, Blend::Additive, Shading::Unlit);
      node.AddComponent<BlastLife>();
      return node;
    });
  }
}

}  // namespace

void ProjectileModels::Dress(Node& node, std::string_view templateName) {
  // What flies on its own moves in the fixed step: it is drawn between its last two steps.
  // The peel lies still, and what rides on a kart is drawn with the kart.
  const bool flies = templateName == "MissileBehaviour" || templateName == "GreenTurtleShellBehaviour" ||
                     templateName == "RedTurtleShellBehaviour" || templateName == "MineBehaviour" ||
                     templateName == "FlyBombBehaviour";
  if (flies) node.AddComponent<InterpolatedNode>();
  // A name that none of these branches knows gets no model and no warning.
  if (templateName == "MissileBehaviour") Missile(node);
  else if (templateName == "GreenTurtleShellBehaviour") Shell(node, false);
  else if (templateName == "RedTurtleShellBehaviour") Shell(node, true);
  else if (templateName == "MineBehaviour") Mine(node);
  else if (templateName == "FlyBombBehaviour") Bomb(node);
  else if (templateName == "BananaPeelBehaviour") Banana(node);
  else if (templateName == "FireBallBehaviour") FireBalls(node);
  else if (templateName == "GlovesBehaviour") Gloves(node);
  else if (templateName == "MushroomBehaviour") MushroomCap(node);
  else if (templateName == "LightingBehaviour") Bolt(node);
}

void ProjectileModels::PlayBlast(World& world, std::string_view effectName, const glm::vec3& at) {
  Pool& pool = world.GetPools().Get(kBlastPool);
  RegisterBlasts(pool);
  Node* blast = pool.Spawn(effectName);
  // Without a node for this name, no blast is shown. The caller has nothing to return, as
  // BlastLife despawns the node itself.
  if (!blast) return;
  blast->SetWorldPosition(at);
}
