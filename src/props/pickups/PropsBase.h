#pragma once
#include "platform/NodeHandle.h"
#include "props/pickups/ItemBase.h"

// The pick-ups: coins, eggs, prop boxes, fixed props, speed pads and the gift bag. Taking one
// hides it until the placement returns it to the pool; a magnet may pull it to the car first.
class PropsBase : public ItemBase {
 public:
  // Where a pulled item aims, from the magnet's position.
  static constexpr float kAbsorbLift = 1.5f;
  static constexpr float kAbsorbAhead = 2.0f;
  // A flight ends this close to its aim, or after kAbsorbTime seconds.
  static constexpr float kAbsorbReach = 0.8f;
  static constexpr float kAbsorbTime = 0.3f;
  // Share of the way covered per second of flight.
  static constexpr float kAbsorbRate = 10.0f;

  bool isCanBeAbsorb = true;

  void Init() override;
  void GetItem(PropControl* propCon) override;
  void Reset() override {}
  void FixedUpdate() override;
  void OnDisable() override;

  using ItemBase::UseAbsorbAnim;
  // Starts the pull towards `target` after `delay` seconds; offsetZ is not used.
  void UseAbsorbAnim(orvik::NodeHandle target, float delay, float offsetZ);
  // The item's coin value, times the race's multiplier, to the race's coins.
  void AddValueByID();

 protected:
  // Hides the item when it shows.
  void Hide();

 private:
  void StepAbsorb(float dt);

  orvik::NodeHandle absorbTarget;
  float absorbDelay = 0.0f;
  float absorbTimer = 0.0f;
  bool absorbPending = false;
};
