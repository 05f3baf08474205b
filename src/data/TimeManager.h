#pragma once
#include "platform/Component.h"
#include "platform/Singleton.h"

// The race's running time: starts at 0 with the race scene and grows by every frame's
// duration while the race is not paused.
class TimeManager : public orvik::Component, public orvik::SceneInstance<TimeManager> {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  float RealTotaleTime = 0.0f;
};
