/*
 * Presses commands between fixed steps and checks when they reach the player's driver and what is
 * recorded. Press only queues a command; the next Step hands the queue to the driver in order and
 * notes each command with its step number, which is what a replay needs. During playback, live
 * presses are ignored and only PressRecorded gets through.
 */
#include "race/session/PlayerCommands.h"

#include <gtest/gtest.h>

#include "race/RaceTestScene.h"
#include "race/drivers/PlayerCarControl.h"

namespace {

using C = PlayerCommand;

class PlayerCommandsTest : public ::testing::Test {
 protected:
  // If the race does not start, the failed ASSERT here keeps the test body from running.
  void SetUp() override { ASSERT_TRUE(scene.Start(GameLevelModel::Rank)); }
  const PlayerCarControl& Driver() const { return *PlayerCarControl::Instance(); }
  PlayerCommands& Commands() const { return *PlayerCommands::Instance(); }

  racetest::Scene scene;
};

TEST_F(PlayerCommandsTest, PressesBetweenStepsActInTheNextStepInTheOrderTheyCame) {
  // Read before the first press, so the recorded step numbers can be checked relative to it
  // wherever the count stands.
  const long long first = Commands().Step();
  PlayerCommands::Press(C::LeftDown);
  EXPECT_FALSE(Driver().isLeft) << "nothing acts outside the fixed step";
  scene.Step();
  EXPECT_TRUE(Driver().isLeft);
  // Tapped and let go between two steps: both act in one step, so the car never turns.
  PlayerCommands::Press(C::RightDown);
  PlayerCommands::Press(C::RightUp);
  PlayerCommands::Press(C::LeftUp);
  scene.Step();
  EXPECT_FALSE(Driver().isLeft);
  EXPECT_FALSE(Driver().isRight);
  EXPECT_FALSE(scene.PlayerCar().isTurnRight);
  const std::vector<PlayerCommands::Pressed>& presses = Commands().Presses();
  ASSERT_EQ(presses.size(), 4u);
  // The last three presses share one step number, so only their order in the list tells how they
  // were made.
  const PlayerCommands::Pressed expected[] = {
      {first, C::LeftDown}, {first + 1, C::RightDown}, {first + 1, C::RightUp}, {first + 1, C::LeftUp}};
  for (std::size_t i = 0; i < presses.size(); ++i) {
    EXPECT_EQ(presses[i].step, expected[i].step) << i;
    EXPECT_EQ(presses[i].command, expected[i].command) << i;
  }
}

TEST_F(PlayerCommandsTest, DuringAReplayOnlyTheReplayPresses) {
  Commands().StartPlayback();
  PlayerCommands::Press(C::LeftDown);
  scene.Step();
  EXPECT_FALSE(Driver().isLeft) << "the watcher's hands change nothing";
  Commands().PressRecorded(C::RightDown);
  scene.Step();
  EXPECT_TRUE(Driver().isRight);
  // The ignored live press leaves no trace in the record either, only the replayed one.
  ASSERT_EQ(Commands().Presses().size(), 1u);
}

TEST_F(PlayerCommandsTest, PressesPastTheQueuesLengthAreDroppedTheRestAct) {
  // Five presses more than the queue holds: the surplus is lost without disturbing those already
  // waiting.
  for (std::size_t i = 0; i < PlayerCommands::kQueueLength + 5; ++i) PlayerCommands::Press(C::LeftDown);
  scene.Step();
  EXPECT_EQ(Commands().Presses().size(), PlayerCommands::kQueueLength);
  EXPECT_TRUE(Driver().isLeft);
}

}  // namespace
