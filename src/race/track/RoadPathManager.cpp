/*
 * Settles which track the race uses, builds its path and hangs the road and scenery models under
 * this component's node. Awake registers the instance and runs Init, which builds the path first
 * because the model builders take it as input. The models are kept as handles, through which
 * DestoryResource later removes them.
 */
#include "race/track/RoadPathManager.h"

#include "data/ConvertTool.h"
#include "data/profile/PlayerData.h"
#include "data/tables/GameLevelData.h"
#include "data/tables/RoadData.h"
#include "data/tables/WuJingScenepathData.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"
#include "race/track/TrackModelRegistry.h"

using namespace orvik;

RoadPathManager::RoadPathManager(TestTrack track)
    : isTest(true),
      sceneName(std::move(track.sceneName)),
      pathModelName(std::move(track.pathModelName)),
      pathId(track.pathId) {}

// Init's result is not passed on from here; a failed start shows in StartError.
void RoadPathManager::Awake() {
  RegisterInstance(this);
  Init();
}

void RoadPathManager::OnEnable() { RegisterInstance(this); }

void RoadPathManager::OnDestroy() { UnregisterInstance(this); }

void RoadPathManager::ChooseTrack() {
  PlayerData& profile = PlayerData::Instance();
  if (profile.IsWuJinGameMode()) {
    // One row is drawn, and the model, path and scene are all read from it, so the three belong
    // together.
    WuJingScenepathData& paths = WuJingScenepathData::Instance();
    wujinPathId = paths.DrawPathId(Device::Rules());
    pathModelName = paths.GetPathModelName(wujinPathId);
    pathId = paths.GetPathID(wujinPathId);
    sceneName = paths.GetSceneName(wujinPathId);
    return;
  }
  GameLevelData& levels = GameLevelData::Instance();
  curLevel = profile.GetSelectedLevel();
  pathModelName = levels.GetRoadModelName(curLevel);
  const std::string& road = levels.GetRoadPointID(curLevel);
  const std::optional<int> id = ConvertTool::Parse<int>(road);
  // An unreadable cell is reported and becomes road 0; Init then decides by that row's points
  // whether there is a path.
  if (!id) levels.ReportBadCell("RoadPointID", curLevel, road, "a road id");
  pathId = id.value_or(0);
  sceneName = levels.GetSceneType(curLevel);
}

bool RoadPathManager::Init() {
  if (!isTest) ChooseTrack();
  // Cleared first, so that a later successful Init does not keep an earlier failure's message.
  startError.clear();
  const std::string name = "RoadData row " + std::to_string(pathId);
  if (!path.Build(RoadData::Instance().GetPointList(pathId), name)) {
    startError = "The track of " + name + " has no path; the race cannot start";
    Log::Error("RoadPathManager: ", startError);
    return false;
  }
  // Which track a race drew is worth a line: the endless race draws its own.
  Log::Info("RoadPathManager: the race is on ", name, " (", pathModelName, " road, ", sceneName, "), ",
            static_cast<int>(path.pathLen), " long");
  LoadPathModel(pathModelName);
  LoadSceneModel(sceneName);
  return true;
}

// Gives an empty handle when no model was made. Init does not treat that as a failure, since the
// race needs only the path.
NodeHandle RoadPathManager::LoadModel(const std::string& resource) {
  Node* model = TrackModelRegistry::Build(resource, GetNode(), path);
  if (!model) return {};
  model->SetName(resource);
  return model->Handle();
}

void RoadPathManager::LoadPathModel(const std::string& modelName) {
  roadModel = LoadModel("Road/" + modelName);
}

void RoadPathManager::LoadSceneModel(const std::string& sceneModelName) {
  sceneModel = LoadModel("Environment/" + sceneModelName);
}

void RoadPathManager::DestoryResource() {
  World& world = GetWorld();
  // A model may already be gone, so each handle is checked before use, then emptied so that it no
  // longer names a destroyed node.
  for (NodeHandle* model : {&roadModel, &sceneModel}) {
    if (world.IsAlive(*model)) world.Destroy(*model);
    *model = {};
  }
}
