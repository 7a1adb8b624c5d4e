// The program filter and the work copies against plain copies of the same files: a 50 MB part
// program through CopyPartProgram and through a plain copy, and PrepareWorkCopies of 200 rows
// with 200 KB part programs against copying the same files plainly.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "tools/tool_data_file.h"

namespace {

using namespace talmiro;

constexpr int kRows = 200;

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

// A 50 MB part program and 200 part programs of 200 KB with their tool data files.
struct CopyBenchInstallation : bench::BenchInstallation {
  CopyBenchInstallation() {
    config::NsLoadFolders();
    config::NsComputeDataFilePaths();
    run::EnsureWorkFolders();
    // Host names in the case the parts list gives them, as the file dialogs return them.
    std::filesystem::create_directories(driveC + "/JOBS");
    // Written a megabyte at a time, so that the peak memory reported is the filter's own.
    const std::string megabyte = PartProgram((1u << 20) - 64);
    std::FILE* big = std::fopen((driveC + "/JOBS/BIG.GCD").c_str(), "wb");
    for (size_t written = 0; written < (50u << 20); written += megabyte.size())
      std::fwrite(megabyte.data(), 1, megabyte.size(), big);
    std::fclose(big);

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

void BM_FilterCopy50MB(benchmark::State& state) {
  Bench();
  for (auto _ : state) benchmark::DoNotOptimize(run::CopyPartProgram("C:\\JOBS\\BIG.GCD", "C:\\JOBS\\OUT.GCD"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (50 << 20));
  struct rusage usage;
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_FilterCopy50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainCopy50MB(benchmark::State& state) {
  Bench();
  for (auto _ : state) benchmark::DoNotOptimize(platform::CopyFile("C:\\JOBS\\BIG.GCD", "C:\\JOBS\\OUT.GCD"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (50 << 20));
}
BENCHMARK(BM_PlainCopy50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void FillTable() {
  entry::Parts() = entry::PartsEntry();
  entry::PartsTable& table = entry::Parts().active();
  for (int i = 0; i < kRows; ++i) table.rows[static_cast<size_t>(i)].filePath = Format("C:\\JOBS\\P%03d", i + 1);
  table.count = kRows;
}

void BM_PrepareWorkCopies200(benchmark::State& state) {
  Bench();
  FillTable();
  // As at the start of each nesting command, the ~NC copies of the last run are gone.
  for (auto _ : state) {
    run::ClearWorkFiles();
    benchmark::DoNotOptimize(run::PrepareWorkCopies(0));
  }
}
BENCHMARK(BM_PrepareWorkCopies200)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same files copied plainly, as the preparation copies them: each part's program, tool
// data and special tool file into ~NC, and from there into ~SYS.
void BM_PlainCopiesSameFiles200(benchmark::State& state) {
  Bench();
  const std::string nc = run::WorkFolder(run::kNcFolder) + "\\";
  const std::string sys = run::WorkFolder(run::kSysFolder) + "\\";
  for (auto _ : state) {
    // New files every time, as the preparation makes them.
    config::NsDeleteFiles(nc + "*.*");
    config::NsDeleteFiles(sys + "~N*.*");
    for (int i = 1; i <= kRows; ++i) {
      for (const char* ext : {".GCD", ".GMT", ".GSP"}) {
        const std::string name = Format("P%03d", i);
        platform::CopyFile("C:\\JOBS\\" + name + ext, nc + name + ext);
        platform::CopyFile(nc + name + ext, sys + Format("~N%03d", i) + ext);
      }
    }
  }
}
BENCHMARK(BM_PlainCopiesSameFiles200)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each part's files copied once.
void BM_PlainCopiesOnce200(benchmark::State& state) {
  Bench();
  const std::string sys = run::WorkFolder(run::kSysFolder) + "\\";
  for (auto _ : state) {
    config::NsDeleteFiles(sys + "~N*.*");
    for (int i = 1; i <= kRows; ++i) {
      for (const char* ext : {".GCD", ".GMT", ".GSP"})
        platform::CopyFile(Format("C:\\JOBS\\P%03d", i) + ext, sys + Format("~N%03d", i) + ext);
    }
  }
}
BENCHMARK(BM_PlainCopiesOnce200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
