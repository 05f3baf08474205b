#pragma once
#include "platform/Component.h"

class CarMove;

// The engine of the player's kart, heard all through the race: a loop that follows the kart's
// speed. Picking up speed, the middle engine plays and grows louder; at its top speed the high
// engine takes over; pushed past it (a speed-up, a mushroom, the robot) it screams on the
// limiter. Neighbouring engines cross-fade over a short stretch of speed, like a gear change.
// It is silent before the start, while the race is paused and once it is decided. It only
// reads the race and only makes sound: no rule depends on it.
class KartEngineSound : public orvik::Component {
 public:
  // The loop volumes at a speed, as a share of the kart's own top speed (0 standing, 1 at
  // top speed, more when a prop pushes it).
  struct Mix {
    float middle = 0.0f;
    float high = 0.0f;
    float limiter = 0.0f;
    bool operator==(const Mix&) const = default;
  };
  static Mix MixAt(float speedShare);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Play(const Mix& mix);

  CarMove* car = nullptr;
};
