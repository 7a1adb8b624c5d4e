// A stand-in for any suite program in the launcher and run controller tests. It appends its
// argument vector (tab-separated) to calls.log in its working folder and exits with a code:
//   fake --exit N [--sleep MS]   the code and an optional delay from the command line;
//   fake --fds FILE              writes the targets of its descriptors 0..3 and its session
//                                leader status to FILE, then exits 0;
//   fake with <NAME>.plan        the plan's words, in this order: "run PROGRAM" (the program
//                                with the same arguments; its exit code is taken), "child"
//                                (a grandchild that sleeps, its pid in <NAME>.child),
//                                "truncate FILE BYTES", "garbage FILE", "count FILE N",
//                                "overnest FILE" (each NSTQNTY record's pieces times ten),
//                                "sleep MS", "deaf" (SIGTERM ignored), "hang" (sleeps for ten
//                                minutes), "exit N", "signal N" (ends by it);
//   otherwise                    the first line "CODE [MS]" of <NAME>.codes in the working
//                                folder is taken (and removed); no such line means 0.
// NAME is argv[0] without folder and without ".EXE", upper case. Every start also appends its
// working folder to cwd.log and its pid to <NAME>.pid.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string KeyOf(std::string name) {
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".EXE") == 0) name.resize(name.size() - 4);
  return name;
}

std::string Target(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char buffer[4096];
  const ssize_t n = ::readlink(link, buffer, sizeof buffer - 1);
  return n < 0 ? std::string("closed") : std::string(buffer, static_cast<size_t>(n));
}

// The next "CODE [MS]" line of the codes file; the rest of the file is kept for later calls.
bool TakeCode(const std::string& file, int& code, int& sleepMs) {
  std::ifstream in(file);
  if (!in) return false;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  in.close();
  if (lines.empty()) return false;
  std::istringstream first(lines.front());
  first >> code >> sleepMs;
  std::ofstream out(file, std::ios::trunc);
  for (size_t i = 1; i < lines.size(); ++i) out << lines[i] << '\n';
  return true;
}

void AppendLine(const std::string& file, const std::string& line) {
  std::ofstream(file, std::ios::app) << line << '\n';
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int RunProgram(const std::string& program, const std::vector<std::string>& args) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return 127;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Performs a plan; returns the exit code.
int Perform(const std::string& key, const std::string& plan, const std::vector<std::string>& args) {
  std::istringstream words(plan);
  int code = 0;
  int endSignal = 0;
  for (std::string word; words >> word;) {
    if (word == "run") {
      std::string program;
      words >> program;
      code = RunProgram(program, args);
    } else if (word == "child") {
      const pid_t child = ::fork();
      if (child == 0) {
        std::this_thread::sleep_for(std::chrono::minutes(10));
        ::_exit(0);
      }
      AppendLine(key + ".child", std::to_string(child));
    } else if (word == "truncate") {
      std::string file;
      size_t bytes = 0;
      words >> file >> bytes;
      WriteAll(file, ReadAll(file).substr(0, bytes));
    } else if (word == "garbage") {
      std::string file;
      words >> file;
      std::string bytes = ReadAll(file);
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 256);
      WriteAll(file, bytes);
    } else if (word == "count") {
      std::string file;
      long n = 0;
      words >> file >> n;
      std::string bytes = ReadAll(file);
      if (bytes.size() < 4) bytes.resize(4);
      for (size_t i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<unsigned long>(n) >> (8 * i)) & 0xFF);
      WriteAll(file, bytes);
    } else if (word == "overnest") {
      std::string file;
      words >> file;
      std::string bytes = ReadAll(file);
      for (size_t at = 4; at + 16 <= bytes.size(); at += 16) {
        const int pieces = static_cast<unsigned char>(bytes[at + 4]) * 10;
        bytes[at + 4] = static_cast<char>(pieces & 0xFF);
        bytes[at + 5] = static_cast<char>(pieces >> 8);
      }
      WriteAll(file, bytes);
    } else if (word == "sleep") {
      int ms = 0;
      words >> ms;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    } else if (word == "deaf") {
      std::signal(SIGTERM, SIG_IGN);
    } else if (word == "hang") {
      std::this_thread::sleep_for(std::chrono::minutes(10));
    } else if (word == "exit") {
      words >> code;
    } else if (word == "signal") {
      words >> endSignal;
    }
  }
  if (endSignal != 0) {
    std::signal(endSignal, SIG_DFL);
    std::raise(endSignal);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  {
    std::ofstream log("calls.log", std::ios::app);
    for (size_t i = 0; i < args.size(); ++i) log << (i ? "\t" : "") << args[i];
    log << '\n';
  }
  const std::string key = KeyOf(args.empty() ? std::string("FAKE") : args[0]);
  {
    char cwd[4096];
    AppendLine("cwd.log", ::getcwd(cwd, sizeof cwd) ? cwd : "?");
    AppendLine(key + ".pid", std::to_string(::getpid()));
  }
  if (const std::string plan = ReadAll(key + ".plan"); !plan.empty()) return Perform(key, plan, args);
  int code = 0;
  int sleepMs = 0;
  if (args.size() >= 3 && args[1] == "--fds") {
    std::string report;
    for (int fd = 0; fd <= 3; ++fd) report += std::to_string(fd) + ' ' + Target(fd) + '\n';
    report += "leader " + std::to_string(::getsid(0) == ::getpid() ? 1 : 0) + '\n';
    std::ofstream(args[2]) << report;
    return 0;
  }
  if (args.size() >= 3 && args[1] == "--exit") {
    code = std::atoi(args[2].c_str());
    if (args.size() >= 5 && args[3] == "--sleep") sleepMs = std::atoi(args[4].c_str());
  } else {
    TakeCode(KeyOf(args.empty() ? std::string("FAKE") : args[0]) + ".codes", code, sleepMs);
  }
  if (sleepMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
  return code;
}
