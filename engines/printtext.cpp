// The suite's text printer, standing in on Linux: "printtext FILE /p" prints FILE with the
// host's lp when a print queue exists; otherwise it keeps a copy in the output folder as
// NstPrint-YYYYMMDD-HHMMSS.txt and prints that copy's path. The file name reaches lp as one
// argument of an argument vector, never through a shell.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "config/folder_paths.h"
#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "platform/file_system.h"
#include "suite/installation.h"

extern char** environ;

namespace {

using namespace talmiro;

// Runs a program found on PATH and waits; its standard output goes to `output` when given
// (else stays ours), its standard error to /dev/null when quiet. The exit code, or -1 when it
// could not be started.
int Run(const std::vector<std::string>& arguments, std::string* output, bool quiet) {
  int pipeFds[2] = {-1, -1};
  if (output && ::pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output) {
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
  }
  if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int started = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (output) {
    ::close(pipeFds[1]);
    char buffer[512];
    ssize_t n;
    while (started == 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
      output->append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
  }
  if (started != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A queue exists when the print system lists one that accepts jobs.
bool PrintQueueExists() {
  std::string queues;
  return Run({"lpstat", "-a"}, &queues, true) == 0 && !queues.empty();
}

std::string CopyName() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return Format("NstPrint-%04d%02d%02d-%02d%02d%02d.txt", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "printtext: %s\n", text.c_str());
  return 1;
}

// The program's own name without folder and extension ("printtext" from ".../printtext").
std::string BaseName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

// The program's name as a caller repeats it: no folder, the name, and no extension or ".EXE".
bool IsOwnName(std::string_view argument, std::string_view self) {
  if (argument.find_first_of("/\\") != std::string_view::npos) return false;
  const size_t dot = argument.rfind('.');
  const std::string_view name = dot == std::string_view::npos ? argument : argument.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : argument.substr(dot);
  return (extension.empty() || EqualsNoCase(extension, ".EXE")) &&
         (EqualsNoCase(name, self) || EqualsNoCase(name, "printtext"));
}

}  // namespace

int main(int argc, char** argv) {
  // "/p" may come before or after the file, and the program's name may be passed again as the
  // first argument (as a Windows spawn call repeats it): neither is taken for the file.
  const std::string self = BaseName(argc > 0 ? argv[0] : "printtext");
  std::optional<std::string> file;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (EqualsNoCase(argument, "/p")) continue;
    if (!file && i == 1 && IsOwnName(argument, self)) continue;
    if (!file) file = argument;
  }
  if (!file) {
    std::fprintf(stderr, "usage: printtext FILE /p\n");
    return 2;
  }

  std::string error;
  const auto installation = suite::Installation::Open(suite::InstallationRoot(std::nullopt), error);
  platform::DosFileSystem& dos = platform::Dos();
  // The system hands over DOS paths; a host path is taken as it is.
  const std::string dosFile = file->front() == '/' ? dos.HostToDos(*file) : *file;
  const platform::HostPath host = dos.Resolve(dosFile);
  if (!host.ok() || !platform::IsReadable(dosFile)) {
    return Fail(platform::RtlErrorText(dosFile));
  }

  if (PrintQueueExists()) {
    if (Run({"lp", "--", host.host}, nullptr, false) == 0) return 0;
    std::fprintf(stderr, "printtext: lp failed; keeping a copy instead\n");
  }

  if (!installation) return Fail(error);
  config::NsLoadFolders();
  platform::MakeFolders(config::Folders().FMS_OUT);
  const std::string copy = config::NsOutputPath(CopyName());
  if (!platform::CopyFile(dosFile, copy)) return Fail(platform::RtlErrorText(copy));
  std::printf("%s\n", dos.Resolve(copy).host.c_str());
  return 0;
}
