#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/InputBindings.h"
#include "ui/menu/SettingRows.h"

namespace orvik {
class UIButton;
class UIText;
}  // namespace orvik

// The settings page of the controls: every action with its two bindings, the stick's dead
// zone, "Reset to defaults" and the connected pad's name. Pressing a binding waits for the key
// or pad button to put there; one that another action holds is swapped with what the slot
// held. The bindings apply at once and are kept.
class ControlsSettingsPage : public orvik::Component {
 public:
  // A binding nobody presses a key for gives up after this long.
  static constexpr float kWaitSeconds = 6.0f;
  static constexpr float kDeadZoneStep = 0.05f;

  static ControlsSettingsPage& Build(orvik::Node& page);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Waits for the key or pad button of the action's slot.
  void Choose(orvik::Action action, int slot);
  void StepDeadZone(int by);
  void ResetToDefaults();
  bool Waiting() const { return waitingSlot >= 0; }

  std::array<std::array<orvik::UIButton*, orvik::InputBindings::kSlots>, orvik::kActionCount> slotButtons{};
  OptionRow deadZone;
  orvik::UIButton* resetButton = nullptr;
  orvik::UIText* padName = nullptr;
  orvik::UIText* message = nullptr;

 private:
  void Apply(const orvik::InputBindings& bindings, const std::string& said);
  void StopWaiting(const std::string& said);
  void Refresh();

  orvik::Action waitingAction = orvik::Action::Left;
  int waitingSlot = -1;
  float waited = 0.0f;
  std::string shownPad;
};
