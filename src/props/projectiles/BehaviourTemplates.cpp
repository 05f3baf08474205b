/*
 * Builds the pooled nodes of the attacking props. Register walks kNames and gives the pool a
 * builder for each name: Base makes the node, Build adds the behaviour and its volume by name, and
 * the view's dress comes last. The user and the launch values are not set here; they are given to
 * the behaviour once it is taken out.
 */
#include "props/projectiles/BehaviourTemplates.h"

#include <string>

#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/Pool.h"
#include "platform/World.h"
#include "props/projectiles/BananaBehaviour.h"
#include "props/projectiles/CarriedBehaviours.h"
#include "props/projectiles/FlyBmobBehaviour.h"
#include "props/projectiles/LightingBehaviour.h"
#include "props/projectiles/MineBehaviour.h"
#include "props/projectiles/MissileBehaviour.h"
#include "props/projectiles/TurtleShellBehaviour.h"

using namespace orvik;

namespace {

// Projectiles stay off the car layer and out of the drivers' look-ahead rays.
Node& Base(World& world, std::string_view name) {
  Node& node = world.CreateNode(name);
  node.tag = "Prop";
  node.layer = PhysicsLayers::IgnoreRaycast;
  return node;
}

void Sphere(Node& node, float radius, glm::vec3 center) {
  SphereCollider& volume = node.AddComponent<SphereCollider>();
  // As a trigger the volume reports the cars it meets without pushing them.
  volume.isTrigger = true;
  volume.radius = radius;
  volume.center = center;
}

void Box(Node& node, glm::vec3 size, glm::vec3 center) {
  BoxCollider& volume = node.AddComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = size;
  volume.center = center;
}

// The names must match kNames letter for letter: one that fits no branch leaves a bare node
// without a behaviour. Mine and fly bomb get no volume because they look for cars with CarsWithin
// when they blow up, and the lightning bolt touches none.
void Build(Node& node, std::string_view name) {
  if (name == "MissileBehaviour") {
    node.AddComponent<MissileBehaviour>();
    Sphere(node, 1.0f, {0.0f, 0.8f, 0.0f});
  } else if (name == "GreenTurtleShellBehaviour" || name == "RedTurtleShellBehaviour") {
    // Both shells are the same component, and only the name decides the type, so a pooled shell
    // keeps its colour.
    node.AddComponent<TurtleShellBehaviour>().shellType = name == "RedTurtleShellBehaviour"
                                                              ? TurtleShellBehaviour::ShellType::Red
                                                              : TurtleShellBehaviour::ShellType::Green;
    Sphere(node, 1.2f, {0.0f, 0.6f, 0.0f});
  } else if (name == "MineBehaviour") {
    node.AddComponent<MineBehaviour>();
  } else if (name == "FlyBombBehaviour") {
    node.AddComponent<FlyBmobBehaviour>();
  } else if (name == "BananaPeelBehaviour") {
    node.AddComponent<BananaBehaviour>();
    Sphere(node, 1.2f, {0.0f, 0.5f, 0.0f});
  } else if (name == "FireBallBehaviour") {
    node.AddComponent<FireBallBehaviour>();
    Sphere(node, 4.0f, {0.0f, 1.0f, 0.8f});
  } else if (name == "GlovesBehaviour") {
    node.AddComponent<GlovesBehaviour>();
    // Set forward along z, the box runs from -0.2 to 3.8; the mushroom's below is set back and
    // runs from -3.5 to 1.5.
    Box(node, {8.0f, 2.0f, 4.0f}, {0.0f, 1.0f, 1.8f});
  } else if (name == "MushroomBehaviour") {
    node.AddComponent<MushroomBehaviour>();
    Box(node, {2.8f, 2.0f, 5.0f}, {0.0f, 1.0f, -1.0f});
  } else if (name == "LightingBehaviour") {
    node.AddComponent<LightingBehaviour>();
  }
}

}  // namespace

void BehaviourTemplates::Register(World& world, Dress dress) {
  Pool& pool = world.GetPools().Get(BehaviourBase::kPoolName);
  for (const char* name : kNames) {
    // A name already registered keeps its first template, so a repeated Register is harmless, but
    // a dress passed with the later call does not reach that template.
    if (pool.HasTemplate(name)) continue;
    pool.RegisterTemplate(name, [name, dress](World& w) -> Node& {
      Node& node = Base(w, name);
      Build(node, name);
      if (dress) dress(node, name);
      return node;
    });
  }
}
