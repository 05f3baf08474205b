#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "race/track/RoadPath.h"

// The race's track: on creation it picks the track of the race (the selected level's, or a
// drawn endless scenery), builds the path everyone drives on and loads the road model and the
// scenery around it. The path then stays fixed for the whole race; everything on the track
// asks Path() where it is.
class RoadPathManager : public orvik::Component, public orvik::SceneInstance<RoadPathManager> {
 public:
  // A development race on a track given by hand instead of by the level tables.
  struct TestTrack {
    int pathId = 1;
    std::string pathModelName;
    std::string sceneName;
  };

  RoadPathManager() = default;
  explicit RoadPathManager(TestTrack track);

  // Set by the TestTrack constructor: Init keeps pathId, pathModelName and sceneName.
  bool isTest = false;
  int curLevel = 0;
  std::string sceneName;
  std::string pathModelName;
  int pathId = 0;
  // The endless race's WuJingScenepathData row, kept for its lap budgets.
  int wujinPathId = 1;
  orvik::NodeHandle roadModel;
  orvik::NodeHandle sceneModel;

  const RoadPath& Path() const { return path; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Chooses the track, builds the path and loads the models. False when the track has no
  // path: the race must not start, and StartError says why.
  bool Init();
  const std::string& StartError() const { return startError; }

  void LoadPathModel(const std::string& modelName);
  void LoadSceneModel(const std::string& sceneModelName);
  // Removes the road model and the scenery (the path stays until the scene ends).
  void DestoryResource();

 private:
  void ChooseTrack();
  orvik::NodeHandle LoadModel(const std::string& resource);

  RoadPath path;
  std::string startError;
};
