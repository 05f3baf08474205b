#pragma once
#include "data/profile/PlayerDataChangeHandler.h"
#include "data/profile/StrengthRecover.h"
#include "platform/Singleton.h"
#include "ui/modules/UIBoxBase.h"

namespace orvik {
class Pool;
class UIText;
}  // namespace orvik

// The counter bar along the top: stamina with the time to its next point, coins and jewels,
// each with a button that opens where more can be had. It shows over whatever module is
// current without taking its place, and runs the stamina countdown while it exists.
class PropertyDisplayControllor : public UIBoxBase, public orvik::SceneInstance<PropertyDisplayControllor> {
 public:
  static void RegisterTemplate(orvik::Pool& uiModules);

  StrengthRecover strengthRecover;
  orvik::UIText* strengthText = nullptr;
  orvik::UIText* countDownText = nullptr;
  orvik::UIText* coinText = nullptr;
  orvik::UIText* jewelText = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Catches the stamina up with the clock, applies the unlimited edition's counts, shows them.
  void Init() override;
  void Show() override;
  // The counts as they are now (the change events keep them so).
  void InitData();
  // Only hides: the module manager's HideModule is what calls it.
  void Hide() override;

  void InitStrengthRecover();
  void CheckStrength(int strength);
  void StrengthRecoverCountDown();
  void ChangeStrength(int strength);
  void ChangeCoin(int coin);
  void ChangeJewel(int jewel);

  void AddStrengthOnClick();
  void AddCoinOnClick();
  void AddJewelOnClick();

  // Puts the bar just above the tier of `module` and on its input layer, so that a dialog
  // keeps the counts in sight and its buttons pressable; MainInterface puts it back.
  void FollowModule(UISceneModuleType module);
  // FollowModule for the current module of the scene's manager, when the bar exists.
  static void FollowCurrentModule();

 private:
  void ShowCountDown();
  void ShowStrength(int strength);
  void OpenOffer(UISceneModuleType wanted, UISceneModuleType other);

  PlayerDataChangeHandler<int>::Id strengthListener = 0, coinListener = 0, jewelListener = 0;
  int resumeListener = 0;
  float secondTimer = 0.0f;
};
