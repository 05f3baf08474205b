/*
 * Feeds a recording's presses to PlayerCommands step by step; `next` only moves forward, so the
 * list must be in step order.
 */
#include "race/replay/ReplayDriver.h"

#include "race/session/PlayerCommands.h"

void ReplayDriver::Play(const ReplayFile& file, std::function<void()> recordingOver) {
  replay = &file;
  onRecordingOver = std::move(recordingOver);
  if (PlayerCommands* commands = PlayerCommands::Instance()) commands->StartPlayback();
}

void ReplayDriver::FixedUpdate() {
  PlayerCommands* commands = PlayerCommands::Instance();
  if (!replay || !commands || over) return;
  const long long step = commands->Step();
  // Several presses may share one step, and all of them must go in before it ends.
  while (next < replay->presses.size() && replay->presses[next].step == step)
    commands->PressRecorded(replay->presses[next++].command);
  if (step < replay->steps) return;
  over = true;
  if (onRecordingOver) onRecordingOver();
}
