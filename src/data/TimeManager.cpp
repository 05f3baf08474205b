/*
 * Keeps the race clock, registered as the scene's instance from Awake to OnDestroy.
 */
#include "data/TimeManager.h"

#include "platform/World.h"
#include "race/GameData.h"

void TimeManager::Awake() {
  RegisterInstance(this);
  RealTotaleTime = 0.0f;
}

void TimeManager::Update() {
  const GameData* race = GameData::Instance();
  // Without a GameData instance nothing counts as paused and time still grows.
  if (race && race->IsPause()) return;
  RealTotaleTime += GetWorld().time.deltaTime;
}

void TimeManager::OnDestroy() { UnregisterInstance(this); }
