// Reading and writing parts lists: one iteration reads 1,000 parts lists of 200 rows each
// (comma-separated 5.10 and fixed-column 3.00), or writes one 5.10 list of 200 rows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "config/current_machine.h"
#include "entry/mrp_file.h"
#include "suite/installation.h"
#include "support/bench_installation.h"

namespace {

using namespace talmiro;

// One iteration reads the same file this many times, so the reported time is for 1,000 lists, not
// one.
constexpr int kLists = 1000;
constexpr int kRows = 200;

// A comma-separated and a fixed-column list of the same rows.
struct ListBenchInstallation : bench::BenchInstallation {
  // The base constructor has already created and opened the installation, so drive_c exists here.
  // The folder and file names are lower case while the benchmarks ask for C:\LISTS\COMMA.MRP, so
  // the reads also cover matching a path that differs in case.
  ListBenchInstallation() {
    config::Machine().name = "PX2510";
    const std::string folder = root + "/drive_c/lists";
    std::filesystem::create_directories(folder);
    std::FILE* comma = std::fopen((folder + "/comma.mrp").c_str(), "wb");
    std::FILE* fixed = std::fopen((folder + "/fixed.mrp").c_str(), "wb");
    std::fputs("5.10\n", comma);
    std::fputs("3.00\n", fixed);
    for (int i = 0; i < kRows; ++i) {
      // For i = 17 this writes c:\parts\part017,PN-017,18,1,YES,SPC,1.200,PX2510,7,0,N,P, since 17
      // % 16 is 1 and 17 % 10 is 7.
      std::fprintf(comma, "c:\\parts\\part%03d,PN-%03d,%d,%d,YES,SPC,1.200,PX2510,%d,0,N,P\n", i,
                   i, i + 1, i % 16, i % 10);
      std::fprintf(fixed, "%-23s %-20s %6d %2d Y   SPC    1.2   PX2510   %d\n",
                   ("part" + std::to_string(i)).c_str(), ("PN-" + std::to_string(i)).c_str(),
                   i + 1, i % 16, i % 10);
    }
    // Both files must be closed before a benchmark opens them by name, or buffered rows could be
    // missing.
    std::fclose(comma);
    std::fclose(fixed);
  }
};

ListBenchInstallation& Bench() {
  static ListBenchInstallation bench;
  return bench;
}

void ReadLists(benchmark::State& state, const char* path) {
  Bench();
  entry::PartsEntry parts;
  for (auto _ : state) {
    for (int i = 0; i < kLists; ++i) {
      // A read adds to the rows already in the table, so without this reset the second read would
      // not end at kRows.
      parts.set_count(0);
      if (entry::ReadMrpFile(path, parts) != 0 || parts.count() != kRows) {
        state.SkipWithError("read failed");
        return;
      }
    }
  }
  // Rows are the items: 1,000 lists of 200 rows make 200,000 per iteration.
  state.SetItemsProcessed(state.iterations() * kLists * kRows);
  state.counters["lists/s"] = benchmark::Counter(static_cast<double>(state.iterations() * kLists),
                                                 benchmark::Counter::kIsRate);
}

void BM_Read1000CommaSeparatedLists(benchmark::State& state) {
  ReadLists(state, "C:\\LISTS\\COMMA.MRP");
}
BENCHMARK(BM_Read1000CommaSeparatedLists)->Unit(benchmark::kMillisecond);

// A full table of fixed columns stops with "Parts Entry Full !" (the silent Ui here).
void BM_Read1000FixedColumnLists(benchmark::State& state) {
  ReadLists(state, "C:\\LISTS\\FIXED.MRP");
}
BENCHMARK(BM_Read1000FixedColumnLists)->Unit(benchmark::kMillisecond);

void BM_WriteList(benchmark::State& state) {
  Bench();
  entry::PartsEntry parts;
  // An error set before the loop makes it run no iterations, so no return is needed here, unlike
  // inside the loop.
  if (entry::ReadMrpFile("C:\\LISTS\\COMMA.MRP", parts) != 0) state.SkipWithError("read failed");
  for (auto _ : state) {
    if (entry::WriteMrpFile("C:\\LISTS\\OUT.MRP", parts) != 0) {
      state.SkipWithError("write failed");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_WriteList)->Unit(benchmark::kMicrosecond);

}  // namespace
