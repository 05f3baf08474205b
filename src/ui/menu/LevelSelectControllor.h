#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/NodeHandle.h"
#include "platform/Routine.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class UIScrollArea;
class UIText;
class World;
}  // namespace orvik
class LevelSelectItem;

// The level map: every level as a marker along a winding road, won levels with their stars,
// the level to beat glowing, the rest locked. Opening it from the main screen on the first
// levels goes on to the level to beat.
class LevelSelectControllor : public UIBoxBase {
 public:
  static constexpr float kVisibleLength = 460.0f;
  static constexpr float kDelayShowLevelInfo = 0.1f;
  static constexpr int kAutoOpenBelowLevel = 4;

  bool bMainInterfaceEnter = false;
  orvik::UIScrollArea* scrollArea = nullptr;
  orvik::NodeHandle LevelItemContainer;
  orvik::NodeHandle RoadItemContainer;
  orvik::NodeHandle DianJiPS;
  orvik::UIText* StarCountText = nullptr;
  int CurChallengeLevel = 1;
  std::vector<LevelSelectItem*> items;

  static LevelSelectControllor* Instance();

  void Init() override;
  void Show() override;
  void Hide() override;
  void Back() override;

  // Reads the frontier and the stars from the profile and lays out the markers.
  void InitData();
  void SetCenterPosition(const orvik::Node& marker);
  void PlayDianJiPS(glm::vec3 position);

  // A level's marker, or null.
  LevelSelectItem* Item(int level) const;

  static orvik::Node& Build(orvik::World& world);

 private:
  orvik::Routine DelayShowLevelInfo();
  // The markers' places from "Data/LevelItemJsonData", one per level.
  static std::vector<glm::vec3> LoadPositions();
  void LayRoad(const std::vector<glm::vec3>& positions);
  void SetItemState(LevelSelectItem& item, int level, const std::vector<int>& stars);
};
