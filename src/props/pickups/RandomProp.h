#pragma once
#include "props/pickups/PropsBase.h"

class CarParticleControl;

// A prop box. The car that takes it draws a prop by its own odds (the player's and the
// opponents' differ), or gets the box's fixed prop; the box then stays empty for three
// seconds of race time, and no car can take it meanwhile.
class RandomProp : public PropsBase {
 public:
  static constexpr float kRefillTime = 3.0f;
  static constexpr float kTakenEffectTime = 2.0f;

  CarParticleControl* carParticleCon = nullptr;
  // 0 draws a prop; any other PropType value is always handed out.
  int propId = 0;

  void Init() override;
  void GetItem(PropControl* propCon) override;
  void FixedUpdate() override;

  bool IsEmpty() const { return refilling; }

 private:
  void ShowChildren(bool shown);

  bool refilling = false;
  float refillTime = 0.0f;
};
