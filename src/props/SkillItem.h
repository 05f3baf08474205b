#pragma once
#include "platform/Component.h"

// An entry of the skill list. The list has nothing to set up yet, and upgrading a skill is
// only announced in the log.
class SkillItem : public orvik::Component {
 public:
  void Init() {}
  void UpgradeOnClick();
};
