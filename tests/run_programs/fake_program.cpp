// A stand-in for any suite program in the launcher and run controller tests. It appends its
// argument vector (tab-separated) to calls.log in its working folder and exits with a code:
//   fake --exit N [--sleep MS]   the code and an optional delay from the command line;
//   fake --fds FILE              writes the targets of its descriptors 0..3 and its session
//                                leader status to FILE, then exits 0;
//   otherwise                    the first line "CODE [MS]" of <NAME>.codes in the working
//                                folder is taken (and removed); no such line means 0.
// NAME is argv[0] without folder and without ".EXE", upper case.
#include <unistd.h>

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

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv, argv + argc);
  {
    std::ofstream log("calls.log", std::ios::app);
    for (size_t i = 0; i < args.size(); ++i) log << (i ? "\t" : "") << args[i];
    log << '\n';
  }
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
