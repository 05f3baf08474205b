/*
 * Registers the builders of the menu's boxes and opens the right ones when the player arrives in
 * the menu. The counters and the main screen are shown on each arrival, and
 * GlobalConst::ShowModuleType then decides what opens over them. Boxes are given their data before
 * they are shown.
 */
#include "ui/menu/MenuModules.h"

#include "data/GlobalConst.h"
#include "data/profile/PlayerData.h"
#include "platform/Pool.h"
#include "ui/menu/ExitGameControllor.h"
#include "ui/menu/LevelInfoControllor.h"
#include "ui/menu/LevelSelectControllor.h"
#include "ui/menu/LockTipControllor.h"
#include "ui/menu/MainInterfaceControllor.h"
#include "ui/menu/SettingControllor.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace MenuModules {

void RegisterTemplates(Pool& uiModules, std::function<void()> quit) {
  uiModules.RegisterTemplate("MainInterface", MainInterfaceControllor::Build);
  uiModules.RegisterTemplate("LevelSelect", LevelSelectControllor::Build);
  uiModules.RegisterTemplate("LevelInfo", LevelInfoControllor::Build);
  uiModules.RegisterTemplate("Setting", SettingControllor::Build);
  uiModules.RegisterTemplate("LockTip", LockTipControllor::Build);
  // Captures quit by copy, since the parameter is gone by the time the pool builds the box.
  uiModules.RegisterTemplate("ExitGame", [quit](World& world) -> Node& { return ExitGameControllor::Build(world, quit); });
}

void OpenArrivalModules() {
  UIModuleManager* manager = UIModuleManager::OfScene(false);
  if (!manager) return;
  using T = UISceneModuleType;
  manager->ShowModule(T::PropertyDisplay);
  manager->ShowModule(T::MainInterface);
  PlayerData& player = PlayerData::Instance();
  // Model ids count characters in hundreds: 203 / 100 - 1 gives index 1.
  const int selectedIndex = player.GetSelectedModel() / 100 - 1;
  LevelInfoControllor* detail = LevelInfoControllor::Instance();
  switch (GlobalConst::ShowModuleType) {
    case T::MainInterface:
      // Sign-in is offered only if it is not yet marked done, the player has reached level 2 and
      // the box exists.
      if (!GlobalConst::IsSignIn && player.GetCurrentChallengeLevel() >= 2 && manager->GetBox(T::SignIn))
        manager->ShowModule(T::SignIn);
      break;
    case T::LevelSelect:
      if (detail) detail->SetModelIndex(selectedIndex);
      manager->ShowModule(T::LevelSelect);
      break;
    case T::LevelInfo:
      if (detail) detail->SetModelIndex(selectedIndex);
      // The map opens first, so the level's page comes up over it.
      manager->ShowModule(T::LevelSelect);
      // The level the race's results pointed at: the next one after a win, the same after a
      // loss.
      if (detail) detail->InitData(player.GetSelectedLevel());
      manager->ShowModule(T::LevelInfo);
      break;
    case T::LockTip:
      if (LockTipControllor* tip = LockTipControllor::Instance()) tip->InitData(LockTipType::UnlockTip);
      manager->ShowModule(T::LockTip);
      break;
    default:
      break;
  }
}

}  // namespace MenuModules
