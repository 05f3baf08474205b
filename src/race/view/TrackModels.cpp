#include "race/view/TrackModels.h"

#include <string>

#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "race/track/TrackModelRegistry.h"
#include "race/view/SceneryMesh.h"
#include "race/view/TrackMesh.h"

using namespace orvik;

namespace {

Node* MeshNode(Node& parent, std::string_view name, const MeshData& mesh) {
  Node& node = parent.GetWorld().CreateNode(name, &parent);
  if (Renderer* renderer = CurrentRenderer()) {
    Material material;
    node.AddComponent<MeshRenderer>(renderer->CreateMesh(mesh), material).ownsMesh = true;
  }
  return &node;
}

const char* const kRoads[] = {"Asphalt", "Boardwalk", "Dirt", "Ice", "Cobble", "Basalt"};
const char* const kSceneries[] = {"Meadow", "Hills", "Harbour", "Canyon", "Glacier", "Downtown", "Volcano"};

}  // namespace

void RegisterTrackModels() {
  for (const char* road : kRoads)
    TrackModelRegistry::Register(std::string("Road/") + road, [road](Node& parent, const RoadPath& path) {
      return MeshNode(parent, road, TrackMesh::BuildRoad(path, RoadSurface::Named(road)));
    });
  for (const char* scenery : kSceneries)
    TrackModelRegistry::Register(std::string("Environment/") + scenery, [scenery](Node& parent, const RoadPath& path) {
      const SceneryStyle& style = SceneryMesh::StyleFor(scenery);
      Node* node = MeshNode(parent, scenery, SceneryMesh::Build(path, scenery));
      MeshNode(*node, "Ground", TrackMesh::BuildGround(path, style.ground));
      SkyLight& sky = node->AddComponent<SkyLight>();
      sky.clearColor = style.sky;
      sky.fog.enabled = true;
      sky.fog.color = style.fog;
      sky.fog.start = 120.0f;
      sky.fog.end = 650.0f;
      return node;
    });
}
