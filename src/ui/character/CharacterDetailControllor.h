#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "data/profile/PlayerDataChangeHandler.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "ui/property/ShopDialog.h"
#include "ui/property/ShopParts.h"

namespace orvik {
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// The character screen: browse the characters, see what the next level gives, unlock one
// ("Refit") or upgrade it ("Buy"), and pick the one to race with.
class CharacterDetailControllor : public ShopDialog, public orvik::SceneInstance<CharacterDetailControllor> {
 public:
  CharacterDetailControllor() : ShopDialog(UISceneModuleType::CharacterDetail) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  // One id per offered type: the owned id, or type × 100 when not owned.
  std::vector<int> modelAllStateIds;
  std::vector<int> playerModelStateIds;
  int modelIndex = 0;
  int modelCount = 0;
  int modelType = 0;
  int modelLevel = 0;
  int maxLevel = 0;
  int skillLevel = 0;
  std::string upgradeType;
  int upgradeCount = 0;
  int iCurModelId = 0;

  // What the template made; the controller fills it.
  struct ValueRow {
    orvik::UIText* text = nullptr;
    orvik::UISprite* currentBar = nullptr;
    orvik::UISprite* nextBar = nullptr;
  };
  struct Parts {
    orvik::UIText* titleText = nullptr;
    orvik::UIText* descText = nullptr;
    orvik::UISprite* roleIcon = nullptr;
    orvik::UISprite* lockIcon = nullptr;
    orvik::UIText* stateText = nullptr;
    std::array<ValueRow, 3> values{};  // top speed, acceleration, robot time
    orvik::UISprite* skillIcon = nullptr;
    orvik::UIText* skillNameText = nullptr;
    orvik::UIText* skillDescText = nullptr;
    orvik::UIText* skillLevelText = nullptr;
    orvik::UIButton* actionButton = nullptr;
    orvik::UIText* actionLabel = nullptr;
    orvik::UIText* actionHint = nullptr;
    ShopParts::PriceTag actionPrice;
    orvik::UIText* maxLevelMarker = nullptr;
    orvik::UIText* upgradeCountText = nullptr;
    orvik::UIButton* driveButton = nullptr;
    orvik::UIText* drivingText = nullptr;
    orvik::UIText* noticeText = nullptr;
    orvik::NodeHandle pageDots;
  } parts;

  void Init() override;
  void OnDestroy() override;
  void Show() override;
  void Back() override { BackOnClick(); }

  void InitData();
  // The shown entry (0-based; outside the list wraps into it).
  void SetModelIndex(int index);
  void TurnToLeft();
  void TurnToRight();
  void SetButtonData();
  void SetModelInfo(int id);
  // Unlocks or upgrades the shown character, paying the price the action button shows.
  void UpgradeModelEvent();
  // The profile's model change: the new id becomes the shown type's and the one to race with.
  void UpgradeModel(int modelId);
  // The hint badge: how many steps in a row the player can pay for.
  void SetUpgradeCount();

  void ZaohuanOnClick();
  // Races with the shown character (owned ones only).
  void DriveOnClick();
  void SlideOnDown(glm::vec2 position);
  void SlideOnUp(glm::vec2 position);
  void LeftOnClick();
  void RightOnClick();
  void BackOnClick();

  // A swipe must travel more than this many interface units to turn the list.
  static constexpr float kSwipeDistance = 3.0f;

 private:
  void ShowPage();
  void ShowNotice(const std::string& text, bool warning);

  PlayerDataChangeHandler<int>::Id modelListener = 0;
  bool listening = false;
  glm::vec2 downPos{0.0f};
};
