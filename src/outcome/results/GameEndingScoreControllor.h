#pragma once
#include <array>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "shared/PlayerDataItemType.h"
#include "platform/Routine.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// The results of a race, and the one place its outcome is written to the profile. A won
// level race credits its coins (times the character's coin bonus), colour eggs and dropped
// rewards, the achieved missions, the stars with their fixed rewards, and opens the next
// level; a lost one counts a failure and credits nothing. The endless race credits its coins
// and eggs and shows the distance. Then the stars are revealed one by one, the star gift
// dialog presents any new star's rewards, and the player retries, takes the next level or
// leaves.
class GameEndingScoreControllor : public UIBoxBase, public orvik::SceneInstance<GameEndingScoreControllor> {
 public:
  static constexpr int kStarSlots = 3;
  static constexpr int kPropSlots = 4;
  static constexpr float kStarGrowTime = 0.3f;

  int iOldChallengeLevel = 0;
  int iCurLevel = 0;
  int iStarCount = 0;
  int iOldStarCount = 0;
  bool showLockTip = false;
  bool isButtonEnable = true;
  glm::vec3 FronStarTempScale{1.8f};
  // What this race credited, for the record (bots, tests).
  int creditedCoins = 0;
  int creditedStars = 0;

  orvik::Node* goLevelMode = nullptr;
  orvik::Node* goClassicMode = nullptr;
  orvik::Node* LeftContent = nullptr;
  orvik::Node* RightContent = nullptr;
  orvik::UIButton* goLevelModeRestartBtn = nullptr;
  orvik::UIButton* goNextLevelBtn = nullptr;
  orvik::UIButton* goLevelModeCloseBtn = nullptr;
  orvik::UIButton* goClassicModeCloseBtn = nullptr;
  orvik::UIButton* goClassicModeRestartBtn = nullptr;
  orvik::UIText* textNextLevelBtn = nullptr;
  orvik::UIText* titleText = nullptr;
  orvik::UIText* textLevelScoreCount = nullptr;
  orvik::UIText* textLevelCoinCount = nullptr;
  std::array<orvik::Node*, kStarSlots> transArrStarsFront{};
  std::array<orvik::Node*, kStarSlots> starsGray{};
  std::array<orvik::Node*, kPropSlots> tranArrProps{};
  std::array<orvik::UISprite*, kPropSlots> imageArrPropsIcon{};
  std::array<orvik::UIText*, kPropSlots> textPropsCount{};
  orvik::UISprite* characterIcon = nullptr;
  orvik::Node* goLevelColorEgg = nullptr;
  orvik::UIText* textClassicJewelCount = nullptr;
  orvik::UIText* textClassicCoinCount = nullptr;
  orvik::UIText* textClassDistance = nullptr;
  orvik::Node* goClassColorEgg = nullptr;
  orvik::UIText* textClassicColorEggCount = nullptr;

  static void RegisterTemplate(orvik::Pool& uiModules);
  // Coins a race credits: the collected coins times the bonus, to the nearest whole number
  // (a half to the even neighbour).
  static int CreditedCoins(int coins, float bonus);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override { UnregisterInstance(this); }

  void Show() override;
  void Hide() override;
  // The device back key: back to the main menu.
  void Back() override;
  void SetButtonEnable(bool enable);

  void CloseOnClick();
  void NextLevelOnClick();
  void LevelModeRestartOnClick();
  void ClassicModeRestartOnClick();
  // The retry's completion after a stamina offer.
  void RestartCall();

 private:
  void ShowLevelResult();
  void ShowLevelWin(int coins);
  void ShowLevelLoss();
  void ShowEndlessResult();
  void ShowScore();
  void ShowCharacter();
  void SetProps();
  void RevealNoStars();
  void ShowLevelModeAni();
  orvik::Routine ShowStartEffect();
  void Leave(UISceneModuleType target);
  void RetryLevel();
  // The dropped rewards credited by this race, in the order they were credited.
  std::vector<std::pair<PlayerDataItemType, int>> creditedProps;
};
