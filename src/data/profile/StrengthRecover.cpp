/*
 * Turns elapsed time into stamina points in two ways. InitStrengthRecover works out in one step
 * what the clock owes since the stored moment, and StrengthRecoverCountDown pays while the game
 * runs, once per finished countdown. CheckStrength starts or stops that countdown when the point
 * count changes. These paths and SpendOne share the stored moment and move it through CreditUpTo,
 * so an interval paid by one is not paid again by another.
 */
#include "data/profile/StrengthRecover.h"

#include <algorithm>
#include <cstdio>

#include "data/profile/PlayerData.h"
#include "platform/Device.h"
#include "platform/Log.h"

using orvik::Device;

namespace {

constexpr PlayerData::ItemType kStrength = PlayerData::ItemType::Strength;

}  // namespace

std::int64_t StrengthRecover::NowTicks() { return Device::NowTicks(); }

int StrengthRecover::Points() { return PlayerData::Instance().GetItemNum(kStrength); }

void StrengthRecover::CreditUpTo(std::int64_t ticks) {
  PlayerData& player = PlayerData::Instance();
  if (ticks > player.GetStrengthRecoverLT()) player.SetStrengthRecoverLT(ticks);
}

void StrengthRecover::InitStrengthRecover() {
  PlayerData& player = PlayerData::Instance();
  const std::int64_t now = NowTicks();
  if (player.GetStrengthRecoverLT() < PlayerData::kUnsetStrengthRecoverLT) player.SetStrengthRecoverLT(now);
  const std::int64_t since = now - player.GetStrengthRecoverLT();
  if (since < 0) {
    // The clock reads earlier than a point already credited: no time is known to have passed.
    orvik::Log::Info("Stamina: the clock is ", -since / Device::kTicksPerSecond,
                     " s behind the last recovery; recovery waits for play time or the clock");
    countDownTime = recoverTime;
  } else {
    const std::int64_t elapsed = since / Device::kTicksPerSecond;
    if (elapsed < 1) {
      countDownTime = recoverTime;
      CreditUpTo(now);
    } else if (elapsed <= recoverTime) {
      // With exactly recoverTime seconds gone this gives 0 and pays nothing yet; the next
      // countdown tick pays the point.
      countDownTime = recoverTime - static_cast<int>(elapsed);
    } else {
      // With 750 s gone and 300 s per point, recoveries is 2 and rest is 150: the credit moves to
      // 150 s before now and the next point is 150 s away.
      const std::int64_t recoveries = elapsed / recoverTime;
      const int rest = static_cast<int>(elapsed % recoverTime);
      const int strength = Points();
      if (strength < strengthRecoverLimit) {
        const std::int64_t grown = strength + recoveries * addStrengthEachTime;
        // Without the flag, CheckStrength could credit up to now when the new count is at or one
        // below the limit, and the rest seconds would be lost.
        catchingUp = true;
        // The sum stays in 64 bits until it is capped, so a very long absence cannot overflow the
        // int.
        player.SetItemNum(kStrength, static_cast<int>(std::min<std::int64_t>(grown, strengthRecoverLimit)));
        catchingUp = false;
      }
      CreditUpTo(now - rest * Device::kTicksPerSecond);
      countDownTime = recoverTime - rest;
    }
  }
  countingDown = Points() < strengthRecoverLimit;
}

void StrengthRecover::CheckStrength(int strength) {
  if (catchingUp) return;
  if (strength < strengthRecoverLimit) {
    if (countingDown) return;
    countingDown = true;
    countDownTime = recoverTime;
    // One below the limit is what a single point spent from a full bar leaves; time spent full
    // must not count towards the next point.
    if (strength == strengthRecoverLimit - 1) CreditUpTo(NowTicks());
    return;
  }
  countingDown = false;
  CreditUpTo(NowTicks());
}

void StrengthRecover::StrengthRecoverCountDown() {
  --countDownTime;
  if (countDownTime > 0) return;
  PlayerData& player = PlayerData::Instance();
  // Credited by what play time paid, or up to now when the clock is ahead of that: a clock set
  // back keeps the credit moving forward, so setting it right again pays nothing twice.
  const std::int64_t paid = player.GetStrengthRecoverLT() + recoverTime * Device::kTicksPerSecond;
  CreditUpTo(std::max(NowTicks(), paid));
  // Reset before the point is added, because that change reaches CheckStrength, which may stop the
  // countdown.
  countDownTime = recoverTime;
  if (Points() < strengthRecoverLimit) player.AddItemNum(kStrength, addStrengthEachTime);
}

std::string StrengthRecover::SecondsToTimeStr(int sec) {
  sec = std::max(sec, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", sec / 60, sec % 60);
  return text;
}

bool StrengthRecover::SpendOne() {
  PlayerData& player = PlayerData::Instance();
  const int strength = player.GetItemNum(kStrength);
  if (strength < 1) return false;
  if (strength == kStrengthRecoverLimit) CreditUpTo(NowTicks());
  player.ReduceItemNum(kStrength, 1);
  return true;
}
