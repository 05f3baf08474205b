/*
 * Shows a grid of binding buttons and runs the capture of a new key or pad button for one of them.
 * Choose starts the capture and marks its slot; Update then polls the input until the capture is
 * taken, cancelled or out of time. New bindings go through Apply, which hands them to the input,
 * saves them and ends the wait in StopWaiting, which also repaints the page. The shared state is
 * waitingSlot, where -1 means that no capture is running.
 */
#include "ui/menu/ControlsSettingsPage.h"

#include <cmath>

#include "platform/Backend.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "ui/menu/MenuDialog.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

namespace {

constexpr char kHint[] = "Choose a binding, then press its key or pad button. Escape gives up.";
// The slot buttons wait in this colour.
const Color kWaitingColour{1.0f, 0.62f, 0.15f, 1.0f};
const Color kSlotColour{0.22f, 0.55f, 0.95f, 1.0f};

UIText* Caption(UIButton& button) {
  Node* label = button.GetNode().Find("Label");
  return label ? label->GetComponent<UIText>() : nullptr;
}

void Paint(UIButton& button, const std::string& text, Color colour) {
  if (UIText* caption = Caption(button)) caption->SetText(text);
  if (auto* face = button.GetComponent<UISprite>()) face->color = colour;
}

// Rounds instead of truncating, so a sum of float steps that lands just under 0.15 still reads
// 15%.
std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%"; }

}  // namespace

ControlsSettingsPage& ControlsSettingsPage::Build(Node& page) {
  auto& self = page.AddComponent<ControlsSettingsPage>();
  // Two columns of actions, each row its caption and its two slots.
  constexpr float kRows[] = {110, 60, 10, -40, -90};
  for (std::size_t a = 0; a < kActionCount; ++a) {
    const Action action = static_cast<Action>(a);
    // Indices 0 to 4 fill the left column and later ones the right: index 6 goes to x 20 and row 6
    // % 5 = 1, at y 60.
    const float left = a < 5 ? -440.0f : 20.0f;
    const float y = kRows[a % 5];
    const std::string name(InputBindings::Name(action));
    UIFactory::Label(page, name + "Text", {left + 75, y}, {150, 40}, InputBindings::Caption(action), 21.0f,
                     MenuColors::kInk, UIText::Align::Left);
    for (int slot = 0; slot < InputBindings::kSlots; ++slot) {
      UIButton& button = UIFactory::Button(page, name + "Slot" + std::to_string(slot + 1) + "Button",
                                           {left + 215 + 136 * slot, y}, {128, 42}, "-", kSlotColour, 19.0f);
      button.onClick.push_back([&self, action, slot] { self.Choose(action, slot); });
      self.slotButtons[a][static_cast<std::size_t>(slot)] = &button;
    }
  }
  // Takes the fifth row of the right column, the place an action with index 9 would get.
  self.deadZone = OptionRow::Build(page, "DeadZone", "Dead zone", {20, kRows[4]},
                                   [&self](int by) { self.StepDeadZone(by); }, 150.0f);
  self.resetButton = &UIFactory::Button(page, "ResetButton", {-300, -150}, {250, 48}, "Reset to defaults",
                                        MenuColors::kOrange, 22.0f);
  self.resetButton->onClick.push_back([&self] { self.ResetToDefaults(); });
  self.padName = &UIFactory::Label(page, "PadName", {160, -150}, {520, 40}, "", 21.0f, MenuColors::kInk);
  self.message = &UIFactory::Label(page, "Message", {0, -198}, {860, 34}, kHint, 19.0f, MenuColors::kMutedInk);
  UIFactory::Label(page, "FixedKeys", {0, -228}, {860, 30},
                   "Arrows, d-pad and stick always move through menus; Escape always goes back.", 17.0f,
                   MenuColors::kMutedInk);
  return self;
}

void ControlsSettingsPage::OnEnable() {
  // A pad name that differs from the empty one, so the next Update writes the line even when no
  // pad is connected.
  shownPad = "?";
  StopWaiting(kHint);
}

void ControlsSettingsPage::OnDisable() {
  // Ends the capture only if this page is waiting on it, so that a hidden page doesn't go on
  // holding the input. Repainting is left to OnEnable.
  if (Input* input = Input::Current(); input && Waiting()) input->EndCapture();
  waitingSlot = -1;
}

