#pragma once
#include <cstddef>
#include <functional>

#include "platform/Component.h"
#include "race/replay/ReplayFile.h"
#include "race/session/RaceStepOrder.h"

// A recorded race's hands: in every fixed step it presses what the file says was pressed in
// that step, and nothing else presses (PlayerCommands plays back). When the race runs past
// the recording without reaching its results (a race that was left), it says so once.
class ReplayDriver : public orvik::Component {
 public:
  // The file must outlive the race scene.
  void Play(const ReplayFile& file, std::function<void()> recordingOver);

  int FixedPhase() const override { return RaceStepOrder::Hands; }
  void FixedUpdate() override;

 private:
  const ReplayFile* replay = nullptr;
  std::function<void()> onRecordingOver;
  std::size_t next = 0;
  bool over = false;
};
