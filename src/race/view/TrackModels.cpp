/*
 * Registers a factory for each road and scenery name, under "Road/" and "Environment/". A factory
 * gets a parent node and a path, builds the meshes and hangs them below the parent; a scenery also
 * sets sky, sun and fog. RegisterTrackModels has to run before a model can be found by name.
 */
#include "race/view/TrackModels.h"

#include <string>

#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneRenderer.h"
#include "platform/World.h"
#include "race/track/RoadCrossings.h"
#include "race/track/TrackModelRegistry.h"
#include "race/view/SceneryMesh.h"
#include "race/view/TrackGround.h"
#include "race/view/TrackMesh.h"

using namespace orvik;

namespace {

// Read when a factory runs, not when it is registered, so a change affects only models built
// afterwards.
bool meshed = true;

// Without a current renderer the node is still created, just bare, so callers get a valid pointer
// either way. The mesh is made for this node alone, hence ownsMesh.
Node* MeshNode(Node& parent, std::string_view name, const MeshData& mesh) {
  Node& node = parent.GetWorld().CreateNode(name, &parent);
  if (Renderer* renderer = CurrentRenderer()) {
    Material material;
    node.AddComponent<MeshRenderer>(renderer->CreateMesh(mesh), material).ownsMesh = true;
  }
  return &node;
}

const Color kSea{0.16f, 0.45f, 0.72f, 1.0f};

// Keep these names in step with the tables in TrackMesh.cpp and SceneryMesh.cpp: a misspelt one
// silently gets the first look there.
const char* const kRoads[] = {"Asphalt", "Boardwalk", "Dirt", "Ice", "Cobble", "Basalt", "Sandstone", "Sand", "Neon", "Gravel"};
const char* const kSceneries[] = {"Meadow", "Hills",   "Harbour", "Canyon", "Glacier",
                                  "Downtown", "Volcano", "Coast",  "Dunes",  "NightCity", "Autumn"};

}  // namespace

void SetTrackModelsMeshed(bool value) { meshed = value; }

void RegisterTrackModels() {
  // The lambdas capture a pointer to a string literal by value, so it stays valid after the loop
  // ends.
  for (const char* road : kRoads)
    TrackModelRegistry::Register(std::string("Road/") + road, [road](Node& parent, const RoadPath& path) {
      if (!meshed) return &parent.GetWorld().CreateNode(road, &parent);
      return MeshNode(parent, road, TrackMesh::BuildRoad(path, RoadSurface::Named(road)));
    });
  for (const char* scenery : kSceneries)
    TrackModelRegistry::Register(std::string("Environment/") + scenery, [scenery](Node& parent, const RoadPath& path) {
      const SceneryStyle& style = SceneryMesh::StyleFor(scenery);
      Node* node = nullptr;
      if (meshed) {
        // By the sea the far land settles 14 below the start line and the water lies 5 below it,
        // leaving it 9 deep there.
        const TrackGround ground(path, RoadCrossings::BridgeSpans(path), style.sea ? SceneryStyle::kSeaDrop : 0.0f);
        node = MeshNode(parent, scenery, SceneryMesh::Build(path, scenery, ground));
        MeshNode(*node, "Ground", ground.BuildMesh(style.ground));
        if (style.sea)
          MeshNode(*node, "Sea", ground.BuildSheet(kSea, ground.BaseHeight() - SceneryStyle::kSeaLevel));
      } else {
        node = &parent.GetWorld().CreateNode(scenery, &parent);
      }
      // Added with or without meshes, so an unmeshed scenery still carries its light and fog
      // settings.
      SkyLight& sky = node->AddComponent<SkyLight>();
      sky.clearColor = style.sky;
      sky.sun = style.sun;
      sky.fog.enabled = true;
      sky.fog.color = style.fog;
      sky.fog.start = 120.0f;
      sky.fog.end = 650.0f;
      return node;
    });
}
