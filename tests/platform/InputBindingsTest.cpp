/*
 * Covers the path from a stored or chosen binding to the action a player triggers. The first tests
 * change bindings in memory and check that no key or button ends up in two slots. The next ones
 * send them through Prefs and a simulated restart, with damaged entries mixed in. The last ones
 * feed events to Input frame by frame and read back actions, stick steering and the capture of a
 * new binding; there the order of the updates matters, because presses and releases are relative
 * to the frame before.
 */
#include "platform/InputBindings.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "support/TestSupport.h"

using namespace orvik;

namespace {

InputEvent KeyDown(Key key) { return InputEvent::KeyEvent(InputEventType::KeyDown, key); }
InputEvent KeyUp(Key key) { return InputEvent::KeyEvent(InputEventType::KeyUp, key); }
InputEvent PadDown(GamepadButton button) {
  return InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonDown, 0, button);
}
InputEvent PadUp(GamepadButton button) {
  return InputEvent::GamepadButtonEvent(InputEventType::GamepadButtonUp, 0, button);
}

// Every binding is held by one slot at most.
void ExpectNoBindingTwice(const InputBindings& bindings) {
  // Counted by text form, so two slots with the same key or button meet in one entry. Empty slots
  // are left out, since several may be empty at once.
  std::map<std::string, int> seen;
  for (std::size_t a = 0; a < kActionCount; ++a)
    for (const Binding& binding : bindings.Of(static_cast<Action>(a)))
      if (!binding.Empty()) {
        EXPECT_EQ(++seen[binding.Text()], 1) << binding.Text();
      }
}

TEST(InputBindings, BindingWhatAnotherSlotHoldsSwapsTheTwo) {
  InputBindings bindings = InputBindings::Defaults();
  // "1" is the speed-up's: the speed-up takes fire prop's Space.
  bindings.Bind(Action::FireProp, 0, Binding::OfKey(Key::Num1));
  EXPECT_EQ(bindings.Of(Action::FireProp)[0], Binding::OfKey(Key::Num1));
  EXPECT_EQ(bindings.Of(Action::SpeedUp)[0], Binding::OfKey(Key::Space));
  // Within one action the two slots trade places.
  bindings.Bind(Action::Left, 0, Binding::OfButton(GamepadButton::DPadLeft));
  // The slots held the left arrow and the pad's left; asking for the second in the first slot must
  // not drop the arrow, so it moves to the second.
  EXPECT_EQ(bindings.Of(Action::Left)[0], Binding::OfButton(GamepadButton::DPadLeft));
  EXPECT_EQ(bindings.Of(Action::Left)[1], Binding::OfKey(Key::Left));
  // A free key simply replaces; the old one is free afterwards.
  bindings.Bind(Action::Left, 1, Binding::OfKey(Key::Q));
  // The arrow moved to the second slot above, and Q now replaces it there. No other slot held Q,
  // so there is nothing to swap and the arrow is left without a holder.
  EXPECT_FALSE(bindings.Holder(Binding::OfKey(Key::Left)));
  EXPECT_EQ(bindings.Holder(Binding::OfKey(Key::Q)), Action::Left);

  // The fixed seed gives the same random numbers in each run, so a failure can be repeated.
  std::mt19937 random(7);
  // Only seven bindings for all slots, which makes most of the 500 rounds collide with a slot that
  // is already taken.
  const Binding pool[] = {Binding::OfKey(Key::Q), Binding::OfKey(Key::Space), Binding::OfKey(Key::Num1),
                          Binding::OfKey(Key::Enter), Binding::OfButton(GamepadButton::West),
                          Binding::OfButton(GamepadButton::Confirm), Binding::OfButton(GamepadButton::LeftTrigger)};
  for (int i = 0; i < 500; ++i)
    bindings.Bind(static_cast<Action>(random() % kActionCount), static_cast<int>(random() % 2),
                  pool[random() % std::size(pool)]);
  ExpectNoBindingTwice(bindings);
}

