#include "platform/child_exit.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace talmiro::platform {
namespace {

// The pipe of the one SIGCHLD handler a process can have, and the handler it replaced.
int pipeEnds[2] = {-1, -1};
struct sigaction previous {};

void OnChildExit(int signal, siginfo_t* info, void* context) {
  const int saved = errno;
  const char byte = 1;
  // A full pipe already says that a program ended.
  [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
  errno = saved;
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && previous.sa_handler) {
    previous.sa_handler(signal);
  }
}

int Install() {
  if (::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) return -1;
  struct sigaction action {};
  action.sa_sigaction = OnChildExit;
  sigemptyset(&action.sa_mask);
  // Restarted calls keep the rest of the program unaware of the signal.
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
  if (::sigaction(SIGCHLD, &action, &previous) != 0) {
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
    return -1;
  }
  return pipeEnds[0];
}

}  // namespace

int ChildExitFd() {
  static const int fd = Install();
  return fd;
}

bool TakeChildExits() {
  const int fd = ChildExitFd();
  if (fd < 0) return false;
  bool ended = false;
  char bytes[64];
  for (;;) {
    const ssize_t got = ::read(fd, bytes, sizeof bytes);
    if (got > 0) {
      ended = true;
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return ended;
  }
}

bool WaitForChildExit(std::chrono::steady_clock::time_point deadline) {
  const int fd = ChildExitFd();
  pollfd watched{fd, POLLIN, 0};
  for (;;) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    // Rounded up, so that the wait never ends before the deadline; without a pipe it is a sleep.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    const int rc = ::poll(fd >= 0 ? &watched : nullptr, fd >= 0 ? 1 : 0, static_cast<int>(ms));
    if (rc > 0 && TakeChildExits()) return true;
  }
}

}  // namespace talmiro::platform
