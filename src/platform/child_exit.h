// The end of a started program as a readable descriptor: SIGCHLD writes a byte into a pipe
// that an event loop waits on beside its timer, so the end of a program is noticed when it
// happens instead of at the next poll tick. Who ended, and how, is still asked of the process.
#pragma once

#include <chrono>

namespace talmiro::platform {

// The pipe's read end (non-blocking, closed on exec); the first call installs the SIGCHLD
// handler. -1 when no pipe could be made (then only the poll ticks notice an end).
int ChildExitFd();

// Empties the pipe; true when a program ended since the last call.
bool TakeChildExits();

// Waits until `deadline` for the end of a program: true as soon as one ends (the pipe is
// emptied then), false at the deadline.
bool WaitForChildExit(std::chrono::steady_clock::time_point deadline);

}  // namespace talmiro::platform
