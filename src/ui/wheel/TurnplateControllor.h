#pragma once
#include <array>
#include <functional>
#include <string>

#include "data/daily/LuckyWheel.h"
#include "platform/Component.h"
#include "ui/property/ShopDialog.h"
#include "ui/wheel/WheelSpin.h"

namespace orvik {
class Node;
class Pool;
class RandomStream;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// The lucky wheel (module Turnplate): the day's free spins, each after its waiting time, an
// extra spin for a watched video, and a spin that stops on the prize drawn by weight.
class TurnplateControllor : public ShopDialog {
 public:
  TurnplateControllor() : ShopDialog(UISceneModuleType::Turnplate) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  static constexpr int kSectors = 8;
  static constexpr int flashPointCount = 24;
  static constexpr float circleRadius = 170.0f;

  orvik::Node* tranTurnplateCircle = nullptr;
  std::array<orvik::Node*, kSectors> sectorNodes{};
  std::array<orvik::UISprite*, kSectors> sectorIcons{};
  std::array<orvik::UIText*, kSectors> sectorCounts{};
  std::array<orvik::UISprite*, flashPointCount> flashPoints{};
  orvik::UIButton* goStartTurnplateBt = nullptr;
  orvik::UIButton* buttonToHide = nullptr;
  orvik::UIButton* goCloseBtn = nullptr;
  orvik::UIText* CurCoinText = nullptr;
  orvik::UIText* CoinLessHint = nullptr;
  orvik::UIText* scoreText = nullptr;
  orvik::UIText* videoText = nullptr;

  LuckyWheel::Allowance allowance;
  WheelSpin spin;
  // The stream prizes are drawn from; the game's rules stream unless a test gives its own.
  orvik::RandomStream* random = nullptr;
  bool videoUnavailable = false;

  void Init() override;
  void Show() override;
  void Back() override;
  void FixedUpdate() override;
  void Update() override;

  // Re-reads the day's spins and the wait for the next one.
  void InitTimeRecover();
  void StartTurnplateBtOnClick();
  // Spends a ready spin (or the one a watched video gave) and starts the wheel; shows the hint
  // when no spin is ready.
  bool StartTurnplate(bool rewarded = false);
  void WatchVideoClicked();
  // The ad layer's answer: a watched video gives a spin at once.
  void RewardAdsTurnPlate(bool granted);
  void CloseBtnOnClick();

 private:
  void ShowSectors();
  void PlaceWheel(float angle);
  void DealWithAwardData();
  void CompleteShowAwardCall();
  void RefreshStatus();

  float recoverCheck = 0.0f;
  float hintTime = 0.0f;
  float flashTime = 0.0f;
  int flashStep = 0;
};

// The box that shows the prize a spin gave.
class TurnplateAwardControllor : public ShopDialog {
 public:
  TurnplateAwardControllor() : ShopDialog(UISceneModuleType::TurnplateAward) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  orvik::UISprite* imageIcon = nullptr;
  orvik::UIText* textCount = nullptr;
  orvik::UIText* nameText = nullptr;
  std::function<void()> TurnplateAwardEvent;

  void Back() override { GetButtonOnClick(); }
  void InitData(int awardId, std::function<void()> callback);
  void GetButtonOnClick();
};
