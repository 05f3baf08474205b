#include "scenes/RaceRecorder.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "race/session/PlayerCommands.h"

using namespace orvik;

void RaceRecorder::Begin(ReplayFile start, PlayerCommands& queue, std::optional<std::filesystem::path> to) {
  file = std::move(start);
  commands = &queue;
  recordTo = std::move(to);
}

void RaceRecorder::Finish(const std::string& summary) {
  file.summary = summary;
  // The step that reached the results ends the file, whatever steps the frame runs after it.
  file.steps = commands ? commands->Step() : 0;
  finished = true;
}

// Written from the frame, not the step that reached the results: a file on disk is no work
// for the fixed step.
void RaceRecorder::Update() {
  if (finished) Write();
}

void RaceRecorder::OnDestroy() { Write(); }

void RaceRecorder::Write() {
  // A race that never ran a step (it could not start) leaves nothing to watch.
  if (written || !commands || commands->Step() == 0) return;
  written = true;
  if (!finished) file.steps = commands->Step();
  for (const PlayerCommands::Pressed& press : commands->Presses())
    if (press.step < file.steps) file.presses.push_back(press);
  const std::string text = file.Encode();
  if (!Files::DataFolder().empty() && !Files::WriteAtomic(ReplayFile::kLastRaceName, text))
    Log::Warning("Replay: the last race could not be kept as ", ReplayFile::kLastRaceName);
  if (recordTo && !Files::WriteFileAtomic(*recordTo, text))
    Log::Error("Replay: the race could not be recorded to ", recordTo->string());
}
