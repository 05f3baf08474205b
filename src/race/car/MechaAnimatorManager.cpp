/*
 * Defines the mecha's animation state machine and drives it by named triggers. MechaController
 * supplies the states and transitions as data, Init finds the animator among the node's children,
 * and the short action methods pass their trigger through Fire. Init must run first, since without
 * an animator each action does nothing.
 */
#include "race/car/MechaAnimatorManager.h"

#include "platform/Log.h"
#include "platform/Node.h"

using namespace orvik;

AnimatorController MechaAnimatorManager::MechaController() {
  AnimatorController controller;
  controller.entry = "Idle";
  controller.states = {
      {"Idle", 2.0f, true, ""},          {"Show", 1.5f, false, "Idle"},
      {"Open", 0.8f, false, "Idle"},     {"LeftMove", 0.3f, false, ""},
      {"RightMove", 0.3f, false, ""},    {"Attack", 1.0f, false, "Idle"},
      {"BeAttack", 0.6f, false, "Idle"}, {"Fail", 1.5f, false, ""},
  };
  // Each name passed to Fire or used by a transition must be listed here, spelled the same.
  controller.triggers = {"IdleTrigger",         "ShowTrigger",      "OpenTrigger",
                         "LeftMoveTrigger",     "LeftMoveBackTrigger", "RightMoveTrigger",
                         "RightMoveBackTrigger", "AttackTrigger",   "BeAttackTrigger",
                         "FailTrigger"};
  // Rows with an empty source are not tied to one state. The side moves are: LeftMove starts from
  // Idle or RightMove, so the mecha can swing straight across, and it stays there until a back
  // trigger or another transition ends it.
  controller.transitions = {
      {"", "Idle", "IdleTrigger"},
      {"", "Show", "ShowTrigger"},
      {"", "Open", "OpenTrigger"},
      {"", "Attack", "AttackTrigger"},
      {"", "BeAttack", "BeAttackTrigger"},
      {"", "Fail", "FailTrigger"},
      {"Idle", "LeftMove", "LeftMoveTrigger"},
      {"Idle", "RightMove", "RightMoveTrigger"},
      {"RightMove", "LeftMove", "LeftMoveTrigger"},
      {"LeftMove", "RightMove", "RightMoveTrigger"},
      {"LeftMove", "Idle", "LeftMoveBackTrigger"},
      {"RightMove", "Idle", "RightMoveBackTrigger"},
  };
  return controller;
}

void MechaAnimatorManager::Init() {
  anim = GetNode().GetComponentInChildren<Animator>(true);
  if (!anim) Log::Warning("MechaAnimatorManager on ", GetNode().Name(), ": no animator");
}

void MechaAnimatorManager::Fire(const char* trigger) {
  if (anim) anim->SetTrigger(trigger);
}

void MechaAnimatorManager::Idle() { Fire("IdleTrigger"); }
void MechaAnimatorManager::Show() { Fire("ShowTrigger"); }
void MechaAnimatorManager::Open() { Fire("OpenTrigger"); }

// A back trigger fired outside LeftMove finds no transition to use it and can stay set. Clearing
// it first keeps the new move from returning to Idle at once; RightMove does the same for its
// side.
void MechaAnimatorManager::LeftMove() {
  if (anim) anim->ResetTrigger("LeftMoveBackTrigger");
  Fire("LeftMoveTrigger");
}

void MechaAnimatorManager::LeftMoveBack() { Fire("LeftMoveBackTrigger"); }

void MechaAnimatorManager::RightMove() {
  if (anim) anim->ResetTrigger("RightMoveBackTrigger");
  Fire("RightMoveTrigger");
}

void MechaAnimatorManager::RightMoveBack() { Fire("RightMoveBackTrigger"); }
void MechaAnimatorManager::Attack() { Fire("AttackTrigger"); }
void MechaAnimatorManager::BeAttack() { Fire("BeAttackTrigger"); }
void MechaAnimatorManager::Fail() { Fire("FailTrigger"); }
