#include "outcome/OutcomeModules.h"

#include "outcome/GameEndingScoreControllor.h"
#include "outcome/GamePauseControllor.h"
#include "outcome/GamePlayerUIControllor.h"
#include "outcome/GameRankControler.h"
#include "outcome/GameRebornControllor.h"
#include "outcome/GameResumeControllor.h"
#include "outcome/HintInGameControllor.h"

void OutcomeModules::RegisterTemplates(orvik::Pool& uiModules) {
  HintInGameControllor::RegisterTemplate(uiModules);
  GameRankControler::RegisterTemplate(uiModules);
  GameEndingScoreControllor::RegisterTemplate(uiModules);
  GameRebornControllor::RegisterTemplate(uiModules);
  GamePauseControllor::RegisterTemplate(uiModules);
  GameResumeControllor::RegisterTemplate(uiModules);
  GamePlayerUIControllor::RegisterTemplate(uiModules);
}
