/*
 * Turns the player's touch into a tutorial step, handing curStep to GuideTriggers, then switches
 * the mark off and reports the step to analytics.
 */
#include "props/pickups/GuideItem.h"

#include <string>

#include "platform/Node.h"
#include "props/effects/PropControl.h"
#include "race/rules/CarManager.h"
#include "services/analytics/CollectInfoEvent.h"
#include "ui/guide/GuideTriggers.h"

void GuideItem::GetItem(PropControl* car) {
  if (!car || !car->isPlayer) return;
  const CarManager* cars = CarManager::Instance();
  // WuJing races return here, before the mark is switched off.
  if (cars && cars->gameLevelModel == GameLevelModel::WuJing) return;
  GuideTriggers::OnGuideItem(curStep);
  GetNode().SetActive(false);
  CollectInfoEvent::SendEvent(CollectInfoEvent::EventType::Guide, {"Step", EnumName(curStep)});
}
