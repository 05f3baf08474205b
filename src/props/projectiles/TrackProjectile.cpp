/*
 * Moves a projectile along the road path by distance and lane. StartRun must succeed before
 * RunStep is called, since it sets the start length, speed and heading that each step builds on.
 */
#include "props/projectiles/TrackProjectile.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/LookRotation.h"
#include "platform/StableMath.h"
#include "platform/Node.h"
#include "race/car/CarMove.h"
#include "race/track/RoadPath.h"

bool TrackProjectile::StartRun(float pathLen, float offset) {
  const RoadPath* path = Path();
  const CarMove* user = UserCar();
  if (!path || !user) {
    Recycle();
    return false;
  }
  startLen = moveLen = pathLen;
  xOffset = offset;
  speed = user->speed;
  orvik::Node& self = GetNode();
  selfTrans = self.Handle();
  const glm::vec3 at = path->GetPointByLen(pathLen, offset);
  self.SetWorldPosition(at);
  // A point one unit further along gives the heading.
  self.SetWorldRotation(LookRotation(path->GetPointByLen(pathLen + 1.0f, offset) - at));
  isFlying = true;
  return true;
}

bool TrackProjectile::RunStep(float dt) {
  const RoadPath* path = Path();
  if (!path) {
    isFlying = false;
    Recycle();
    return false;
  }
  // From 60, with 2 added each step and a top speed of 200, it takes 70 steps to reach the cap.
  speed = std::min(speed + acceleration, maxSpeed);
  moveLen += speed * dt;
  orvik::Node& self = GetNode();
  const glm::vec3 at = path->GetPointByLen(moveLen, xOffset);
  self.SetWorldPosition(at);
  const glm::quat along = LookRotation(path->GetPointByLen(moveLen + 1.0f, xOffset) - at);
  self.SetWorldRotation(orvik::StableSlerp(self.WorldRotation(), along, std::clamp(kTurnRate * dt, 0.0f, 1.0f)));
  // Measured from the start: launched at 500 with a range of 300, it ends on the first step past
  // 800.
  if (moveLen - startLen <= maxLen) return true;
  isFlying = false;
  Recycle();
  return false;
}
