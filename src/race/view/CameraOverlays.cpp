#include "race/view/CameraOverlays.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/UICanvas.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "race/camera/CarCameraFollow.h"
#include "race/session/GameData.h"

using namespace orvik;

namespace {
// Beneath every race screen, above the 3D scene.
constexpr int kOverlaySortingOrder = -10;
// Big enough to cover the widest phone screen.
constexpr glm::vec2 kCover{2000.0f, 1200.0f};

// Speed lines: where the streaks start and leave the screen, measured up the screen's height;
// across it they reach this much further, so the streaks fill a wide screen's sides.
constexpr float kInnerRadius = 230.0f;
constexpr float kOuterRadius = 700.0f;
constexpr float kWide = 1.4f;
const Color kStreakColor{1.0f, 1.0f, 1.0f, 0.8f};

// Lightning: the flash's pale blue and its flicker, the bolt's path and how often it jumps.
const Color kFlashColor{0.82f, 0.9f, 1.0f, 1.0f};
const Color kBoltColor{1.0f, 1.0f, 0.92f, 0.95f};
const Color kGlowColor{0.3f, 0.5f, 1.0f, 0.6f};
constexpr float kBoltTop = 330.0f;
constexpr float kBoltStep = 60.0f;
constexpr float kBoltJump = 0.08f;

glm::quat Turn(float radians) { return glm::angleAxis(radians, glm::vec3(0.0f, 0.0f, 1.0f)); }

// Lays a thin sprite from `from` to `to`.
void Stretch(UISprite& sprite, glm::vec2 from, glm::vec2 to, float width) {
  const glm::vec2 span = to - from;
  Node& node = sprite.GetNode();
  node.localPosition = {from, 0.0f};
  node.localRotation = Turn(std::atan2(span.y, span.x));
  sprite.size = {glm::length(span), width};
}

// A thin sprite drawn from its left end.
UISprite& Streak(Node& parent, const char* name, Color color) {
  UISprite& sprite = UIFactory::Icon(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f}, "white", color);
  sprite.pivot = {0.0f, 0.5f};
  return sprite;
}
}  // namespace

void CameraOverlays::Build(World& world, CarCameraFollow& camera) {
  Node& root = world.CreateNode("CameraOverlays");
  root.AddComponent<UICanvas>().sortingOrder = kOverlaySortingOrder;
  root.AddComponent<CameraOverlayCanvas>();

  Node& speedLines = world.CreateNode("SpeedUpEffect", &root);
  SpeedLinesView::Build(speedLines);
  speedLines.SetActive(false);
  camera.SpeedUpEffectGO = speedLines.Handle();

  Node& lightning = world.CreateNode("LightingEffect", &root);
  LightningFlashView::Build(lightning);
  lightning.SetActive(false);
  camera.LightingEffectGO = lightning.Handle();
}

void CameraOverlayCanvas::LateUpdate() {
  const GameData* data = GameData::Instance();
  if (UICanvas* canvas = GetComponent<UICanvas>()) canvas->SetEnabled(!(data && data->IsPause()));
}

SpeedLinesView& SpeedLinesView::Build(Node& overlay) {
  SpeedLinesView& view = overlay.AddComponent<SpeedLinesView>();
  for (int streak = 0; streak < kStreaks; ++streak) {
    view.streaks[streak] = &Streak(overlay, "Streak", kStreakColor);
    // Spread the streaks along their flight so they never pulse together.
    view.travel[streak] = std::fmod(streak * (std::numbers::phi_v<float> - 1.0f), 1.0f);
    view.Place(streak);
  }
  return view;
}

void SpeedLinesView::Update() {
  const float dt = GetWorld().time.deltaTime;
  for (int streak = 0; streak < kStreaks; ++streak) {
    // Neighbouring streaks fly at slightly different speeds, two to three passes a second.
    travel[streak] += dt * (2.0f + 0.9f * std::fmod(streak * 0.37f, 1.0f));
    if (travel[streak] >= 1.0f) travel[streak] -= 1.0f;
    Place(streak);
  }
}

void SpeedLinesView::Place(int streak) {
  // Evenly round the screen, each ray nudged off the regular spokes.
  const float angle = (streak + 0.45f * std::fmod(streak * 0.618f, 1.0f)) * 2.0f * std::numbers::pi_v<float> / kStreaks;
  const glm::vec2 ray{kWide * std::cos(angle), std::sin(angle)};
  const float t = travel[streak];
  const float radius = kInnerRadius + t * (kOuterRadius - kInnerRadius);
  const float length = 80.0f + 260.0f * t;
  UISprite& sprite = *streaks[streak];
  Stretch(sprite, ray * radius, ray * (radius + length), 3.0f + 7.0f * t);
  // Fade in near the middle, so the centre of the screen stays clear.
  sprite.SetAlpha(kStreakColor.a * std::min(t * 3.0f, 1.0f));
}

LightningFlashView& LightningFlashView::Build(Node& overlay) {
  LightningFlashView& view = overlay.AddComponent<LightningFlashView>();
  view.flash = &UIFactory::Icon(overlay, "Flash", {0.0f, 0.0f}, kCover, "white", kFlashColor);
  for (int segment = 0; segment < kBoltSegments; ++segment) view.glow[segment] = &Streak(overlay, "Glow", kGlowColor);
  for (int segment = 0; segment < kBoltSegments; ++segment) view.bolt[segment] = &Streak(overlay, "Bolt", kBoltColor);
  view.LayBolt();
  return view;
}

void LightningFlashView::OnEnable() {
  shown = 0.0f;
  nextBolt = kBoltJump;
  if (flash) LayBolt();
}

void LightningFlashView::Update() {
  shown += GetWorld().time.deltaTime;
  // A hard white strike that settles into a flicker.
  const float strike = std::max(0.0f, 1.0f - shown * 4.0f);
  flash->SetAlpha(0.15f + 0.4f * strike + 0.15f * std::fabs(std::sin(shown * 47.0f)));
  if (shown >= nextBolt) {
    nextBolt += kBoltJump;
    LayBolt();
  }
}

void LightningFlashView::LayBolt() {
  RandomStream& random = Device::Presentation();
  glm::vec2 at{random.Range(-320.0f, 320.0f), kBoltTop};
  for (int segment = 0; segment < kBoltSegments; ++segment) {
    const glm::vec2 next = at + glm::vec2(random.Range(-70.0f, 70.0f), -kBoltStep * random.Range(0.8f, 1.2f));
    Stretch(*glow[segment], at, next, 44.0f);
    Stretch(*bolt[segment], at, next, 14.0f);
    at = next;
  }
}
