#pragma once
#include "platform/Component.h"

class CarMove;

// The engine of the player's kart, heard all through the race: a loop that follows the kart's
// speed. Its revs rise with the speed, continuously; on the way the middle engine hands over
// to the high one at speed and, pushed past its top speed (a speed-up, a mushroom, the robot),
// to the screaming limiter, each cross-fading into the next at the same revs. It grows a
// little louder as it speeds up. It is silent before the start, while the race is paused and
// once it is decided. It only reads the race and only makes sound: no rule depends on it.
class KartEngineSound : public orvik::Component {
 public:
  struct Loop {
    float volume = 0.0f;
    float pitch = 1.0f;
  };
  // What each engine loop plays at a speed given as a share of the kart's own top speed (0
  // standing, 1 at top speed, more when a prop pushes it).
  struct Mix {
    Loop middle;
    Loop high;
    Loop limiter;
  };
  static Mix MixAt(float speedShare);
  // The revs a player hears at a speed, in the clips' own cycles a second.
  static float RevsAt(float speedShare);

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Play(const Mix& mix);

  CarMove* car = nullptr;
};
