// The parts-entry view: the headless start with a 200-row parts list up to the point where a
// script's first line runs, and a grid fill of 200 rows against formatting the same texts into
// a plain table.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "base/format.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "suite/installation.h"
#include "support/bench_installation.h"
#include "support/paired_timing.h"
#include "ui/recording_ui.h"

namespace {

using namespace talmiro;

// Drops the callback it is given and never reports itself running, so no timed work fires during a
// measurement.
class IdleTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override {}
  void Stop() override {}
  bool running() const override { return false; }
};

// An installation whose engine parts file holds 200 regular rows.
struct Installation200 : bench::BenchInstallation {
  // Runs one whole session on the new root: start, fill the list, close. The base is told not to
  // open the installation because this constructor starts its own Application.
  Installation200() : bench::BenchInstallation(/*open=*/false) {
    std::string error;
    ui::RecordingUi ui;
    ui::ScopedUi scoped(ui);
    app::Application application;
    IdleTimer timer;
    app::StartOptions start;
    start.home = root;
    start.profile = root + "/profile.ini";
    start.lockFolder = root;
    application.Start(start, timer, error);
    entry::PartsEntry& parts = entry::Parts();
    // The start benchmark compares the count with a literal 200, so the capacity has to be 200 for
    // it to pass.
    for (int i = 0; i < entry::kPartsCapacity; ++i) {
      entry::PartEntry& row = parts.row(parts.InsertAt(i));
      row.filePath = "C:\\ZELTA\\INP\\PART" + std::to_string(i);
      row.set_partsNo("PART" + std::to_string(i));
      row.set_material("SPCC");
      row.set_thickness(1200);
      row.set_quantity(10);
    }
    application.Close(std::nullopt, "", error);
  }
};

// The installation is built on the first call and then shared by both benchmarks, so they start
// from the same stored list.
Installation200& Bench() {
  static Installation200 bench;
  return bench;
}

// Uses the same home, profile and lock folder as the session that filled the list. The error text
// is dropped here; the start benchmark notices a failed start by its row count.
void StartOn(app::Application& application, ui::Timer& timer) {
  const std::string& root = Bench().root;
  app::StartOptions start;
  start.home = root;
  start.profile = root + "/profile.ini";
  start.lockFolder = root;
  std::string error;
  application.Start(start, timer, error);
}

void BM_HeadlessStartWith200Rows(benchmark::State& state) {
  // Called before the loop so that building the installation stays out of the measured time.
  Bench();
  ui::RecordingUi ui;
  ui::ScopedUi scoped(ui);
  IdleTimer timer;
  for (auto _ : state) {
    // The list outlives each Application, so it is emptied first; otherwise rows left by the
    // previous iteration would satisfy the count check below.
    entry::Parts() = entry::PartsEntry();
    app::Application application;
    StartOn(application, timer);
    benchmark::DoNotOptimize(entry::Parts().count());
    state.PauseTiming();
    if (entry::Parts().count() != 200) state.SkipWithError("the list was not read back");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HeadlessStartWith200Rows)->Unit(benchmark::kMillisecond);

// Starts the application once, then times the grid fill and the plain table in turn within each
// iteration, so that both meet similar machine conditions.
void BM_GridFill200Rows(benchmark::State& state) {
  Bench();
  ui::RecordingUi ui;
  ui::ScopedUi scoped(ui);
  IdleTimer timer;
  entry::Parts() = entry::PartsEntry();
  app::Application application;
  StartOn(application, timer);
  std::vector<double> fill, plain;
  std::vector<std::string> cells;
  for (auto _ : state) {
    fill.push_back(bench::MsOf([&] { application.view().partsGrid().Fill(1); }) * 1000);
    // The plain table: the same rows formatted into 17 texts each, kept in one vector.
    plain.push_back(bench::MsOf([&] {
                      // Clearing keeps the vector's capacity, so after the first iteration its
                      // growth no longer weighs on the plain side.
                      cells.clear();
                      const entry::PartsEntry& parts = entry::Parts();
                      for (int r = 0; r < parts.count(); ++r) {
                        const entry::PartEntry& row = parts.row(r);
                        cells.push_back(std::to_string(r + 1));
                        cells.push_back(row.filePath);
                        cells.push_back(row.partsNo());
                        cells.push_back(Format("%d", row.quantity()));
                        cells.push_back(Format("%d", row.nested()));
                        cells.push_back(row.material());
                        cells.push_back(Format("%.3f", row.thickness() / 1000.0));
                        cells.push_back(row.machine());
                        // Columns 8 to 16 add nine texts to the eight above, which makes the 17
                        // per row.
                        for (int c = 8; c < 17; ++c) cells.push_back(Format("%d", c + row.bin()));
                      }
                      benchmark::DoNotOptimize(cells.data());
                    }) * 1000);
  }
  state.counters["fill_us"] = bench::Median(fill);
  state.counters["plain_table_us"] = bench::Median(plain);
  state.counters["ratio"] = bench::Median(fill) / bench::Median(plain);
}
// The library's own time per iteration covers both halves, so the comparison is in the counters.
// The fixed count gives each median 201 samples.
BENCHMARK(BM_GridFill200Rows)->Unit(benchmark::kMicrosecond)->Iterations(201)->UseRealTime();

}  // namespace
