#pragma once
#include "props/pickups/PropsBase.h"

// A colour egg of the exchange activity. It shows only while the activity runs, by the
// activity's odds; whoever takes it, it counts for the race.
class ColorEggProp : public PropsBase {
 public:
  void Init() override;
  void GetItem(PropControl* propCon) override;
};
