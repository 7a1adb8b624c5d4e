// The program filter and the work copies against plain copies of the same files: a 50 MB part
// program (with LF and with CR LF line ends) through CopyPartProgram and through a plain copy,
// and the preparation of 50 to 400 rows with 200 KB part programs against copying the same
// files on host paths.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/format.h"
#include "config/file_utils.h"
#include "config/system_folders.h"
#include "entry/parts_entry.h"
#include "platform/file_system.h"
#include "run/part_program_filter.h"
#include "run/work_copies.h"
#include "run/work_names.h"
#include "suite/installation.h"
#include "support/bench_installation.h"
#include "support/paired_timing.h"
#include "tools/tool_data_file.h"

namespace {

using namespace talmiro;
using bench::Median;
using bench::MsOf;

constexpr int kTableRows = 200;
constexpr int kRows = 400;

// A part program of about `bytes` bytes: motion lines with seven-digit tool codes, comments
// and now and then a tool change block.
std::string PartProgram(size_t bytes) {
  std::string text;
  text.reserve(bytes + 64);
  for (int n = 1; text.size() < bytes; ++n) {
    if (n % 500 == 0) {
      text += "M268\nT1234567\nM269\n";
    } else if (n % 50 == 0) {
      text += Format("(CONTOUR %d T1234567)\n", n);
    } else {
      text += Format("N%d G01 X%d.%03d Y%d.%03d T%07d\n", n, n % 2500, n % 1000, n % 1250,
                     (n * 7) % 1000, 1000000 + n % 9000000);
    }
  }
  return text;
}

void WriteHost(const std::string& path, const std::string& content) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(content.data(), 1, content.size(), f);
  std::fclose(f);
}

// About 50 MB of `megabyte` over and over, written a megabyte at a time, so that the peak
// memory reported is the filter's own.
void WriteFiftyMegabytes(const std::string& path, const std::string& megabyte) {
  std::FILE* big = std::fopen(path.c_str(), "wb");
  for (size_t written = 0; written < (50u << 20); written += megabyte.size())
    std::fwrite(megabyte.data(), 1, megabyte.size(), big);
  std::fclose(big);
}

// A 50 MB part program (and the same with CR LF) and 400 part programs of 200 KB with their
// tool data files.
struct CopyBenchInstallation : bench::BenchInstallation {
  CopyBenchInstallation() {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    run::EnsureWorkFolders();
    // Host names in the case the parts list gives them, as the file dialogs return them.
    std::filesystem::create_directories(driveC + "/JOBS");
    const std::string megabyte = PartProgram((1u << 20) - 64);
    WriteFiftyMegabytes(driveC + "/JOBS/BIG.GCD", megabyte);
    // The same with the CR LF line ends of programs written on the original platform.
    std::string crLf;
    for (const char c : megabyte) crLf += c == '\n' ? "\r\n" : std::string(1, c);
    WriteFiftyMegabytes(driveC + "/JOBS/BIGCRLF.GCD", crLf);

    const std::string program = PartProgram(200u << 10);
    const tools::ToolDataHeader header;
    const std::string toolData(reinterpret_cast<const char*>(header.data()), header.size());
    const std::string gmt = toolData + std::string(434, '\0');
    for (int i = 1; i <= kRows; ++i) {
      const std::string base = driveC + Format("/JOBS/P%03d", i);
      WriteHost(base + ".GCD", program);
      WriteHost(base + ".GMT", gmt);
      WriteHost(base + ".GSP", "1.00\n000\n");
    }
  }
};

CopyBenchInstallation& Bench() {
  static CopyBenchInstallation bench;
  return bench;
}

// Rows beyond the 200 of the regular table go into the filler table, as a run with fillers.
void FillTables(int rows) {
  entry::Parts() = entry::PartsEntry();
  auto fill = [](int first, int count) {
    entry::PartsTable& table = entry::Parts().active();
    for (int i = 0; i < count; ++i)
      table.rows[static_cast<size_t>(i)].filePath = Format("C:\\JOBS\\P%03d", first + i);
    table.count = count;
  };
  fill(1, std::min(rows, kTableRows));
  entry::PartsEntry::FillerSwap swap(entry::Parts());
  fill(kTableRows + 1, std::max(0, rows - kTableRows));
}

// The preparation as the nesting command does it: the ~NC copies of the last run cleared, then
// the regular parts and the filler parts.
void Prepare(int rows) {
  run::ClearWorkFiles();
  run::PrepareWorkCopies(0);
  if (rows > kTableRows) {
    entry::PartsEntry::FillerSwap swap(entry::Parts());
    run::PrepareWorkCopies(1);
  }
}

