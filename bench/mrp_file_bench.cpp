// Reading and writing parts lists: one iteration reads 1,000 parts lists of 200 rows each
// (comma-separated 5.10 and fixed-column 3.00), or writes one 5.10 list of 200 rows; and one
// list read against a plain read of its bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>


#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "config/current_machine.h"
#include "entry/mrp_file.h"
#include "suite/installation.h"
#include "support/bench_installation.h"
#include "support/paired_timing.h"

namespace {

using namespace talmiro;

// Two generated files hold the same 200 rows in both layouts, and the benchmarks pass them through
// ReadMrpFile and WriteMrpFile inside one shared installation. Bench() builds that installation on
// its first call, so the benchmarks call it before they touch a C: path. ReadLists and PairedRead
// hold the read loops, and the BM_ functions give them the path. There a read counts as good when
// it returns 0 and leaves exactly kRows parts; otherwise the benchmark ends with an error instead
// of a result.
constexpr int kLists = 1000;
constexpr int kRows = 200;

// A comma-separated and a fixed-column list of the same rows.
struct ListBenchInstallation : bench::BenchInstallation {
  ListBenchInstallation() {
    config::Machine().name = "PX2510";
    const std::string folder = root + "/drive_c/lists";
    std::filesystem::create_directories(folder);
    std::FILE* comma = std::fopen((folder + "/comma.mrp").c_str(), "wb");
    std::FILE* fixed = std::fopen((folder + "/fixed.mrp").c_str(), "wb");
    std::fputs("5.10\n", comma);
    std::fputs("3.00\n", fixed);
    for (int i = 0; i < kRows; ++i) {
      // For i = 17 this row starts c:\parts\part017,PN-017,18,1 and has 7 after PX2510; the fixed
      // row carries part17, PN-17, 18, 1 and 7, padded with blanks to its columns.
      std::fprintf(comma, "c:\\parts\\part%03d,PN-%03d,%d,%d,YES,SPC,1.200,PX2510,%d,0,N,P\n", i,
                   i, i + 1, i % 16, i % 10);
      std::fprintf(fixed, "%-23s %-20s %6d %2d Y   SPC    1.2   PX2510   %d\n",
                   ("part" + std::to_string(i)).c_str(), ("PN-" + std::to_string(i)).c_str(),
                   i + 1, i % 16, i % 10);
    }
    // Closing flushes the buffered rows, which must be in the files before the first benchmark
    // reads them.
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
      // Back to zero before each read, so that the comparison with kRows judges this read alone.
      parts.set_count(0);
      if (entry::ReadMrpFile(path, parts) != 0 || parts.count() != kRows) {
        state.SkipWithError("read failed");
        // SkipWithError marks the run but does not leave a range-for loop, so the return is
        // needed.
        return;
      }
    }
  }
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

// One 200-row list read by ReadMrpFile against a plain read(2) of the same bytes, in paired
// blocks of 100 reads; the counters are the medians per read and their ratio.
void PairedRead(benchmark::State& state, const char* dosPath, const char* hostName) {
  Bench();
  const std::string host = Bench().root + "/drive_c/lists/" + hostName;
  entry::PartsEntry parts;
  std::vector<double> list, plain;
  // The 1 MiB buffer is allocated outside the timed blocks and holds a whole list of about 12 KB,
  // so a pass normally takes one read for the data and one that returns 0 at the end.
  std::string bytes(1 << 20, '\0');
  constexpr int kBlock = 100;
  for (auto _ : state) {
    bool read = true;
    // MsOf gives milliseconds for the block; times 1000 and divided by 100 makes microseconds per
    // read, so a block of 2 ms is stored as 20.
    list.push_back(bench::MsOf([&] {
                     for (int i = 0; i < kBlock && read; ++i) {
                       parts.set_count(0);
                       read = entry::ReadMrpFile(dosPath, parts) == 0 && parts.count() == kRows;
                     }
                   }) * 1000 / kBlock);
    if (!read) {
      state.SkipWithError("read failed");
      return;
    }
    plain.push_back(bench::MsOf([&] {
                      for (int i = 0; i < kBlock; ++i) {
                        // Opening and closing are timed too, so the baseline is a complete file
                        // access.
                        const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
                        ssize_t got;
                        size_t total = 0;
                        while ((got = ::read(fd, bytes.data(), bytes.size())) > 0) total += static_cast<size_t>(got);
                        ::close(fd);
                        benchmark::DoNotOptimize(total);
                      }
                    }) * 1000 / kBlock);
  }
  state.counters["list_us"] = bench::Median(list);
  state.counters["plain_read_us"] = bench::Median(plain);
  state.counters["ratio"] = bench::Median(list) / bench::Median(plain);
}

void BM_Read200RowListVsPlainRead(benchmark::State& state) {
  PairedRead(state, "C:\\LISTS\\COMMA.MRP", "comma.mrp");
}
// An odd count of 21 blocks lets Median return a measured middle value rather than an average of
// two.
BENCHMARK(BM_Read200RowListVsPlainRead)->Unit(benchmark::kMillisecond)->Iterations(21)->UseRealTime();

void BM_WriteList(benchmark::State& state) {
  Bench();
  entry::PartsEntry parts;
  // An error set before the loop keeps it from running, so no return is needed here.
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
