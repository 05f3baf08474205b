#pragma once
#include <vector>

#include "data/daily/AchievementCheckManager.h"
#include "platform/Component.h"
#include "ui/daily/ProgressBar.h"
#include "ui/property/ShopDialog.h"

namespace orvik {
class Node;
class Pool;
class UIButton;
class UIScrollArea;
class UISprite;
class UIText;
}  // namespace orvik

// One achievement slot: its tier in progress, the progress bar and the collect button.
class AchievementItem : public orvik::Component {
 public:
  int achievementId = 0;
  int achievementIndex = 0;
  int achievementLevel = 0;
  float curNum = 0.0f;
  int targetNum = 0;
  GetState getState = GetState::BeforeGet;
  orvik::UISprite* icon = nullptr;
  orvik::UIText* titleText = nullptr;
  orvik::UIText* descText = nullptr;
  ProgressBar progress;
  orvik::UIText* progressText = nullptr;
  orvik::UIText* rewardText = nullptr;
  orvik::UIButton* getButton = nullptr;

  void Init(int achievementId, int achievementIndex);
  void InitData();
  void GetOnClick();
};

// The twelve achievements (module Achievement), ready ones first.
class AchievementControllor : public ShopDialog {
 public:
  AchievementControllor() : ShopDialog(UISceneModuleType::Achievement) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  static constexpr float ItemLength = 115.0f;
  std::vector<AchievementItem*> items;
  orvik::UIScrollArea* scroll = nullptr;

  void Init() override;
  void Show() override;
  void Back() override { CloseOnClick(); }

  // Re-reads every slot and lays the list out again, ready ones first.
  void RefreshData();
  void CloseOnClick();
};
