#pragma once
#include "platform/Component.h"
#include "platform/Singleton.h"
#include "services/analytics/CollectInfoEvent.h"
#include "shared/PlayerDataItemType.h"
#include "shared/PropType.h"

class PropControl;

// What the player's prop button and three skill buttons do, whoever presses them: a finger on
// the race display, the keyboard, a gamepad or the bot. A skill is paid from the profile's
// stock, or with jewels once the stock is empty, and then cools down for its time of running
// race time (counted on the fixed step, so a bot's race replays exactly).
class PlayerSkills : public orvik::Component, public orvik::SceneInstance<PlayerSkills> {
 public:
  static PlayerSkills* Instance() { return SceneInstance<PlayerSkills>::Instance(); }

  struct Skill {
    PlayerDataItemType stock;
    PropType prop;
    CollectInfoEvent::EventType analyticsEvent;
    // The cool-down's length and what is left of it.
    float skillTime = 0.0f;
    float coolTime = 0.0f;
    bool coolFlag = false;
  };

  Skill speedUp{PlayerDataItemType::SpeedUp, PropType::SpeedUp, CollectInfoEvent::EventType::Prop_SpeedUp};
  Skill flyBomb{PlayerDataItemType::FlyBomb, PropType::FlyBmob, CollectInfoEvent::EventType::Prop_FlyBomb};
  Skill shield{PlayerDataItemType::ProtectShield, PropType::Shield, CollectInfoEvent::EventType::Prop_Shield};

  void Awake() override;
  void OnDestroy() override { UnregisterInstance(this); }
  int FixedPhase() const override;
  void FixedUpdate() override;
  // Finds the player's props and listens for a broken shield; the first step does it too, for
  // a race that did not call this while it loaded.
  void FindPlayer();

  // Each answers whether the press used something.
  bool UsePropOnClick();
  bool UseSpeedUpProp();
  bool UseFlyBmobProp();
  bool UseShieldProp();
  // The fly bomb as a gift: no cost, no test.
  void UseFreeFlyBmobProp();

  // The stock the button shows.
  int Stock(const Skill& skill) const;
  // The jewel price of a skill whose stock is empty; 0 when it cannot be bought in the race.
  int Price(const Skill& skill) const;
  // A revive gives a free speed-up and rests every skill button for its cool-down.
  void StartCoolingAll();
  // The shield's cool-down starts again when a hit broke the shield early.
  void ResetShieldCooling();

 private:
  bool UseSkill(Skill& skill, bool alreadyRunning);
  bool Pay(const Skill& skill) const;
  static void StartCooling(Skill& skill);
  PropControl* player = nullptr;
};
