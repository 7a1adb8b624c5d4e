// The parts-entry view: the headless start with a 200-row parts list up to the point where a
// script's first line runs, and a grid fill of 200 rows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "app/application.h"
#include "entry/parts_entry.h"
#include "run/engine_parts_file.h"
#include "suite/installation.h"
#include "support/bench_installation.h"
#include "ui/recording_ui.h"

namespace {

using namespace talmiro;

class IdleTimer : public ui::Timer {
 public:
  void Start(int, std::function<void()>) override {}
  void Stop() override {}
  bool running() const override { return false; }
};

// An installation whose engine parts file holds 200 regular rows.
struct Installation200 : bench::BenchInstallation {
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

Installation200& Bench() {
  static Installation200 bench;
  return bench;
}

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
  Bench();
  ui::RecordingUi ui;
  ui::ScopedUi scoped(ui);
  IdleTimer timer;
  for (auto _ : state) {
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

void BM_GridFill200Rows(benchmark::State& state) {
  Bench();
  ui::RecordingUi ui;
  ui::ScopedUi scoped(ui);
  IdleTimer timer;
  entry::Parts() = entry::PartsEntry();
  app::Application application;
  StartOn(application, timer);
  for (auto _ : state) application.view().partsGrid().Fill(1);
}
BENCHMARK(BM_GridFill200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
