// The cost of mapping DOS paths onto the host: a path whose components match in case costs one
// stat, and a case miss in a folder of 2,000 entries one scan of that folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dos_path.h"
#include "support/bench_installation.h"
#include "platform/file_system.h"
#include "suite/installation.h"

namespace {

using namespace talmiro;

// A configuration file to find, and a folder of 2,000 entries to miss in.
struct PathBenchInstallation : bench::BenchInstallation {
  PathBenchInstallation() {
    std::FILE* f = std::fopen((driveC + "/zelta/fms/data/NSTCONF.DAT").c_str(), "wb");
    std::fclose(f);
    std::filesystem::create_directories(driveC + "/zelta/big");
    for (int i = 0; i < 2000; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "/zelta/big/file%04d.dat", i);
      std::fclose(std::fopen((driveC + name).c_str(), "wb"));
    }
  }
};

PathBenchInstallation& Bench() {
  static PathBenchInstallation bench;
  return bench;
}

void BM_BareStat(benchmark::State& state) {
  const std::string host = Bench().driveC + "/zelta/fms/data/NSTCONF.DAT";
  struct stat st;
  for (auto _ : state) benchmark::DoNotOptimize(::stat(host.c_str(), &st));
}
BENCHMARK(BM_BareStat);

void BM_ResolveExactCase(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    auto host = platform::Dos().Resolve("C:\\zelta\\fms\\data\\NSTCONF.DAT");
    benchmark::DoNotOptimize(host);
  }
}
BENCHMARK(BM_ResolveExactCase);

void BM_ResolveMissCaseIn2000Entries(benchmark::State& state) {
  Bench();
  for (auto _ : state) {
    auto host = platform::Dos().Resolve("C:\\ZELTA\\BIG\\FILE1234.DAT");
    benchmark::DoNotOptimize(host);
  }
}
BENCHMARK(BM_ResolveMissCaseIn2000Entries)->Unit(benchmark::kMicrosecond);

void BM_ExistsExactCase(benchmark::State& state) {
  Bench();
  for (auto _ : state) benchmark::DoNotOptimize(platform::Exists("C:\\zelta\\fms\\data\\NSTCONF.DAT"));
}
BENCHMARK(BM_ExistsExactCase);

}  // namespace