bool HostCopy(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  char buffer[1 << 16];
  ssize_t got;
  bool ok = true;
  while (ok && (got = ::read(in, buffer, sizeof buffer)) > 0) ok = ::write(out, buffer, static_cast<size_t>(got)) == got;
  ::close(in);
  return ::close(out) == 0 && ok;
}

// The same files copied on host paths with open/read/write and no DOS layer: each part's
// program, tool data and special tool file from its folder into ~NC and from there into ~SYS
// under its work name, the previous copies deleted first.
void HostCopies(int rows) {
  const std::string& c = Bench().driveC;
  const std::string jobs = c + "/JOBS/";
  const std::string nc = c + "/HOST/~NC/";
  const std::string sys = c + "/HOST/~SYS/";
  for (int i = 1; i <= rows; ++i) {
    const std::string name = Format("P%03d", i);
    const std::string work = i <= kTableRows ? Format("~N%03d", i) : Format("~F%03d", i - kTableRows);
    for (const char* ext : {".GCD", ".GMT", ".GSP"}) {
      ::unlink((nc + name + ext).c_str());
      ::unlink((sys + work + ext).c_str());
      HostCopy(jobs + name + ext, nc + name + ext);
      HostCopy(nc + name + ext, sys + work + ext);
    }
  }
}

// Paired runs: the preparation of `rows` rows, then the host copies of the same files. The
// counters are the medians and their ratio; the preparation per row shows whether it grows
// linearly.
void BM_PrepareWorkCopiesVsHostCopies(benchmark::State& state) {
  Bench();
  const int rows = static_cast<int>(state.range(0));
  FillTables(rows);
  std::filesystem::create_directories(Bench().driveC + "/HOST/~NC");
  std::filesystem::create_directories(Bench().driveC + "/HOST/~SYS");
  std::vector<double> prepare, host;
  for (auto _ : state) {
    prepare.push_back(MsOf([&] { Prepare(rows); }));
    host.push_back(MsOf([&] { HostCopies(rows); }));
  }
  const double p = Median(prepare);
  const double h = Median(host);
  state.counters["prepare_ms"] = p;
  state.counters["host_copies_ms"] = h;
  state.counters["ratio"] = p / h;
  state.counters["prepare_us_per_row"] = 1000 * p / rows;
}
// The user and system CPU time of the calling thread in milliseconds.
struct CpuMs {
  double user = 0;
  double system = 0;
};
CpuMs ThreadCpu() {
  struct rusage usage;
  ::getrusage(RUSAGE_THREAD, &usage);
  const auto ms = [](const timeval& t) { return 1e3 * static_cast<double>(t.tv_sec) + 1e-3 * static_cast<double>(t.tv_usec); };
  return {ms(usage.ru_utime), ms(usage.ru_stime)};
}

// The program filter on a 50 MB part program `name` in C:\JOBS, paired with a host copy of the
// same file. The filter's user CPU time is its own work; its system time is the reading and
// writing.
void FilterCopyVsHostCopy(benchmark::State& state, const std::string& name) {
  Bench();
  const std::string dosPath = "C:\\JOBS\\" + name;
  const std::string hostPath = Bench().driveC + "/JOBS/" + name;
  std::vector<double> filter, host, user, system;
  for (auto _ : state) {
    const CpuMs before = ThreadCpu();
    filter.push_back(MsOf([&] { run::CopyPartProgram(dosPath, "C:\\JOBS\\OUT.GCD"); }));
    const CpuMs after = ThreadCpu();
    user.push_back(after.user - before.user);
    system.push_back(after.system - before.system);
    host.push_back(MsOf([&] { HostCopy(hostPath, Bench().driveC + "/JOBS/OUT.GCD"); }));
  }
  state.counters["filter_ms"] = Median(filter);
  state.counters["host_copy_ms"] = Median(host);
  state.counters["ratio"] = Median(filter) / Median(host);
  state.counters["filter_user_ms"] = Median(user);
  state.counters["filter_sys_ms"] = Median(system);
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
void BM_FilterCopy50MBVsHostCopy(benchmark::State& state) { FilterCopyVsHostCopy(state, "BIG.GCD"); }
void BM_FilterCopy50MBCrLfVsHostCopy(benchmark::State& state) { FilterCopyVsHostCopy(state, "BIGCRLF.GCD"); }
BENCHMARK(BM_FilterCopy50MBVsHostCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_FilterCopy50MBCrLfVsHostCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

BENCHMARK(BM_PrepareWorkCopiesVsHostCopies)
    ->Arg(50)->Arg(100)->Arg(200)->Arg(400)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace
