#pragma once
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "ui/property/ShopDialog.h"
#include "ui/property/ShopParts.h"

namespace orvik {
class Pool;
class UISprite;
class UIText;
}  // namespace orvik

// One character's portrait in a list.
class TalivenItem : public orvik::Component {
 public:
  orvik::UISprite* icon = nullptr;
  void SetIconImage(std::string_view iconName);
};

// The summon dialog: the menus open it when the player picks a character not yet owned; it
// shows who that is and the unlock price, and summons the character at level 1.
class TalivenZhaohuanControllor : public ShopDialog {
 public:
  TalivenZhaohuanControllor() : ShopDialog(UISceneModuleType::TalivenZhaohuan) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  // The character shown: type × 100.
  int modelId = 0;
  orvik::UIText* nameText = nullptr;
  orvik::UIText* inviteText = nullptr;
  orvik::UIText* descText = nullptr;
  orvik::UISprite* roleIcon = nullptr;
  TalivenItem* playerIcon = nullptr;
  orvik::UISprite* zhaohuanButtonFace = nullptr;
  ShopParts::PriceTag price;
  orvik::UIText* noticeText = nullptr;

  void InitData(int modelId);
  void Back() override { CloseButtonOnClick(); }

  // Pays the unlock and adds the character at level 1; a short purse opens the top-up offers.
  void ZhaohuanButtonOnClick();
  void CloseButtonOnClick();
};
