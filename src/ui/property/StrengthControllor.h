#pragma once
#include <vector>

#include "platform/Component.h"
#include "ui/property/ShopDialog.h"
#include "ui/property/ShopParts.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

class StrengthControllor;

// One stamina offer of the table "Data/StrengthData": how much stamina, for what price.
class StrengthItem : public orvik::Component {
 public:
  int id = 0;
  StrengthControllor* owner = nullptr;
  orvik::UIText* countText = nullptr;
  ShopParts::PriceTag price;

  void SetPlayerData(int offerId);
  // Pays and adds the stamina; a short purse opens the top-up offers instead.
  void BuyButtonOnClick();
};

// The stamina offers, one card per row of the table.
class StrengthControllor : public ShopDialog {
 public:
  StrengthControllor() : ShopDialog(UISceneModuleType::Strength) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  orvik::UIText* noticeText = nullptr;
  std::vector<StrengthItem*> items;

  void Init() override;
  void Show() override;
  void Back() override { CloseButtonOnClick(); }

  // Builds one card per offer (the table's rows).
  void InitData();
  void CloseButtonOnClick();
  void ShowNotice(const std::string& text, bool warning);
};
