#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/NodeHandle.h"
#include "ui/menu/CharacterShowcase.h"
#include "ui/menu/MenuDialog.h"

namespace orvik {
class Node;
class UIButton;
class UISprite;
class UIText;
class World;
}  // namespace orvik

// The level detail: the level's mode, its missions (done ones ticked), what it may drop, the
// character to race with, and the start button, which spends one stamina point.
class LevelInfoControllor : public MenuDialog {
 public:
  static constexpr int kTaskSlots = 3;
  static constexpr int kDropSlots = 4;
  // The start badge's little bounce before the race loads.
  static constexpr float kStartAnimSeconds = 0.35f;
  // The failure count, the levels and the character of the test drive.
  static constexpr int kTestDriveFailCount = 3;
  static constexpr int kTestDriveFirstLevel = 3;
  static constexpr int kTestDriveLastLevel = 10;
  static constexpr int kTestDriveModel = 505;
  static constexpr const char* kNoStaminaText = "Not enough stamina";
  // The missions and the character slide in from the sides as the dialog opens.
  static constexpr float kSlideSeconds = 0.3f;
  static constexpr float kSlideDistance = 160.0f;
  static constexpr glm::vec3 kLeftHome{-170.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kRightHome{250.0f, 20.0f, 0.0f};

  orvik::NodeHandle TaskContainer;
  orvik::NodeHandle DropContainer;
  orvik::UIText* LevelText = nullptr;
  orvik::UIText* ModeText = nullptr;
  orvik::UIText* StaminaText = nullptr;
  orvik::UIButton* goBackButton = nullptr;
  orvik::UIButton* goStartButton = nullptr;
  orvik::UIButton* goZaohuanButton = nullptr;
  orvik::NodeHandle LeftContent;
  orvik::NodeHandle RightContent;
  orvik::UISprite* RoleImage = nullptr;
  orvik::UIText* NameText = nullptr;
  orvik::NodeHandle LockedGO;
  orvik::NodeHandle EventMask;
  CharacterShowcase showcase;
  int levelId = 1;
  // The race about to load is the one-off test drive of the strongest character.
  bool isTestDrive = false;

  LevelInfoControllor() : MenuDialog(UISceneModuleType::LevelInfo) {}

  static LevelInfoControllor* Instance();

  void Init() override;
  void Show() override;

  void InitData(int level);
  void SetModelIndex(int index);
  void StartOnClick();
  void ZaohuanOnClick();
  void TurnToLeft() { showcase.TurnToLeft(); }
  void TurnToRight() { showcase.TurnToRight(); }
  void BackOnClick() { Back(); }

  // A mission's line: its description with "N" replaced by the target.
  static std::string MissionText(int missionId, int target, int level);

  static orvik::Node& Build(orvik::World& world);

 private:
  void SetShowcase();
  void SlideInPanels();
  void RefreshStamina();
  void LoadRace();
};
