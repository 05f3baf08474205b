#pragma once

namespace orvik {

// A run without a window has nobody to close it but the system: SIGTERM, SIGINT and SIGHUP
// ask it to stop, and it stops at the end of the frame, saving as a player's quit would. A
// second signal while it is still stopping ends it at once.
class StopSignals {
 public:
  static void Install();
  // The signal that asked to stop, or 0.
  static int Received();
};

}  // namespace orvik
