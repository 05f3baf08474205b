#pragma once
#include <array>
#include <vector>

#include "data/daily/SignInCalendar.h"
#include "platform/Component.h"
#include "ui/property/ShopDialog.h"

namespace orvik {
class Node;
class Pool;
class UIButton;
class UISprite;
class UIText;
}  // namespace orvik

// One day's card of the sign-in calendar: its title, its first reward and a collected mark.
class SignInItem : public orvik::Component {
 public:
  orvik::UIText* titleText = nullptr;
  orvik::UISprite* icon = nullptr;
  orvik::UIText* countText = nullptr;
  orvik::UISprite* frame = nullptr;
  orvik::Node* collectedMark = nullptr;

  // Shows day `index` (1 … 7) of the table.
  void Init(int index);
  void GetedReward(bool collected);
  // Lights the card of the day the player can collect (or has collected) today.
  void SetToday(bool today);
};

// The seven-day sign-in calendar (module SignIn): the week's cards, today's highlighted, and
// the button that collects today's rewards.
class SignInControllor : public ShopDialog {
 public:
  SignInControllor() : ShopDialog(UISceneModuleType::SignIn) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  SignInCalendar calendar;
  std::array<SignInItem*, 7> items{};
  orvik::UIButton* signInButton = nullptr;
  orvik::UIButton* closeButton = nullptr;

  // Reads the day from the clock and the profile.
  void Init() override;
  void Show() override;
  void Back() override { CloseOnClick(); }
  // The main screen under it may have a tutorial step that waited for today's sign-in.
  void Hide() override;

  void InitData();
  // Collects today's rewards and opens the reward box; closes when today is already collected.
  void SignInOnClick();
  // Marks today collected on the calendar.
  void SetSignIn();
  void CloseOnClick();
};

// The box that shows what a sign-in day gave.
class SignInRewardControllor : public ShopDialog {
 public:
  SignInRewardControllor() : ShopDialog(UISceneModuleType::SignInReward) {}
  static void RegisterTemplate(orvik::Pool& uiModules);

  static constexpr int kSlots = 3;
  std::array<orvik::UISprite*, kSlots> icons{};
  std::array<orvik::UIText*, kSlots> counts{};
  orvik::UIText* summaryText = nullptr;

  void Back() override { GetOnClick(); }
  // Shows the rewards a collection gave.
  void InitData(const std::vector<SignInGrant>& grants);
  // Closes both boxes, the calendar showing today collected.
  void GetOnClick();
};
