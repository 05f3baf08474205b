#include "race/car/AnimatorManager.h"

#include <array>

#include "platform/Log.h"
#include "platform/Node.h"

using namespace orvik;

AnimatorController AnimatorManager::DriverController() {
  AnimatorController controller;
  controller.entry = "Idle";
  controller.states = {
      {"Idle", 2.0f, true, ""},         {"Sitting", 1.0f, true, ""},
      {"LeftMove", 0.3f, false, ""},    {"RightMove", 0.3f, false, ""},
      {"SpeedUp", 0.5f, true, ""},      {"Win", 1.5f, true, ""},
      {"Fail", 1.5f, false, ""},        {"Show1", 1.5f, false, "Idle"},
      {"Show2", 1.5f, false, "Idle"},   {"PettyAction", 1.2f, false, "Idle"},
      {"Crash", 0.6f, false, "Idle"},   {"Attack1", 0.8f, false, "Idle"},
      {"Attack2", 0.8f, false, "Idle"}, {"Attack3", 0.8f, false, "Idle"},
  };
  controller.triggers = {"SittingTrigger",     "LeftMoveTrigger",   "LeftMoveBackTrigger",
                         "RightMoveTrigger",   "RightMoveBackTrigger", "SpeedUpTrigger",
                         "SpeedUpBackTrigger", "WinTrigger",        "FailTrigger",
                         "ShowTrigger1",       "ShowTrigger2",      "PettyActionTrigger",
                         "CrashTrigger",       "Attack1Trigger",    "Attack2Trigger",
                         "Attack3Trigger"};
  controller.transitions = {
      {"", "Sitting", "SittingTrigger"},
      {"", "Win", "WinTrigger"},
      {"", "Fail", "FailTrigger"},
      {"", "Crash", "CrashTrigger"},
      {"Idle", "Show1", "ShowTrigger1"},
      {"Idle", "Show2", "ShowTrigger2"},
      {"Idle", "PettyAction", "PettyActionTrigger"},
      {"Idle", "Attack1", "Attack1Trigger"},
      {"Idle", "Attack2", "Attack2Trigger"},
      {"Idle", "Attack3", "Attack3Trigger"},
  };
  // Leaning and the speed-up pose work from every driving state.
  for (const char* driving : {"Sitting", "LeftMove", "RightMove", "SpeedUp"}) {
    controller.transitions.push_back({driving, "LeftMove", "LeftMoveTrigger"});
    controller.transitions.push_back({driving, "RightMove", "RightMoveTrigger"});
    controller.transitions.push_back({driving, "SpeedUp", "SpeedUpTrigger"});
  }
  controller.transitions.push_back({"LeftMove", "Sitting", "LeftMoveBackTrigger"});
  controller.transitions.push_back({"RightMove", "Sitting", "RightMoveBackTrigger"});
  controller.transitions.push_back({"SpeedUp", "Sitting", "SpeedUpBackTrigger"});
  return controller;
}

void AnimatorManager::Init() {
  if (anim) anim->RemoveListener(this);
  anim = GetNode().GetComponentInChildren<Animator>(true);
  if (!anim) {
    Log::Warning("AnimatorManager on ", GetNode().Name(), ": no animator");
    return;
  }
  anim->AddListener(this);
  animState = anim->CurrentState();
}

void AnimatorManager::OnDestroy() {
  if (anim) anim->RemoveListener(this);
  anim = nullptr;
}

void AnimatorManager::OnStateEnter(Animator&, const std::string& state) { animState = state; }

void AnimatorManager::Fire(const char* trigger) {
  if (anim) anim->SetTrigger(trigger);
}

void AnimatorManager::Reset(const char* trigger) {
  if (anim) anim->ResetTrigger(trigger);
}

void AnimatorManager::Setting() { Fire("SittingTrigger"); }

void AnimatorManager::LeftMove() {
  Reset("LeftMoveBackTrigger");
  Fire("LeftMoveTrigger");
}

void AnimatorManager::LeftMoveBack() { Fire("LeftMoveBackTrigger"); }

void AnimatorManager::RightMove() {
  Reset("RightMoveBackTrigger");
  Fire("RightMoveTrigger");
}

void AnimatorManager::RightMoveBack() { Fire("RightMoveBackTrigger"); }

void AnimatorManager::SpeedUp() {
  Reset("SpeedUpBackTrigger");
  Fire("SpeedUpTrigger");
}

void AnimatorManager::SpeedUpBack() { Fire("SpeedUpBackTrigger"); }
void AnimatorManager::Win() { Fire("WinTrigger"); }
void AnimatorManager::Fail() { Fire("FailTrigger"); }

void AnimatorManager::Show() {
  Fire(showCount % 2 == 0 ? "ShowTrigger1" : "ShowTrigger2");
  ++showCount;
}

void AnimatorManager::Show1() { Fire("ShowTrigger1"); }
void AnimatorManager::Show2() { Fire("ShowTrigger2"); }
void AnimatorManager::PettyAction() { Fire("PettyActionTrigger"); }
void AnimatorManager::Crash() { Fire("CrashTrigger"); }

void AnimatorManager::Attack() {
  static constexpr std::array<const char*, 3> kAttacks{"Attack1Trigger", "Attack2Trigger",
                                                       "Attack3Trigger"};
  Fire(kAttacks[attackState]);
  attackState = (attackState + 1) % static_cast<int>(kAttacks.size());
}

void AnimatorManager::SetSpeed(float speed) {
  if (anim) anim->speed = speed;
}
