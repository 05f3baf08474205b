/*
 * Adds the templates of the race screens to one pool, each class registering its own through a
 * static call. The caller needs this single function and none of the screen headers. A screen
 * missing from the list gets no template from here, so a new one needs its own line.
 */
#include "outcome/OutcomeModules.h"

#include "outcome/display/GamePlayerUIControllor.h"
#include "outcome/display/GameRankControler.h"
#include "outcome/display/HintInGameControllor.h"
#include "outcome/results/GameEndingScoreControllor.h"
#include "outcome/results/GamePassedGfitControllor.h"
#include "outcome/revive/GamePauseControllor.h"
#include "outcome/revive/GameRebornControllor.h"
#include "outcome/revive/GameResumeControllor.h"

void OutcomeModules::RegisterTemplates(orvik::Pool& uiModules) {
  HintInGameControllor::RegisterTemplate(uiModules);
  GameRankControler::RegisterTemplate(uiModules);
  GameEndingScoreControllor::RegisterTemplate(uiModules);
  GamePassedGfitControllor::RegisterTemplate(uiModules);
  GameRebornControllor::RegisterTemplate(uiModules);
  GamePauseControllor::RegisterTemplate(uiModules);
  GameResumeControllor::RegisterTemplate(uiModules);
  GamePlayerUIControllor::RegisterTemplate(uiModules);
}
