#include <benchmark/benchmark.h>

#include <string>

#include "platform/MeshRenderer.h"
#include "platform/Node.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"

namespace {

using namespace orvik;

// A kart as the race builds one: a body, four wheels on their axles and a driver whose
// limbs hang three levels down, every part a mesh.
void AddKart(World& world, int number) {
  Node& kart = world.CreateNode("Kart" + std::to_string(number));
  kart.localPosition = {number * 3.0f, 0.0f, number * 2.0f};
  kart.localRotation = glm::angleAxis(0.3f * number, glm::vec3(0.0f, 1.0f, 0.0f));
  Node& body = world.CreateNode("Body", &kart);
  body.AddComponent<MeshRenderer>(1, Material{});
  for (int i = 0; i < 4; ++i) {
    Node& axle = world.CreateNode("Axle", &body);
    axle.localPosition = {i % 2 ? 0.8f : -0.8f, 0.3f, i / 2 ? 1.2f : -1.2f};
    Node& wheel = world.CreateNode("Wheel", &axle);
    wheel.localRotation = glm::angleAxis(0.1f * i, glm::vec3(1.0f, 0.0f, 0.0f));
    wheel.AddComponent<MeshRenderer>(2, Material{});
  }
  Node& driver = world.CreateNode("Driver", &body);
  driver.localPosition = {0.0f, 0.9f, -0.2f};
  driver.AddComponent<MeshRenderer>(3, Material{});
  for (int side = 0; side < 2; ++side) {
    Node& arm = world.CreateNode("Arm", &driver);
    arm.localPosition = {side ? 0.3f : -0.3f, 0.4f, 0.0f};
    arm.AddComponent<MeshRenderer>(4, Material{});
    Node& forearm = world.CreateNode("Forearm", &arm);
    forearm.localPosition = {0.0f, -0.3f, 0.2f};
    forearm.AddComponent<MeshRenderer>(4, Material{});
    Node& hand = world.CreateNode("Hand", &forearm);
    hand.localPosition = {0.0f, -0.2f, 0.2f};
    hand.AddComponent<MeshRenderer>(5, Material{});
  }
}

// The 3D part of a frame of a five-kart race: 60 meshes in trees four and five levels deep.
void BM_SceneDrawListFiveKarts(benchmark::State& state) {
  World world;
  for (int i = 0; i < 5; ++i) AddKart(world, i);
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    BuildSceneDrawList(world, list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(list.items.size()));
}
BENCHMARK(BM_SceneDrawListFiveKarts);

}  // namespace