void ControlsSettingsPage::Refresh() {
  // Build sets the message after the slot buttons and the dead zone row, so once it is there the
  // pointers used below are valid too.
  if (!message) return;  // still being built
  const Input* input = Input::Current();
  const InputBindings bindings = input ? input->Bindings() : InputBindings::Defaults();
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (int slot = 0; slot < InputBindings::kSlots; ++slot) {
      const bool waiting = Waiting() && static_cast<std::size_t>(waitingAction) == a && slot == waitingSlot;
      Paint(*slotButtons[a][static_cast<std::size_t>(slot)],
            waiting ? "Press..." : bindings.Of(static_cast<Action>(a))[static_cast<std::size_t>(slot)].Label(),
            waiting ? kWaitingColour : kSlotColour);
    }
  deadZone.Show(Percent(bindings.DeadZone()));
}

void ControlsSettingsPage::Choose(Action action, int slot) {
  Input* input = Input::Current();
  if (!input) return;
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  // Choosing another slot during a wait moves the wait there and starts its clock again.
  waitingAction = action;
  waitingSlot = slot;
  waited = 0.0f;
  input->BeginCapture();
  message->SetText("Press the key or pad button for " + std::string(InputBindings::Caption(action)) +
                   " (Escape gives up)");
  Refresh();
}

void ControlsSettingsPage::StopWaiting(const std::string& said) {
  // Has to come before waitingSlot is reset, because Waiting() reads it.
  if (Input* input = Input::Current(); input && Waiting()) input->EndCapture();
  waitingSlot = -1;
  if (message) message->SetText(said);
  Refresh();
}

void ControlsSettingsPage::Apply(const InputBindings& bindings, const std::string& said) {
  // Without an input the bindings are still saved; they just aren't applied now.
  if (Input* input = Input::Current()) input->SetBindings(bindings);
  bindings.Save();
  StopWaiting(said);
}

void ControlsSettingsPage::Update() {
  const Input* input = Input::Current();
  if (input && padName) {
    const Backend* backend = Backend::Current();
    const std::string pad = backend ? backend->GamepadName() : std::string();
    if (pad != shownPad) {
      shownPad = pad;
      padName->SetText(pad.empty() ? "No gamepad connected" : "Gamepad: " + pad);
    }
  }
  if (!input || !Waiting()) return;
  // Unscaled time lets the wait run out even while the game's time is slowed or stopped.
  waited += GetWorld().time.unscaledDeltaTime;
  switch (input->CaptureState()) {
    case Input::Capture::Taken: {
      InputBindings bindings = input->Bindings();
      const Binding chosen = input->Captured();
      // The slot's old binding and the key's present holder are read before Bind changes the
      // table, because the message below names both.
      const Binding before = bindings.Of(waitingAction)[static_cast<std::size_t>(waitingSlot)];
      const auto holder = bindings.Holder(chosen);
      bindings.Bind(waitingAction, waitingSlot, chosen);
      std::string said = std::string(InputBindings::Caption(waitingAction)) + ": " + chosen.Label();
      // Mentions the swap only when a different action held the key; moving a key between the two
      // slots of one action isn't reported as a loss.
      if (holder && *holder != waitingAction)
        said += " (" + std::string(InputBindings::Caption(*holder)) + " takes " + before.Label() + ")";
      Apply(bindings, said);
      return;
    }
    case Input::Capture::Cancelled: StopWaiting("Nothing changed"); return;
    default:
      // Running out of time ends like a cancel, with the bindings as they were.
      if (waited >= kWaitSeconds) StopWaiting("Nothing changed");
      return;
  }
}

void ControlsSettingsPage::StepDeadZone(int by) {
  const Input* input = Input::Current();
  if (!input) return;
  InputBindings bindings = input->Bindings();
  bindings.SetDeadZone(bindings.DeadZone() + kDeadZoneStep * static_cast<float>(by));
  // Reads the value back from the bindings, so the message shows what they hold after the step and
  // not what was asked for.
  Apply(bindings, "Stick dead zone " + Percent(bindings.DeadZone()));
}

void ControlsSettingsPage::ResetToDefaults() {
  AudioManger::Instance().PlaySound(SoundName::ButtonClick);
  Apply(InputBindings::Defaults(), "Every control is back at its default");
}
