#pragma once
#include "props/pickups/PropsBase.h"

// A coin on the road. Any racing car sweeps it away; only the player gains its value.
class CoinProp : public PropsBase {
 public:
  enum class CoinType { Big = 0, Small = 1 };
  // The sparkle shown ahead of the car that took a coin, this far along its nose.
  static constexpr const char* kTakenEffect = "FX_jinbi01_hg";
  static constexpr float kEffectAhead = 3.5f;

  CoinType coinType = CoinType::Big;

  void Init() override;
  void GetItem(PropControl* propCon) override;
};
