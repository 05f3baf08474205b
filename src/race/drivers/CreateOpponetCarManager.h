#pragma once
#include "platform/Component.h"
#include "platform/Singleton.h"

namespace orvik {
class Pool;
}

// Places extra computer-driven cars at the positions of an item group. They drive and swerve
// like opponents but are not in the race manager's list: not ranked, paced or counted.
class CreateOpponetCarManager : public orvik::Component,
                                public orvik::SceneInstance<CreateOpponetCarManager> {
 public:
  static CreateOpponetCarManager* Instance() {
    return SceneInstance<CreateOpponetCarManager>::Instance();
  }

  int carGroupID = 0;
  orvik::Pool* itemPool = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Returns the number of cars placed.
  int CreateByID(int Id);
};
