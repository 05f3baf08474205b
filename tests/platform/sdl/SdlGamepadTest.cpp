/*
 * Checks that pads plugged in and out through SDL reach the game's event queue under the right
 * name. Each test attaches a virtual pad, pumps SDL's events through SdlInput into the queue and
 * looks at what comes out. The input object and the queue last for the whole test, so SDL events
 * left unpumped after one step turn up in the next. The second test also writes a mapping file,
 * which gives the pad its name.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "platform/GamepadMappings.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/VirtualPad.h"

namespace orvik {
namespace {

// Pads plugged in and out while the game runs, through SDL's own event path with its virtual
// joysticks standing in for real pads (no display needed).
class SdlGamepadTest : public test::DataFixture {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
  void TearDown() override {
    // Controllers are closed while the subsystem is still running; the joysticks go next and the
    // subsystem last.
    input.CloseControllers();
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  // The index of the new pad among the machine's joysticks.
  static int PlugIn() {
    const int index = test::AttachVirtualPad("Test Pad", 0x0001);
    EXPECT_GE(index, 0) << SDL_GetError();
    return index;
  }

  std::vector<InputEvent> Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) input.Translate(event, queue);
    std::vector<InputEvent> events;
    queue.Drain(events);
    return events;
  }
  static bool Has(const std::vector<InputEvent>& events, InputEventType type) {
    for (const InputEvent& event : events)
      if (event.type == type) return true;
    return false;
  }

  SdlInput input;
  InputEventQueue queue;
};

TEST_F(SdlGamepadTest, APadPluggedInMidGameIsHeardAndNamedAndGoesWhenUnplugged) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first plug" : "plugged in again");
    const int index = PlugIn();
    std::vector<InputEvent> events = Pump();
    EXPECT_TRUE(Has(events, InputEventType::GamepadAdded));
    EXPECT_FALSE(input.GamepadName().empty());

    // SDL finds a joystick by instance id only while it is open, so a non-null result shows that
    // handling the added event opened the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    events = Pump();
    ASSERT_TRUE(Has(events, InputEventType::GamepadButtonDown));
    for (const InputEvent& event : events) {
      if (event.type == InputEventType::GamepadButtonDown) {
        EXPECT_EQ(event.button, GamepadButton::Confirm);
      }
    }

    SDL_JoystickDetachVirtual(index);
    EXPECT_TRUE(Has(Pump(), InputEventType::GamepadRemoved));
    EXPECT_EQ(input.GamepadName(), "");
  }
}

TEST_F(SdlGamepadTest, TheDataFoldersMappingFileNamesThePadAndSkipsABrokenLine) {
  // A GUID is written as 32 hex digits and a terminating zero.
  char guid[33];
  {
    const int index = PlugIn();
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    SDL_JoystickDetachVirtual(index);
    // Drops this pad's own events; otherwise the later check for GamepadAdded could pass on them.
    Pump();
  }
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadMappings runs.
  std::ofstream(dataFolder.Path() / std::string(GamepadMappings::kFileName))
      << "# the player's own pads\n"
      << "this line is no mapping\n"
      << guid << ",Mapped Test Pad,a:b0,b:b1,x:b2,y:b3,\n";
  test::LogCapture log;
  SdlInput::LoadMappings();
  EXPECT_TRUE(log.Contains("gamecontrollerdb.txt line 2 is skipped")) << "the broken line is named";
  EXPECT_TRUE(log.Contains("1 gamepad mapping added"));

  PlugIn();
  EXPECT_TRUE(Has(Pump(), InputEventType::GamepadAdded));
  EXPECT_EQ(input.GamepadName(), "Mapped Test Pad");
}

}  // namespace
}  // namespace orvik
