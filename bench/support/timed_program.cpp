// The timing wrapper of bench/batch_run.sh: installed under an engine program's name, it runs
// the program of that name from $TALMIRO_BENCH_ENGINES with the same arguments and adds the
// nanoseconds it lived, its own start-up included, as one line to $TALMIRO_BENCH_LOG. What the
// front end spends besides is then its own work and one program start per program (the
// wrapper is linked statically, so that its own start adds next to nothing).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

int main(int argc, char** argv) {
  const auto start = std::chrono::steady_clock::now();
  const char* engines = std::getenv("TALMIRO_BENCH_ENGINES");
  const char* log = std::getenv("TALMIRO_BENCH_LOG");
  if (!engines || !log || argc < 1) {
    std::fprintf(stderr, "timed_program: TALMIRO_BENCH_ENGINES and TALMIRO_BENCH_LOG must be set\n");
    return 127;
  }
  std::string name = argv[0];
  name = name.substr(name.rfind('/') + 1);
  std::string program = std::string(engines) + "/" + name;
  argv[0] = program.data();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    std::perror(program.c_str());
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  const auto lived = std::chrono::steady_clock::now() - start;
  const std::string line = std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(lived).count()) + "\n";
  const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd >= 0) {
    if (write(fd, line.data(), line.size()) < 0) std::perror(log);
    close(fd);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
