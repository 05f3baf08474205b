#pragma once
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "shared/PropType.h"

class CarMove;
class PropControl;
class RoadPath;

namespace orvik {
class Collider;
class Pool;
class World;
}  // namespace orvik

// A projectile, hazard or carried weapon of an attacking prop: a pooled node of "ItemPool"
// whose state advances on the fixed step and whose volume meets the cars. It ends by hitting
// through the victim's PropControl, which decides what the hit does, and goes back to the pool
// when done. Models and effects are views: a headless race runs without them.
class BehaviourBase : public orvik::Component {
 public:
  static constexpr const char* kPoolName = "ItemPool";
  // A view layer may show the behaviours' blasts; without one (headless) nothing is shown.
  using EffectPlayer = void (*)(orvik::World& world, std::string_view effectName, const glm::vec3& at);
  static void SetEffectPlayer(EffectPlayer player);

  orvik::Pool* itemPool = nullptr;
  PropControl* selfPropControl = nullptr;
  // The last racing car touched.
  PropControl* propControl = nullptr;

  int FixedPhase() const override;
  void Init(PropControl* self);
  // Back to the pool; a node that never came from one is only switched off.
  void Recycle();
  // Room in the list of cars a blast reaches for this many volumes: made while the race loads.
  static void ReserveBlastRoom(std::size_t volumes);

 protected:
  // What a volume the behaviour met belongs to: a racing car, a traffic car or neither.
  struct Touched {
    PropControl* racer = nullptr;
    CarMove* traffic = nullptr;
  };
  static Touched Classify(const orvik::Node& other);
  static bool RacePaused();
  // The race has ended (or no race runs): what still flies goes back to the pool.
  static bool RaceOver();
  // Returns the behaviour to the pool when the race is over or its user is gone; true when
  // it did.
  bool EndedWithRace();
  float StepTime() const;

  CarMove* UserCar() const;
  bool UserIsPlayer() const;
  const RoadPath* Path() const;
  // A traffic car met by the prop: it is blown off the road, and pays its coins when the
  // prop is the player's.
  void WreckTraffic(CarMove& traffic, bool crashSound) const;
  // The "you hit" tip on the player's display.
  void ShowHitTip(PropType type) const;
  void PlayEffect(std::string_view effectName, const glm::vec3& at) const;
  // The cars within a blast; the list is reused, so blasts allocate nothing once warm.
  const std::vector<orvik::Collider*>& CarsWithin(const glm::vec3& center, float radius) const;
};
