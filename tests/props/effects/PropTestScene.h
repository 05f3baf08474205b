#pragma once
// A race on the test loop with every car standing still where a test puts it, so a prop can be
// fired at a known car and its flight and hit followed step by step.
#include <vector>

#include "platform/Node.h"
#include "platform/Pool.h"
#include "props/effects/PropControl.h"
#include "props/projectiles/BehaviourBase.h"
#include "props/projectiles/BehaviourTemplates.h"
#include "race/RaceTestScene.h"
#include "race/drivers/OpponenetCarControl.h"

namespace proptest {

struct Scene : racetest::Scene {
  static constexpr int kStepsPerSecond = 50;

  Scene() {
    data->SpeedUpTime = 3.0f;
    data->SpeedAddTime = 2.0f;
    data->ShieldTime = 5.0f;
    data->ShapeTime = 4.0f;
    data->MushroomTime = 4.0f;
    data->FireBallTime = 4.0f;
    data->GloveTime = 4.0f;
    data->CuttleFishTime = 3.0f;
    data->SpeedUpLightingVertigoTime = 1.0f;
    data->LightingVertigoTime = 1.5f;
    data->GlovesVertigoTime = 1.2f;
    data->MushroomVertigoTime = 1.0f;
  }

  // Starts a rank race and parks every car; the opponents' drivers stay out of the way.
  void StartParked() {
    Start(GameLevelModel::Rank);
    for (orvik::Node* slot : slots)
      if (auto* driver = slot->GetComponent<OpponenetCarControl>()) driver->SetEnabled(false);
    for (CarMove* car : manager->carMoveList) {
      car->speed = car->maxSpeed = car->origMaxSpeed = 0.0f;
      car->acceleration = 0.0f;
    }
    Park(0, 100.0f, 0.0f);
    for (int i = 1; i < CarCount(); ++i) Park(i, 1500.0f + 40.0f * i, 0.0f);
  }

  int CarCount() const { return static_cast<int>(manager->carMoveList.size()); }
  PropControl& Props(int car) const { return *manager->propConList[car]; }

  // Puts a car at a length and offset of the track at once.
  void Park(int index, float len, float offset) const {
    CarMove& car = Car(index);
    car.moveLen = len;
    car.xOffset = offset;
    car.isChangeXOffset = false;
    car.GetNode().SetWorldPosition(car.PointAt(len, offset));
  }

  void Seconds(float seconds) { Step(static_cast<int>(seconds * kStepsPerSecond + 0.5f)); }

  int LiveBehaviours() { return world.GetPools().Get(BehaviourBase::kPoolName).SpawnedCount(); }
};

}  // namespace proptest
