#pragma once
#include <string_view>

#include "platform/Component.h"
#include "platform/NodeHandle.h"

namespace orvik {
class Node;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// One level's marker on the level map: its number, its picture (the track's icon once won,
// the player's head while it is the level to beat, a lock beyond), and its stars.
class LevelSelectItem : public orvik::Component {
 public:
  static constexpr int kStars = 3;

  orvik::UIButton* goLevelButton = nullptr;
  orvik::UISprite* IconHeadImage = nullptr;
  orvik::UISprite* IconHeadGrayImage = nullptr;
  orvik::UISprite* IconImage = nullptr;
  orvik::NodeHandle LevelPS;
  orvik::NodeHandle StarContainer;
  orvik::NodeHandle YellowStarTran;
  orvik::UIText* LevelText = nullptr;
  int levelId = 0;
  bool lockFlag = true;

  // Numbers below 10 get a leading zero: "07".
  static std::string LevelLabel(int level);

  void SetLevelText(int level);
  void SetStarCount(int count);
  void ShowStar(bool shown);
  void SetButtonEnable(bool enable);
  void SetLockFlag(bool locked) { lockFlag = locked; }
  void SetIconImage(std::string_view name);
  void SetIconHeadImage(std::string_view name);
  void SetIconHeadGrayImage(std::string_view name);
  void ShowLevelPS();
  void LevelOnClick();
  void Update() override;

  // The marker as the template "LevelItem" builds it.
  static orvik::Node& Build(orvik::World& world);
};
