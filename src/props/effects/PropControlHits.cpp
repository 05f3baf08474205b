// The hits of PropControl: one rule decides whether a hit lands, a table says what each does.
#include <optional>

#include "platform/Log.h"
#include "platform/Node.h"
#include "props/effects/PropControl.h"
#include "race/car/CarMove.h"
#include "race/session/GameData.h"
#include "ui/sound/AudioManger.h"

enum class PropControl::HitKind { Explode, Slip, Stun, Lighting, HalveSpeed, Ink };

// The stun is a pointer to a GameData member rather than a number, so a rule can be a shared
// constant while the value is looked up through Tuning when the hit lands.
struct PropControl::HitRule {
  HitKind kind;
  // The stun of Stun and Lighting hits, from the race's tuning values.
  float GameData::*stunTime;
  // Empty for hits that play no sound here; Hit tests it before reading it.
  std::optional<SoundName> playerSound;
  std::optional<PropType> tip;
  // Fire balls and ink slow even an invincible car, and leave it without new invincibility.
  bool throughInvincibility;
  const char* debugLine;
};

namespace {
using Rule = PropControl::HitRule;
}

// The order of the checks decides what a hit costs. Speed-up and robot form come first and
// invincibility second, so a hit they stop leaves the shield unspent. The shield comes last and
// stops ink and fire balls too. A false result means no disturbance, no count, no tip and no new
// invincibility.
bool PropControl::Hit(const HitRule& rule) {
  if (isSpeedUp || isShapeShift) return false;
  if (isInvincible && !rule.throughInvincibility) return false;
  if (isShield) {
    StopShield();
    return false;
  }
  if (rule.debugLine) orvik::Log::Info(rule.debugLine);
  ApplyHit(rule);
  // Sound, hit count and tip belong to the player's car; an opponent suffers the same hit without
  // them.
  if (isPlayer) {
    if (rule.playerSound) AudioManger::Instance().PlaySound(*rule.playerSound);
    if (GameData* data = GameData::Instance()) data->SetBeHitCount(data->beHitCount() + 1);
    if (rule.tip) ShowBeHitEvent.Invoke(*rule.tip);
  }
  if (!rule.throughInvincibility) StartInvincible();
  return true;
}

void PropControl::ApplyHit(const HitRule& rule) {
  if (!carMove) return;
  switch (rule.kind) {
    case HitKind::Explode: carMove->CarExplode(); break;
    case HitKind::Slip: carMove->CarSlip(); break;
    case HitKind::Stun: carMove->CarVertigo(Tuning(rule.stunTime)); break;
    case HitKind::Lighting: carMove->CarLighting(Tuning(rule.stunTime)); break;
    // The cut is taken from the current speed, so hits compound: 40 drops to 20, and a second hit
    // at that speed leaves 10.
    case HitKind::HalveSpeed: carMove->speed *= 0.5f; break;
    case HitKind::Ink:
      // The player loses sight instead of speed. The time is set, not added, so a second ink hit
      // restarts the cover rather than lengthening it.
      if (isPlayer)
        cuttleFishTime = Tuning(&GameData::CuttleFishTime);
      else
        carMove->speed *= 0.5f;
      break;
  }
}

// Each of these methods builds its rule once, on its first call, and all cars share it, so a rule
// must hold nothing that belongs to one car.
bool PropControl::MissileHit() {
  static const Rule rule{HitKind::Explode, nullptr, SoundName::Bomb, PropType::Missile, false, nullptr};
  return Hit(rule);
}

bool PropControl::FlyBombHit() {
  static const Rule rule{HitKind::Explode, nullptr, std::nullopt, PropType::FlyBmob, false, nullptr};
  return Hit(rule);
}

bool PropControl::MineHit() {
  static const Rule rule{HitKind::Explode, nullptr, SoundName::Bomb, PropType::Mine, false, "MineHit"};
  return Hit(rule);
}

bool PropControl::TurtleShellHit() {
  // The shell shows its own tip, by its colour.
  static const Rule rule{HitKind::Explode, nullptr, SoundName::ShellHit, std::nullopt, false, nullptr};
  return Hit(rule);
}

bool PropControl::GlovesHit() {
  static const Rule rule{HitKind::Stun, &GameData::GlovesVertigoTime, SoundName::Bang, PropType::Gloves, false, nullptr};
  return Hit(rule);
}

bool PropControl::MushroomHit() {
  static const Rule rule{HitKind::Stun, &GameData::MushroomVertigoTime, std::nullopt, PropType::Mushroom, false, nullptr};
  return Hit(rule);
}

bool PropControl::LightingHit() {
  static const Rule rule{HitKind::Lighting, &GameData::LightingVertigoTime, SoundName::Lighting, PropType::Lighting, false, nullptr};
  return Hit(rule);
}

bool PropControl::SlipHit() {
  static const Rule rule{HitKind::Slip, nullptr, SoundName::BananaSlip, PropType::BananaPeel, false, nullptr};
  return Hit(rule);
}

bool PropControl::FireBallHit() {
  static const Rule rule{HitKind::HalveSpeed, nullptr, std::nullopt, PropType::FireBall, true, nullptr};
  return Hit(rule);
}

bool PropControl::CuttleFishHit() {
  static const Rule rule{HitKind::Ink, nullptr, SoundName::CuttleFish, PropType::CuttleFish, true, "CuttleFishHit"};
  return Hit(rule);
}
