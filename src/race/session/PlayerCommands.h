#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "race/session/RaceStepOrder.h"
#include "shared/EnumNames.h"

// What the player's hands can do to a race: hold and let go of the steering buttons, fire the
// held prop, each of the three skills, pause, go on after the pause's count, answer the revive
// offer, close the end hint early and press the tutorial's copy of a race button.
enum class PlayerCommand : std::uint8_t {
  LeftDown,
  LeftUp,
  RightDown,
  RightUp,
  UseProp,
  SpeedUp,
  FlyBomb,
  Shield,
  Pause,
  Resume,
  TakeRevive,
  GiveUpRevive,
  CloseHint,
  PressGuide,  // the copy of the tutorial step on screen
};

template <>
struct EnumNames<PlayerCommand> {
  static constexpr std::array<std::pair<PlayerCommand, std::string_view>, 14> members{{
      {PlayerCommand::LeftDown, "LeftDown"},
      {PlayerCommand::LeftUp, "LeftUp"},
      {PlayerCommand::RightDown, "RightDown"},
      {PlayerCommand::RightUp, "RightUp"},
      {PlayerCommand::UseProp, "UseProp"},
      {PlayerCommand::SpeedUp, "SpeedUp"},
      {PlayerCommand::FlyBomb, "FlyBomb"},
      {PlayerCommand::Shield, "Shield"},
      {PlayerCommand::Pause, "Pause"},
      {PlayerCommand::Resume, "Resume"},
      {PlayerCommand::TakeRevive, "TakeRevive"},
      {PlayerCommand::GiveUpRevive, "GiveUpRevive"},
      {PlayerCommand::CloseHint, "CloseHint"},
      {PlayerCommand::PressGuide, "PressGuide"},
  }};
};

// The one way the player's hands reach the race. A finger on the display, a key, a gamepad,
// the bot and a replay all press here; the presses act in the fixed step, in the order they
// came, at this component's place in the step. A press made between steps (a frame's input
// or update) acts in the next step; one made by the bot inside a step acts in that step. So
// every press has a step number, and a race written down as its presses by step plays again
// exactly.
//
// Every press that acted is kept with its step for the race's replay file. While a replay
// plays, only the replay presses: the hands of whoever watches change nothing.
class PlayerCommands : public orvik::Component, public orvik::SceneInstance<PlayerCommands> {
 public:
  struct Pressed {
    long long step;
    PlayerCommand command;
  };
  // More presses than this between two steps are more than any hand makes; the rest are
  // dropped with a log line.
  static constexpr std::size_t kQueueLength = 64;

  static PlayerCommands* Instance() { return SceneInstance<PlayerCommands>::Instance(); }
  // A live hand's press; nothing outside a race, or while a replay plays.
  static void Press(PlayerCommand command);

  void Awake() override;
  void OnDestroy() override { UnregisterInstance(this); }
  int FixedPhase() const override { return RaceStepOrder::PlayerCommands; }
  void FixedUpdate() override;

  // A replay takes the race over; from then on only PressRecorded presses.
  void StartPlayback() { playingBack = true; }
  bool PlayingBack() const { return playingBack; }
  void PressRecorded(PlayerCommand command) { Queue(command); }

  // The number of the step the next presses act in: 0 is the race scene's first fixed step.
  long long Step() const { return step; }
  // What acted so far, in order.
  const std::vector<Pressed>& Presses() const { return presses; }

 private:
  void Queue(PlayerCommand command);
  static void Act(PlayerCommand command);
  static void ResumeAfterPause();

  std::array<PlayerCommand, kQueueLength> queued{};
  std::size_t queuedCount = 0;
  std::vector<Pressed> presses;
  long long step = 0;
  bool playingBack = false;
};
