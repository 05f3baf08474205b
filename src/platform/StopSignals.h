#pragma once

namespace orvik {

// A run without a window has nobody to close it but the system: SIGTERM, SIGINT and SIGHUP
// ask it to stop, and it stops at the end of the frame, saving as a player's quit would. Every
// further stop signal is the same request again: one stop often arrives more than once (timeout
// and a terminal send it to the child and to its whole process group), so a repeat must never
// end the run in the middle of its save. SIGKILL is the way to end a run that will not stop.
class StopSignals {
 public:
  // Once, before anything is written.
  static void Install();
  // The signal that asked to stop first, or 0.
  static int Received();
};

}  // namespace orvik
