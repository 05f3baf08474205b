#pragma once
#include <glm/vec3.hpp>

#include "platform/Component.h"

// The small coin picture that flies across the race display to the coin counter when the
// player gains coins. Display units throughout.
class DropCoinItem : public orvik::Component {
 public:
  // Where the coin counter sits on the display.
  static constexpr glm::vec3 kCoinBarPos{186.0f, 213.0f, 0.0f};
  static constexpr float kScatterTime = 0.6f;
  static constexpr float kToBarTime = 0.5f;

  // Springs up and to the right by a random amount, then flies to the counter.
  void ShowOneAndMoveToBar();
  void Recycle();
};
