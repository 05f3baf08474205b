#pragma once
#include "platform/Singleton.h"

// The colour-egg exchange activity: whether it runs and how likely an authored egg is to show
// on the road. A setting, "Config/ExchangeActivity"; without one the activity is off.
class ExchangeActivityData : public orvik::SingletonBase<ExchangeActivityData> {
 public:
  ExchangeActivityData();

  bool GetActivityEnable() const { return enabled; }
  // 0 to 1.
  float GetProbability() const { return probability; }

 private:
  bool enabled = false;
  float probability = 0.0f;
};
