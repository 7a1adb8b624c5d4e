#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

#include "base/ascii.h"
#include "platform/child_exit.h"
#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/host_text.h"

extern char** environ;

namespace talmiro::platform {
namespace {

// stat follows symbolic links, so a link to a program counts; the regular-file test is needed
// because folders usually carry the execute bit too.
bool IsExecutableFile(const std::string& host) {
  struct stat st;
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(host.c_str(), X_OK) == 0;
}

std::string JoinHost(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The name without its extension (the text before the last '.'), or nothing when it has none.
std::optional<std::string_view> Stem(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(0, dot);
}

// How well a folder entry matches a wanted program name; lower is better, -1 is no match.
int MatchRank(std::string_view entry, std::string_view wanted) {
  if (entry == wanted) return 0;
  if (EqualsNoCase(entry, wanted)) return 1;
  // Wanted NSTNEST and entry NSTNEST.exe give 2; wanted PRINTTEXT.EXE and entry printtext give 3.
  // NEST.EXE does not find nest.com.
  if (const auto stem = Stem(entry); stem && !Stem(wanted) && EqualsNoCase(*stem, wanted)) return 2;
  if (const auto stem = Stem(wanted); stem && EqualsNoCase(entry, *stem)) return 3;
  return -1;
}

// The best executable match for `wanted` (a Latin-1 name) in one host folder.
std::string FindInFolder(const std::string& folder, std::string_view wanted) {
  const std::string exact = JoinHost(folder, Latin1ToUtf8(wanted));
  if (IsExecutableFile(exact)) return exact;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string best;
  int bestRank = -1;
  while (const dirent* entry = ::readdir(dir)) {
    const int rank = MatchRank(Utf8ToLatin1(entry->d_name), wanted);
    if (rank < 0) continue;
    // On equal rank the name that sorts first wins, so the result does not depend on the order
    // readdir delivers. The test comes before the executable check, which is spared for entries
    // that could not win.
    if (bestRank >= 0 && (rank > bestRank || (rank == bestRank && best <= entry->d_name))) continue;
    const std::string candidate = JoinHost(folder, entry->d_name);
    if (!IsExecutableFile(candidate)) continue;
    best = entry->d_name;
    bestRank = rank;
  }
  ::closedir(dir);
  return bestRank < 0 ? std::string() : JoinHost(folder, best);
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// One started program as the platform knows it.
struct Child {
  pid_t pid = 0;
  pid_t group = 0;   // the process group it leads; 0 = none of its own
  bool ended = false;
  int code = 0;
  int signal = 0;    // the signal that ended it
  bool held = true;  // a handle refers to it
};

// Every program started and not yet laid to rest, running or ended, with or without a handle.
// It is made once and never destroyed, so that handles held in objects that live until the
// process ends (and are destroyed in any order then) always find it.
class ChildTable {
 public:
  Child* Find(pid_t pid) {
    for (Child& c : children_)
      if (c.pid == pid) return &c;
    return nullptr;
  }

  void Add(pid_t pid, pid_t group) {
    Collect();
    Child c;
    c.pid = pid;
    c.group = group;
    children_.push_back(c);
  }

  // The handle is gone: an ended program is forgotten, a running one is collected later.
  void Release(pid_t pid) {
    if (Child* c = Find(pid)) c->held = false;
    Collect();
  }

  // Learns whether the program has ended; blocks until it has when `block`. False when the
  // system cannot tell (errno set).
  static bool Reap(Child& c, bool block) {
    if (c.ended) return true;
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(c.pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return false;
    if (r == 0) return true;
    c.ended = true;
    c.code = ExitCodeOf(status);
    c.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return true;
  }

  void Collect() {
    for (size_t i = 0; i < children_.size();) {
      Child& c = children_[i];
      if (!c.held && (!Reap(c, false) || c.ended)) {
        children_[i] = children_.back();
        children_.pop_back();
        continue;
      }
      ++i;
    }
  }

 private:
  std::vector<Child> children_;
};

ChildTable& Children() {
  static ChildTable* const table = new ChildTable;  // never destroyed: see ChildTable
  return *table;
}

// True when no live process is left in the group. Members that have ended but wait for their
// new parent to collect them (zombies) do not count: they hold nothing and cannot be ended.
bool GroupEmpty(pid_t group) {
  if (::kill(-group, 0) != 0 && errno == ESRCH) return true;
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  bool live = false;
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string path = std::string("/proc/") + entry->d_name + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char text[512];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) continue;
    text[n] = '\0';
    // "pid (name) state ppid pgrp ...": the name may hold blanks and parentheses.
    const char* close = std::strrchr(text, ')');
    char state = 0;
    int ppid = 0;
    int pgrp = 0;
    if (!close || std::sscanf(close + 1, " %c %d %d", &state, &ppid, &pgrp) != 3) continue;
    if (pgrp == group && state != 'Z' && state != 'X') {
      live = true;
      break;
    }
  }
  ::closedir(proc);
  return !live;
}

class SpawnSetup {
 public:
  SpawnSetup() {
    okActions_ = ::posix_spawn_file_actions_init(&actions_) == 0;
    okAttributes_ = ::posix_spawnattr_init(&attributes_) == 0;
  }
  ~SpawnSetup() {
    if (okActions_) ::posix_spawn_file_actions_destroy(&actions_);
    if (okAttributes_) ::posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Returns 0 or an errno value.
  int Prepare(ShowMode mode, Group group) {
    if (!okActions_ || !okAttributes_) return ENOMEM;
    int rc = 0;
    if (mode != ShowMode::kShown) {
      rc = ::posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
      if (!rc) rc = ::posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
      if (!rc) rc = ::posix_spawn_file_actions_adddup2(&actions_, 1, 2);
    }
    // The program inherits its standard streams and nothing else.
    if (!rc) rc = ::posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (mode == ShowMode::kDetached) flags |= POSIX_SPAWN_SETSID;
    else if (group == Group::kOwn) flags |= POSIX_SPAWN_SETPGROUP;
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    if (!rc) rc = ::posix_spawnattr_setflags(&attributes_, flags);
    if (!rc && (flags & POSIX_SPAWN_SETPGROUP)) rc = ::posix_spawnattr_setpgroup(&attributes_, 0);
    if (!rc) rc = ::posix_spawnattr_setsigmask(&attributes_, &none);
    if (!rc) rc = ::posix_spawnattr_setsigdefault(&attributes_, &defaults);
    return rc;
  }

  const posix_spawn_file_actions_t* actions() const { return &actions_; }
  const posix_spawnattr_t* attributes() const { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool okActions_ = false;
  bool okAttributes_ = false;
};

}  // namespace

std::string FindProgram(std::string_view name) {
  if (name.empty()) {
    errno = ENOENT;
    return {};
  }
  std::string found;
  if (name.find('/') != std::string_view::npos) {
    const std::string host(name);
    const size_t slash = host.rfind('/');
    // For /nest the slash is at 0 and the folder has to stay "/", as an empty one would mean the
    // working folder.
    found = FindInFolder(host.substr(0, slash == 0 ? 1 : slash), Utf8ToLatin1(host.substr(slash + 1)));
  } else if (name.find('\\') != std::string_view::npos || name.find(':') != std::string_view::npos) {
    std::string folder;
    std::string base(name);
    const size_t cut = base.find_last_of("\\:");
    folder = base.substr(0, cut + 1);
    base.erase(0, cut + 1);
    const HostPath host = Dos().Resolve(folder.empty() ? "." : folder);
    if (host.ok()) found = FindInFolder(host.host, base);
  } else {
    char cwd[4096];
    if (::getcwd(cwd, sizeof cwd)) found = FindInFolder(cwd, name);
    const std::string path = GetEnv("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    size_t start = 0;
    // The last entry ends at path.size(), which moves start one past it and ends the loop. The
    // first folder with a match wins, even if a later one matches better.
    while (found.empty() && start <= path.size()) {
      size_t end = path.find(':', start);
      if (end == std::string::npos) end = path.size();
      // An empty PATH entry means the working folder, which was searched first already.
      if (end > start) found = FindInFolder(path.substr(start, end - start), name);
      start = end + 1;
    }
  }
  if (found.empty()) errno = ENOENT;
  return found;
}

Process::~Process() { Release(); }

Process::Process(Process&& other) noexcept : pid_(std::exchange(other.pid_, 0)) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Release();
    pid_ = std::exchange(other.pid_, 0);
  }
  return *this;
}

void Process::Release() {
  if (pid_ > 0) Children().Release(pid_);
  pid_ = 0;
}

void CollectEndedPrograms() { Children().Collect(); }

Process Process::Start(std::string_view program, const std::vector<std::string>& argv,
                       ShowMode mode, Group group) {
  Children().Collect();
  const std::string host = FindProgram(program);
  if (host.empty()) return Process();
  // Its end will be announced, even when it comes before the caller waits for it.
  ChildExitFd();

  std::vector<std::string> args = argv;
  if (args.empty()) args.emplace_back(program);
  std::vector<std::string> hostArgs;
  hostArgs.reserve(args.size());
  for (const std::string& arg : args) hostArgs.push_back(Latin1ToUtf8(arg));
  std::vector<char*> pointers;
  pointers.reserve(hostArgs.size() + 1);
  for (std::string& arg : hostArgs) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  SpawnSetup setup;
  if (const int rc = setup.Prepare(mode, group); rc != 0) {
    errno = rc;
    return Process();
  }
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, host.c_str(), setup.actions(), setup.attributes(),
                               pointers.data(), environ);
  if (rc != 0) {
    errno = rc;
    return Process();
  }
  Children().Add(pid, mode != ShowMode::kDetached && group == Group::kOwn ? pid : 0);
  return Process(pid);
}

int Process::group() const {
  const Child* c = pid_ > 0 ? Children().Find(pid_) : nullptr;
  return c ? c->group : 0;
}

int Process::endSignal() const {
  const Child* c = pid_ > 0 ? Children().Find(pid_) : nullptr;
  return c && c->ended ? c->signal : 0;
}

Process::Poll Process::TryExitCode(int& code) {
  Children().Collect();
  Child* c = pid_ > 0 ? Children().Find(pid_) : nullptr;
  if (!c) {
    errno = ECHILD;
    return Poll::kFailed;
  }
  if (!ChildTable::Reap(*c, false)) return Poll::kFailed;
  if (!c->ended) return Poll::kRunning;
  code = c->code;
  return Poll::kEnded;
}

bool Process::Wait(int& code) {
  Child* c = pid_ > 0 ? Children().Find(pid_) : nullptr;
  if (!c) {
    errno = ECHILD;
    return false;
  }
  if (!ChildTable::Reap(*c, true)) return false;
  code = c->code;
  return true;
}

bool Process::EndGroup(std::chrono::milliseconds grace) {
  using Clock = std::chrono::steady_clock;
  const pid_t leader = pid_;
  const pid_t group = static_cast<pid_t>(this->group());
  if (group <= 0) return true;
  // The leader is this program's child: it must be reaped, or it stays in the group as a
  // zombie. The other members are reaped by whoever inherits them.
  const auto empty = [leader, group] {
    if (Child* c = Children().Find(leader)) ChildTable::Reap(*c, false);
    return GroupEmpty(group);
  };
  const auto waitUntil = [&empty](Clock::time_point end) {
    while (!empty()) {
      if (Clock::now() >= end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  };
  if (empty()) return true;
  ::kill(-group, SIGTERM);
  if (waitUntil(Clock::now() + grace)) return true;
  ::kill(-group, SIGKILL);
  return waitUntil(Clock::now() + std::chrono::seconds(1));
}

}  // namespace talmiro::platform
