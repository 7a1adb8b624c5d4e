#include "platform/stop_signals.h"

#include <csignal>

namespace talmiro::platform {
namespace {

// Written by the signal handler, read by the program's one thread.
volatile std::sig_atomic_t caught = 0;

extern "C" void Remember(int signal) { caught = signal; }

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

int StopSignalCaught() { return caught; }

}  // namespace talmiro::platform
