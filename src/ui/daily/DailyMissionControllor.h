#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "ui/daily/ProgressBar.h"
#include "ui/property/ShopDialog.h"

namespace orvik {
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// One of the three mission slots: the mission's name, its reward, a progress bar and a button
// that collects it once the target is reached.
class DailyMissionItem : public orvik::Component {
 public:
  int slot = 0;
  int missionId = 0;
  orvik::UISprite* icon = nullptr;
  orvik::UIText* nameText = nullptr;
  orvik::UIText* progressText = nullptr;
  ProgressBar progress;
  orvik::UISprite* rewardIcon = nullptr;
  orvik::UIText* rewardText = nullptr;
  orvik::UIButton* getButton = nullptr;

  void SetData(int missionId);
  void GetOnClick();
};

// The day's three missions (module DailyMission).
class DailyMissionControllor : public ShopDialog {
 public:
  DailyMissionControllor() : ShopDialog(UISceneModuleType::DailyMission) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  std::array<DailyMissionItem*, 3> items{};

  void Init() override;
  void Show() override;
  void Back() override { CloseOnClick(); }

  // Renews the missions on a new day and fills the slots.
  void InitData();
  void SetData();
  void CloseOnClick();
};
