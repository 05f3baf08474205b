#include "ui/daily/DailyModules.h"

#include "platform/Pool.h"
#include "data/daily/AchievementCheckManager.h"
#include "data/daily/DailyMissionCheckManager.h"
#include "ui/convert/ConvertCenterControllor.h"
#include "ui/daily/AchievementControllor.h"
#include "ui/daily/DailyMissionControllor.h"
#include "ui/daily/SignInControllor.h"
#include "ui/wheel/TurnplateControllor.h"

void DailyModules::RegisterTemplates(orvik::Pool& uiModules) {
  const struct {
    const char* name;
    void (*registerTemplate)(orvik::Pool&);
  } modules[] = {
      {"SignIn", SignInControllor::RegisterTemplate},
      {"SignInReward", SignInRewardControllor::RegisterTemplate},
      {"Turnplate", TurnplateControllor::RegisterTemplate},
      {"DailyMission", DailyMissionControllor::RegisterTemplate},
      {"Achievement", AchievementControllor::RegisterTemplate},
      {"ConvertCenter", ConvertCenterControllor::RegisterTemplate},
      {"TurnplateAward", TurnplateAwardControllor::RegisterTemplate},
  };
  for (const auto& module : modules)
    if (!uiModules.HasTemplate(module.name)) module.registerTemplate(uiModules);
  // The check managers live for the process from the first scene on, so that every coin and
  // every race counts, whichever screen was opened.
  AchievementCheckManager::Instance();
  DailyMissionCheckManager::Instance();
}
