#pragma once
#include <array>

#include "platform/Component.h"

namespace orvik {
class Node;
class UISprite;
class World;
}  // namespace orvik
class CarCameraFollow;

// The chase camera's two screen overlays, which only a window shows: the speed lines that
// streak out from the middle of the screen while the kart drifts hard or runs boosted, and the
// white-blue flash with its bolt when lightning strikes. Both sit on one canvas beneath the
// race display, start hidden and are switched by the camera (SpeedUpEffectGO,
// LightingEffectGO).
namespace CameraOverlays {
// Builds the overlays and hands them to the camera.
void Build(orvik::World& world, CarCameraFollow& camera);
}  // namespace CameraOverlays

// The overlays' canvas, hidden while the race stands still: streaks over a frozen picture say
// nothing, and a car stopped mid-drift by the pause, the revive offer or the end of the race
// would otherwise leave its lines over the screens that follow.
class CameraOverlayCanvas : public orvik::Component {
 public:
  void LateUpdate() override;
};

// Thin streaks flying outwards from the centre, each on its own ray, wrapping round.
class SpeedLinesView : public orvik::Component {
 public:
  static constexpr int kStreaks = 44;

  static SpeedLinesView& Build(orvik::Node& overlay);
  void Update() override;

 private:
  void Place(int streak);

  std::array<orvik::UISprite*, kStreaks> streaks{};
  // How far out each streak has flown, 0 (inner edge) … 1 (off the screen).
  std::array<float, kStreaks> travel{};
};

// The flash flickers and its bolt jumps to a new crooked path a few times a second.
class LightningFlashView : public orvik::Component {
 public:
  static constexpr int kBoltSegments = 7;

  static LightningFlashView& Build(orvik::Node& overlay);
  void OnEnable() override;
  void Update() override;

 private:
  void LayBolt();

  orvik::UISprite* flash = nullptr;
  std::array<orvik::UISprite*, kBoltSegments> bolt{};
  std::array<orvik::UISprite*, kBoltSegments> glow{};
  float shown = 0.0f;
  float nextBolt = 0.0f;
};
