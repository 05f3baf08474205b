#pragma once
#include <array>
#include <string>

#include "outcome/display/RaceGoalText.h"
#include "outcome/display/ValueText.h"
#include "platform/Singleton.h"
#include "race/session/PlayerCommands.h"
#include "race/rules/CarManager.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Node;
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

class UIItemData;

// The race display: steering buttons in the lower corners, the race's goal (laps, cars still
// in, the endless lap and distance), the clock (the time raced, or the time left of a budget
// with a big count over its last ten seconds), place, speed, coins rolling up, the track bar
// with a marker per car, the held prop's button, the three stocked skills, the pause button,
// the tip about the nearest car behind and, for beginners, a nudge to use a prop held too
// long. It shows the race's own numbers (CarManager, GameData, PlayerSkills) and presses what
// the keys press: a key goes through the very button a finger taps.
class GamePlayerUIControllor : public UIBoxBase, public orvik::SceneInstance<GamePlayerUIControllor> {
 public:
  static constexpr float kCountdownFrom = 11.0f;
  static constexpr int kCountdownTop = 10;
  static constexpr float kNudgeAfter = 10.0f;
  static constexpr int kNudgeLevels = 5;
  static constexpr int kSkillsFromLevel = 3;
  static constexpr int kMarkers = CarManager::kSlotCount + 1;

  static GamePlayerUIControllor* Instance() { return SceneInstance<GamePlayerUIControllor>::Instance(); }
  static void RegisterTemplate(orvik::Pool& uiModules);
  // The whole seconds the countdown shows for `left` seconds: never below 0, so a clock run
  // past its budget keeps showing 0 rather than leaving the countdown.
  static int CountdownSecond(float left);

  void Awake() override { RegisterInstance(this); }
  void OnDestroy() override;
  void OnEnable() override;
  void Init() override;
  void Show() override;
  // The back key pauses the race, as the pause button does.
  void Back() override { PuaseButtonOnClick(); }
  void Update() override;
  void FixedUpdate() override;

  void SetPropIcon(const std::string& iconName);
  void SetPropLock(bool lockFlag);
  void ShowOpponentTips(int carId, float xPercent, float distance);
  void HideOpponentTips();
  void StartTimeDown();
  void StopTimeDown();
  // The buttons press through PlayerCommands, so they act in the next fixed step.
  void PuaseButtonOnClick();
  void UsePropOnClick();
  // What the pause button's press does when it acts: only a running race pauses.
  void OpenPause();
  // Whether the display shows the button that makes `command`: a key and the bot press only
  // what a finger could tap. Letting go of a steering button is always possible.
  static bool Shows(PlayerCommand command);

  // Scene references, made by the template.
  ValueText<int> speedText;
  ValueText<int> rankText;
  orvik::UIText* rankDescText = nullptr;
  ValueText<long long> textTime;
  orvik::UIText* timeLabel = nullptr;
  orvik::Node* timeGroup = nullptr;
  ValueText<RaceGoalText::Goal> goalText;
  ValueText<int> textCoinCount;
  ValueText<int> timeDownText;
  orvik::Node* timeDownGO = nullptr;
  orvik::UIText* timeDownLabel = nullptr;
  ValueText<int> opponentDisText;
  orvik::UISprite* pathProgressFront = nullptr;
  orvik::Node* pathLenGO = nullptr;
  float pathBarWidth = 0.0f;
  std::array<orvik::UISprite*, kMarkers> carPointList{};
  std::array<orvik::UISprite*, kMarkers> carFaces{};
  orvik::Node* finishPoint = nullptr;
  orvik::Node* opponentTipsGO = nullptr;
  orvik::UISprite* opponentIcon = nullptr;
  orvik::UISprite* propIconSprite = nullptr;
  orvik::Node* propEffectGO = nullptr;
  orvik::Node* lockGO = nullptr;
  orvik::Node* propGuideGO = nullptr;
  orvik::UIButton* pickPropBtn = nullptr;
  orvik::UIButton* pauseBtn = nullptr;
  orvik::UIButton* leftBtn = nullptr;
  orvik::UIButton* rightBtn = nullptr;
  UIItemData* SpeedUpItemData = nullptr;
  UIItemData* FlyBombItemData = nullptr;
  UIItemData* ShieldItemData = nullptr;

  bool isShowTime = false;
  float iCoinCount = 0.0f;
  bool isPropLock = false;
  bool isPreShowUsePropGuide = false;

 private:
  void ShowRank(const CarManager& cars, int rank);
  void ShowProgress(const CarManager& cars);
  void ShowClock(const CarManager& cars);
  void ShowTimeLeft(float left);
  void ShowCoins(int coins);
  void ShowHeldProp();
  void ShowCarBehind(const CarManager& cars);
  void PressKeys();
  void Pulse(orvik::Node& node);
  void ShowFaces(const CarManager& cars);
  void ShowFirstRaceButtons();

  int coinTarget = 0;
  int shownProp = -1;
  int heldProp = 0;
  int rankField = 0;
  int tipCarId = 0;
  long long heldSinceStep = 0;
};
