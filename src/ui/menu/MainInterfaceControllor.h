#pragma once
#include <cstddef>
#include <vector>

#include "platform/NodeHandle.h"
#include "ui/menu/CharacterShowcase.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class UIButton;
class UIText;
class World;
}  // namespace orvik

// The main screen: the characters' karts on show, one at a time, and the buttons that lead
// everywhere else. A button whose screen this build does not have is hidden rather than left
// to do nothing; it appears once its screen exists.
class MainInterfaceControllor : public UIBoxBase {
 public:
  static constexpr float kDropHeight = 50.0f;
  static constexpr float kDropSeconds = 0.1f;
  // Degrees a second the shown kart turns on its stand.
  static constexpr float kTurntableSpeed = 25.0f;
  // Seconds between two looks at the daily features' badges.
  static constexpr float kBadgeSeconds = 1.0f;

  orvik::UIButton* goLevelGameButton = nullptr;
  orvik::UIButton* goClassicGameButton = nullptr;
  orvik::UIButton* goMaxLevelButton = nullptr;
  orvik::NodeHandle modelListContainer;
  std::vector<orvik::NodeHandle> modelTranArr;
  PagePoint* pagePoint = nullptr;
  orvik::NodeHandle CoinTypeGO;
  orvik::NodeHandle JewelTypeGO;
  orvik::UIText* upgradeCostText = nullptr;
  orvik::UIText* NameText = nullptr;
  orvik::UIText* DescText = nullptr;
  orvik::NodeHandle LockedGO;
  orvik::UIText* SignInCountText = nullptr;
  orvik::UIText* AchievementCountText = nullptr;
  orvik::UIText* TaskCountText = nullptr;
  orvik::UIText* ConvertCountText = nullptr;
  orvik::UIText* TurnplateCountText = nullptr;
  orvik::UIText* UpgradeCountText = nullptr;
  orvik::UIText* exchangeActivityCountText = nullptr;
  orvik::UIText* smashEggCountText = nullptr;
  CharacterShowcase showcase;

  static MainInterfaceControllor* Instance();

  void Init() override;
  void Show() override;
  void Hide() override;
  void Back() override;
  void Update() override;
  // Not called once the scene's listeners were cleared; a screen dropped without a scene
  // change (tests) must still not be called.
  void OnDestroy() override;

  void SetModelIndex(int index);
  void TurnToLeft() { showcase.TurnToLeft(); }
  void TurnToRight() { showcase.TurnToRight(); }
  void SetButtonData();
  void UpgradeModel(int modelId);

  void LevelGameOnClick();
  void ClassicGameOnClick();
  // Opens a screen of the menu by its module type, with the click sound.
  void OpenModuleOnClick(UISceneModuleType type);
  void MaxLevelOnClick();

  // 1 while today's sign-in reward waits to be collected.
  void SetSignInCount(int count);
  void SetAchievementCount(int count);
  void SetTaskCount(int count);
  void SetConvertCount(int count);
  void SetTurnplateCount(int count);
  void SetExchangeActivityCount(int count);
  void SetSmashEggCount(int count);
  // The count of upgrades the player can afford, shown on the upgrade button.
  void SetUpgradeCount(int count);
  // The sign-in, wheel, missions, achievements and conversion badges, from their features' counts.
  void RefreshDailyBadges();

  static orvik::Node& Build(orvik::World& world);

 private:
  struct ModuleButton {
    orvik::UIButton* button;
    UISceneModuleType module;
  };

  void InitData();
  void ShowModel(bool dropIn);
  void OnTurned();
  // A screen for a character the player does not own: its unlock dialog, or a message where
  // this build has none.
  void OpenUnlock();
  void RefreshModuleButtons();
  static void SetBadge(orvik::UIText* text, int count);

  std::vector<ModuleButton> moduleButtons;
  std::size_t modelChangeListener = 0;
  float badgeWait = 0.0f;
};
