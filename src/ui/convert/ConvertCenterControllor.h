#pragma once
#include <vector>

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

// One offer of the conversion centre: what it gives, the material it takes, how close the
// player is, and the convert button once they hold enough.
class ConvertItem : public orvik::Component {
 public:
  int index = 0;
  int fruitCount = 0;
  int totalCount = 0;
  bool convertFlag = false;
  orvik::UISprite* IconImage = nullptr;
  orvik::UISprite* FruitImage = nullptr;
  orvik::UIText* TitleText = nullptr;
  orvik::UIText* CountText = nullptr;
  orvik::UIText* FruitCountText = nullptr;
  orvik::UIText* TipText = nullptr;
  ProgressBar progress;
  orvik::UIButton* goConvertButton = nullptr;

  void Init(int index);
  void InitData();
  void SetProgress(float value);
  void ConvertOnClick();
};

// The conversion centre (module ConvertCenter): every offer of the table in a row that scrolls.
class ConvertCenterControllor : public ShopDialog {
 public:
  ConvertCenterControllor() : ShopDialog(UISceneModuleType::ConvertCenter) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  static constexpr float ItemLength = 140.0f;
  std::vector<ConvertItem*> items;
  orvik::UIScrollArea* scroll = nullptr;
  orvik::Node* ItemContainer = nullptr;

  void Init() override;
  void Show() override;
  void Back() override;

  void InitData();
  void RefreshData();
  void CloseOnClick();
};
