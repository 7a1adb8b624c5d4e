#include "platform/process.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <utility>

#include "base/ascii.h"
#include "platform/child_exit.h"
#include "platform/dos_path.h"
#include "platform/environment.h"
#include "platform/host_text.h"

extern char** environ;

namespace talmiro::platform {
namespace {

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
    if (bestRank >= 0 && (rank > bestRank || (rank == bestRank && best <= entry->d_name))) continue;
    const std::string candidate = JoinHost(folder, entry->d_name);
    if (!IsExecutableFile(candidate)) continue;
    best = entry->d_name;
    bestRank = rank;
  }
  ::closedir(dir);
  return bestRank < 0 ? std::string() : JoinHost(folder, best);
}

// The ends of handles dropped while their program was still running; collected at the next
// start or poll so that ended programs do not stay behind as zombies.
std::vector<int>& Abandoned() {
  static std::vector<int> pids;
  return pids;
}

void CollectAbandoned() {
  auto& pids = Abandoned();
  for (size_t i = 0; i < pids.size();) {
    int status = 0;
    const pid_t r = ::waitpid(pids[i], &status, WNOHANG);
    if (r == 0) {
      ++i;
      continue;
    }
    pids[i] = pids.back();
    pids.pop_back();
  }
}

int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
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
  int Prepare(ShowMode mode) {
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
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    if (!rc) rc = ::posix_spawnattr_setflags(&attributes_, flags);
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

Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, 0)), ended_(other.ended_), code_(other.code_) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    Release();
    pid_ = std::exchange(other.pid_, 0);
    ended_ = other.ended_;
    code_ = other.code_;
  }
  return *this;
}

void Process::Release() {
  if (pid_ > 0 && !ended_) Abandoned().push_back(pid_);
  pid_ = 0;
  ended_ = false;
  code_ = 0;
}

Process Process::Start(std::string_view program, const std::vector<std::string>& argv,
                       ShowMode mode) {
  CollectAbandoned();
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
  if (const int rc = setup.Prepare(mode); rc != 0) {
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
  return Process(pid);
}

Process::Poll Process::TryExitCode(int& code) {
  CollectAbandoned();
  if (pid_ <= 0) {
    errno = ECHILD;
    return Poll::kFailed;
  }
  if (!ended_) {
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r < 0) return Poll::kFailed;
    if (r == 0) return Poll::kRunning;
    ended_ = true;
    code_ = ExitCodeOf(status);
  }
  code = code_;
  return Poll::kEnded;
}

bool Process::Wait(int& code) {
  if (pid_ <= 0) {
    errno = ECHILD;
    return false;
  }
  if (!ended_) {
    int status = 0;
    pid_t r;
    do {
      r = ::waitpid(pid_, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return false;
    ended_ = true;
    code_ = ExitCodeOf(status);
  }
  code = code_;
  return true;
}

}  // namespace talmiro::platform
