#include "platform/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace orvik {
namespace {

volatile std::sig_atomic_t received = 0;

void OnStopSignal(int signal) {
  if (received != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  received = signal;
}

}  // namespace

void StopSignals::Install() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() { return received; }

}  // namespace orvik
