// The run controller's own cost: a mode-1 chain of programs that end at once against bare
// starts of the same program, the CPU the system uses while a program runs, and how long the
// operator's stop takes to end a nesting engine that hangs (and one that ignores SIGTERM).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "config/system_folders.h"
#include "platform/dos_path.h"
#include "run/poll_timer.h"
#include "run/run_controller.h"
#include "support/paired_timing.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace talmiro;

// The subsystems around a run, doing nothing: only the controller's work is measured.
class QuietCalls : public run::RunCalls {
 public:
  int NstMatSl() override { return 1; }
  int ChoosePattern(patterns::LayoutRunner*) override { return 1; }
  int NsGetMachineClass() override { return 1; }
  int NsReadCurMachine() override { return 1; }
  int NsWriteCurMachine() override { return 1; }
  int NsReadConfig() override { return 1; }
  int NsCheckMachineChanged() override { return 1; }
  int WriteEngineParts(int) override { return 1; }
  int ReadEngineParts(int) override { return 1; }
  int RestoreFilePaths(int) override { return 1; }
  int ReloadFillerParts() override { return 1; }
  int RecoverNSTPARTS_DAT() override { return 1; }
  void RestoreSpecialToolNames() override {}
};

// FMS_BIN in a temporary drive C with the programs of a mode-1 run standing for /bin/true and
// the G-code simulator for /bin/sleep.
struct Bin {
  Bin() {
    std::string pattern = (fs::temp_directory_path() / "talmiro-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(root + "/bin");
    for (const char* name : {"FNPREPRO", "FNSTNEST", "FNPOST", "NSTSCHED"})
      fs::create_symlink("/bin/true", root + "/bin/" + name);
    fs::create_symlink("/bin/sleep", root + "/bin/GcodeSim");
    platform::Dos().MapDrive('C', root);
    config::Folders().FMS_BIN = "C:\\bin\\";
  }
  ~Bin() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string root;
};

Bin& TheBin() {
  static Bin bin;
  return bin;
}

// The bare cost of a program that ends at once: posix_spawn and waitpid of /bin/true.
double BareStartMs() {
  return bench::MsOf([] {
    char name[] = "true";
    char* argv[] = {name, nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/bin/true", nullptr, nullptr, argv, environ) == 0) {
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  });
}

// A mode-1 run whose four programs end at once, paired with four bare starts: the front end's
// latency per started program is the difference.
void BM_Mode1ChainOfImmediatePrograms(benchmark::State& state) {
  TheBin();
  QuietCalls calls;
  run::PollTimer timer;
  run::RunController controller(timer, calls);
  constexpr int kPrograms = 4;
  std::vector<double> chain, bare;
  for (auto _ : state) {
    chain.push_back(bench::MsOf([&] {
                      controller.state().runMode = 1;
                      controller.SendPhase(0);
                      timer.Pump([&] { return controller.state().idle() && !timer.running(); },
                                 std::chrono::seconds(30));
                    }) /
                    kPrograms);
    controller.ClearTrace();
    double four = 0;
    for (int i = 0; i < kPrograms; ++i) four += BareStartMs();
    bare.push_back(four / kPrograms);
  }
  const double perProgram = bench::Median(chain);
  const double bareStart = bench::Median(bare);
  state.counters["ms_per_program"] = perProgram;
  state.counters["bare_start_ms"] = bareStart;
  state.counters["latency_ms_per_program"] = perProgram - bareStart;
  state.counters["ratio"] = perProgram / bareStart;
}
BENCHMARK(BM_Mode1ChainOfImmediatePrograms)->Unit(benchmark::kMillisecond)->Iterations(11)->UseRealTime();

void BM_CpuWhileAProgramRuns(benchmark::State& state) {
  TheBin();
  QuietCalls calls;
  run::PollTimer timer;
  run::RunController controller(timer, calls);
  double cpuShare = 0;
  int runs = 0;
  for (auto _ : state) {
    controller.SetApplicationProgram("GcodeSim", "2");  // sleep 2 0 0: two seconds
    const std::clock_t cpu = std::clock();
    const auto start = std::chrono::steady_clock::now();
    controller.StartApplication(105);
    timer.Pump([&] { return controller.state().idle() && !timer.running(); }, std::chrono::seconds(30));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double used = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    cpuShare += used / wall;
    ++runs;
  }
  state.counters["cpu_percent_of_one_core"] = 100 * cpuShare / runs;
}
BENCHMARK(BM_CpuWhileAProgramRuns)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A bin whose nesting engine starts a program of its own and hangs; `deaf` ignores SIGTERM, as
// the program it starts does then too.
struct HangingBin {
  explicit HangingBin(bool deaf) {
    std::string pattern = (fs::temp_directory_path() / "talmiro-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(root + "/bin");
    fs::create_symlink("/bin/true", root + "/bin/FNPREPRO");
    std::ofstream(root + "/bin/FNSTNEST") << "#!/bin/sh\n" << (deaf ? "trap '' TERM\n" : "") << "sleep 600\n";
    fs::permissions(root + "/bin/FNSTNEST", fs::perms::owner_all);
    platform::Dos().MapDrive('C', root);
    config::Folders().FMS_BIN = "C:\\bin\\";
  }
  ~HangingBin() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
    TheBin();  // the other benchmarks' bin again
    platform::Dos().MapDrive('C', TheBin().root);
    config::Folders().FMS_BIN = "C:\\bin\\";
  }
  std::string root;
};

void BM_StopOfAHangingEngine(benchmark::State& state) {
  HangingBin bin(state.range(0) != 0);
  QuietCalls calls;
  run::PollTimer timer;
  run::RunController controller(timer, calls);
  for (auto _ : state) {
    state.PauseTiming();
    controller.state().runMode = 1;
    controller.SendPhase(0);
    // Until the engine runs (phase 30 waits for it) and its shell has started sleep.
    timer.Pump([&] { return controller.state().runPhase == 30; }, std::chrono::seconds(30));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    state.ResumeTiming();
    controller.StopRun();
  }
}
BENCHMARK(BM_StopOfAHangingEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
