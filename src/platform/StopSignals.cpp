#include "platform/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace orvik {
namespace {

volatile std::sig_atomic_t received = 0;

// Only the flag: anything more would not be safe inside a signal handler.
void OnStopSignal(int signal) {
  if (received == 0) received = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  // A save under way carries on through the signal instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace orvik
