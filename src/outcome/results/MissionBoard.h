#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "shared/MissionType.h"
#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "race/session/GameData.h"

namespace orvik {
class Node;
class UIText;
}  // namespace orvik

// The level's missions on the race screen. It follows each mission's progress live from the
// race counters of GameData and counts the stars: a collecting mission (coins, props used,
// speed-ups, traffic smashed) is achieved the moment its count reaches the target, even if
// the race is then lost; the others (time left, rank, crashes, hits taken) are judged by
// CheckMission when the race is won. Each achieved mission is one star.
//
// A rank race is won at the rank of the level's ranking mission (5th or better without one):
// the board hands that rank to the race manager.
class MissionBoard : public orvik::Component, public orvik::SceneInstance<MissionBoard> {
 public:
  static constexpr int kDefaultMinRank = 5;

  struct MissionStruct {
    int id = 0;
    MissionType type = MissionType::LimitTime;
    std::string icon;
    float curNum = 0.0f;
    float maxNum = 0.0f;
    bool isComplete = false;
    orvik::NodeHandle showTrans;
    orvik::UIText* countText = nullptr;
    orvik::UIText* desText = nullptr;
  };

  // The rows placed on the panel, one per mission slot; a level's missions beyond them are
  // followed and judged but not shown.
  std::vector<orvik::NodeHandle> tranMissionList;
  std::vector<MissionStruct> missionList;
  int minRank = kDefaultMinRank;
  int iCurLevel = 0;
  bool isUpdateLimitTimeCheck = false;

  static constexpr int kRows = 3;

  // The board's panel with its rows (children "Icon", "Desc", "Count", "Complete") under
  // `parent`, its top-left corner at `topLeft`.
  static MissionBoard& Create(orvik::Node& parent, glm::vec2 topLeft);

  void Awake() override { RegisterInstance(this); }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Judges the missions decided at the finish; the race controller calls it on a win.
  void CheckMission();
  // Whether the level asks for a mission of this kind that the race has not achieved yet.
  bool IsOpen(MissionType type) const;

 private:
  MissionStruct* Find(MissionType type);
  void OnProgress(MissionType type, int value);
  void Refresh(MissionStruct& mission);
  void UpdateTimeLeft();
  void Achieve(MissionStruct& mission);
  void Subscribe(GameData& data, MissionType type);

  struct Subscription {
    GameData::DataChangeHandle<int>* event = nullptr;
    GameData::DataChangeHandle<int>::Id id = 0;
  };
  std::vector<Subscription> subscriptions;
};
