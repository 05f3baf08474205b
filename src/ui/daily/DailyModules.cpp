#include "ui/daily/DailyModules.h"

#include "platform/Pool.h"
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
      {"TurnplateAward", TurnplateAwardControllor::RegisterTemplate},
  };
  for (const auto& module : modules)
    if (!uiModules.HasTemplate(module.name)) module.registerTemplate(uiModules);
}