TEST(InputBindings, TextsReadBackAndUnbindableOnesAreRefused) {
  for (const Binding binding : {Binding::OfKey(Key::Q), Binding::OfKey(Key::Num0), Binding::OfKey(Key::LeftShift),
                                Binding::OfButton(GamepadButton::RightTrigger), Binding::OfButton(GamepadButton::DPadUp)}) {
    EXPECT_EQ(Binding::Parse(binding.Text()), binding) << binding.Text();
    EXPECT_TRUE(binding.Bindable()) << binding.Text();
  }
  // Parsing is strict: the prefix is required, letter case counts, and a trailing space or newline
  // is not trimmed.
  for (const char* text : {"", "key:", "key:q", "pad:Z", "Q", "key:Q ", "pad:A\n"})
    EXPECT_FALSE(Binding::Parse(text)) << text;
  EXPECT_FALSE(Binding::OfKey(Key::Escape).Bindable()) << "Escape is always back";
  EXPECT_FALSE(Binding::OfKey(Key::SystemBack).Bindable());
  EXPECT_FALSE(Binding::OfKey(Key::F12).Bindable()) << "F12 is the window's screenshot";
  // Label is the wording shown to the player, while Text is the form that is stored and parsed.
  EXPECT_EQ(Binding::OfButton(GamepadButton::LeftShoulder).Label(), "Pad LB");
  EXPECT_EQ(Binding::OfKey(Key::Left).Label(), "Left arrow");
}

class StoredBindings : public testing::Test {
 protected:
  StoredBindings() {
    Files::SetDataFolder(temp.Path());
    Prefs::Reset();
  }
  ~StoredBindings() override {
    Prefs::Reset();
    Files::SetDataFolder({});
  }
  // Writes the preferences to disk, forgets what is in memory and reads them back, so that later
  // checks see only what was really saved. A failed assertion leaves this helper but does not stop
  // the test that called it.
  static void Restart() {
    ASSERT_TRUE(Prefs::Save());
    Prefs::Reset();
    Prefs::Load();
  }
  test::TempFolder temp;
};

TEST_F(StoredBindings, SavedBindingsAndDeadZoneSurviveARestart) {
  InputBindings bindings = InputBindings::Defaults();
  bindings.Bind(Action::FireProp, 1, Binding::OfButton(GamepadButton::LeftShoulder));  // swapped with fly bomb
  bindings.Bind(Action::Left, 0, Binding::OfKey(Key::Q));
  bindings.SetDeadZone(0.25f);
  bindings.Save();
  Restart();
  // The comparison has to include the dead zone as well as the slots for this to prove that
  // everything was stored.
  EXPECT_EQ(InputBindings::Load(), bindings);
  // The swap gave fly bomb the West button that fire prop had held, and that side of it must be
  // stored too.
  EXPECT_EQ(InputBindings::Load().Of(Action::FlyBomb)[1], Binding::OfButton(GamepadButton::West));
}

TEST_F(StoredBindings, ACorruptEntryKeepsItsDefaultWithALogLineAndTheRestLoads) {
  InputBindings bindings = InputBindings::Defaults();
  bindings.Bind(Action::Left, 0, Binding::OfKey(Key::Q));
  bindings.Save();
  // Four kinds of damage follow: an unknown key name, a number where text belongs, a key that
  // exists but may not be bound, and a dead zone out of range. Slots count from 1 in the stored
  // names, so "Right.1" is read back as index 0.
  Prefs::SetString("Settings.Bind.Right.1", "key:Nonsense");
  Prefs::SetInt("Settings.Bind.Pause.2", 12);
  Prefs::SetString("Settings.Bind.Confirm.1", "key:Escape");
  Prefs::SetFloat(InputBindings::kDeadZoneKey, 7.0f);
  Prefs::SetString("PlayerData", "progress");
  Restart();
  // Capturing starts after the restart, so the lines found below come from loading the bindings
  // and not from Prefs.
  test::LogCapture log;
  const InputBindings loaded = InputBindings::Load();
  // The one sound change survives, which shows that bad neighbours do not reset the whole set to
  // defaults.
  EXPECT_EQ(loaded.Of(Action::Left)[0], Binding::OfKey(Key::Q));
  EXPECT_EQ(loaded.Of(Action::Right)[0], Binding::OfKey(Key::Right));
  EXPECT_EQ(loaded.Of(Action::Pause)[1], Binding::OfButton(GamepadButton::Start));
  EXPECT_EQ(loaded.Of(Action::Confirm)[0], Binding::OfKey(Key::Enter));
  EXPECT_EQ(loaded.DeadZone(), InputBindings::kDefaultDeadZone);
  EXPECT_TRUE(log.Contains("Settings.Bind.Right.1"));
  EXPECT_TRUE(log.Contains("Settings.Bind.Pause.2"));
  EXPECT_TRUE(log.Contains("Settings.Bind.Confirm.1"));
  EXPECT_TRUE(log.Contains(InputBindings::kDeadZoneKey));
  EXPECT_EQ(Prefs::GetString("PlayerData"), "progress") << "progress is not touched";
}

TEST(InputActions, AKeyAndAPadButtonBothHoldTheSameActionUntilBothLetGo) {
  Input input;
  input.Update({InputEvent::Gamepad(InputEventType::GamepadAdded, 0), KeyDown(Key::Space)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::FireProp));
  input.Update({PadDown(GamepadButton::West)}, 0.016f);
  // Down is reported on the change from not held to held, and the space bar already holds the
  // action, so a second source gives no new press.
  EXPECT_FALSE(input.GetActionDown(Action::FireProp)) << "already held";
  input.Update({KeyUp(Key::Space)}, 0.016f);
  // The pad button still holds the action, so letting go of the key is not a release.
  EXPECT_TRUE(input.GetAction(Action::FireProp));
  input.Update({PadUp(GamepadButton::West)}, 0.016f);
  EXPECT_TRUE(input.GetActionUp(Action::FireProp));
  // Pressed and released in one frame still reports the press.
  input.Update({PadDown(GamepadButton::Confirm), PadUp(GamepadButton::Confirm)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::Confirm));
  // A trigger is a button past half way.
  InputBindings bindings = InputBindings::Defaults();
  bindings.Bind(Action::Shield, 1, Binding::OfButton(GamepadButton::RightTrigger));
  input.SetBindings(bindings);
  // 0.4 lies below the half-way point and 0.8 above it, so only the second event counts as
  // pressing the trigger.
  input.Update({InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.4f)}, 0.016f);
  EXPECT_FALSE(input.GetAction(Action::Shield));
  input.Update({InputEvent::GamepadAxisEvent(0, GamepadAxis::RightTrigger, 0.8f)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::Shield));
  // Escape goes back whatever Back is bound to.
  input.Update({KeyDown(Key::Escape)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::Back));
}

TEST(InputActions, TheStickSteersPastTheDeadZone) {
  Input input;
  InputBindings bindings = InputBindings::Defaults();
  bindings.SetDeadZone(0.2f);
  input.SetBindings(bindings);
  input.Update({InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftX, -0.15f)}, 0.016f);
  // A deflection of 0.15 stays inside the dead zone of 0.2, and the 0.25 that follows passes it.
  // The sign picks the side: negative is left.
  EXPECT_FALSE(input.GetAction(Action::Left));
  input.Update({InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftX, -0.25f)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::Left));
  bindings.SetDeadZone(0.8f);
  input.SetBindings(bindings);
  // No Update runs in between: setting the bindings weighs the stick's last position of -0.25
  // against the new 0.8 straight away.
  EXPECT_FALSE(input.GetAction(Action::Left)) << "a wider dead zone lets go at once";
  input.Update({InputEvent::GamepadAxisEvent(0, GamepadAxis::LeftX, 0.85f)}, 0.016f);
  EXPECT_TRUE(input.GetAction(Action::Right));
}

TEST(InputActions, AnAwaitedBindingTakesTheNextPressWithoutPressingAnything) {
  Input input;
  input.BeginCapture();
  // Both presses arrive in one frame. F12 is passed over and capturing goes on, so Enter is the
  // one taken.
  input.Update({KeyDown(Key::F12), KeyDown(Key::Enter)}, 0.016f);
  EXPECT_EQ(input.CaptureState(), Input::Capture::Taken) << "F12 is not bindable; Enter is";
  EXPECT_EQ(input.Captured(), Binding::OfKey(Key::Enter));
  EXPECT_FALSE(input.GetActionDown(Action::Confirm));
  // The captured press is hidden from the plain key query as well as from the actions, so code
  // reading keys directly does not react to it either.
  EXPECT_FALSE(input.GetKeyDown(Key::Enter));
  input.Update({KeyUp(Key::Enter)}, 0.016f);
  input.BeginCapture();
  input.Update({PadDown(GamepadButton::LeftShoulder)}, 0.016f);
  EXPECT_EQ(input.Captured(), Binding::OfButton(GamepadButton::LeftShoulder));
  EXPECT_FALSE(input.GetActionDown(Action::FlyBomb));
  input.BeginCapture();
  input.Update({KeyDown(Key::Escape)}, 0.016f);
  EXPECT_EQ(input.CaptureState(), Input::Capture::Cancelled);
  EXPECT_FALSE(input.GetActionDown(Action::Back)) << "giving up goes back nowhere";
  input.EndCapture();
  // Escape was still down from the cancelled capture, so it is let go and pressed anew. Once
  // capturing has ended, that press means Back again.
  input.Update({KeyUp(Key::Escape), KeyDown(Key::Escape)}, 0.016f);
  EXPECT_TRUE(input.GetActionDown(Action::Back));
}

}  // namespace
